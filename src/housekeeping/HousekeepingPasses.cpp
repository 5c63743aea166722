// SPDX-License-Identifier: GPL-3.0-or-later
// The per-file work of the start-up passes: deletion by age, the archive mover and the
// information-file conversion, as DecideListedFile chooses by CurrentPattern.
#include <optional>

#include "housekeeping/FileAge.h"
#include "housekeeping/Housekeeping.h"
#include "housekeeping/InfoFile.h"
#include "housekeeping/ListedFileRule.h"
#include "platform/FileSystem.h"
#include "platform/Translation.h"

namespace tarvex {

void Housekeeping::ProcessListedFiles() {
    if (LastIndex == -1) return;
    // Copies: the window messages a conversion lets through must not change them mid-walk.
    const std::string folder = SSFile1.Folder();
    const int count = SSFile1.Count();
    const double limit = DayLimit(CurrentDays);
    const AgeLimit ages(clock_, limit);
    // One handle of the folder the scan listed: one system call per file and step.
    const FolderHandle listed(files_, folder, SSFile1.ListedFolder());
    if (std::int64_t* counter = PooledDeletionCounter();
        counter && deletionPool.threads > 1 && count >= deletionPool.minimumEntries)
        return DeleteOnPool(*counter, listed, ages);
    // Only actions that tell each file tell the ages; a deletion needs no more than the decision.
    const bool tellsAges = actions_->TellsEachFile();
    // Unattended: a file that cannot be handled stays, uncounted, and the walk goes on.
    const auto deleted = [&](const std::string& name, const std::optional<FileTime>& written) {
        const long long age = tellsAges ? ages.Age(written).value_or(0) : 0;  // old ones are dated
        return actions_->DeleteOld(listed, folder, name, age, limit);
    };
    // Each entry is selected in turn, but the views hear only of the selection that stands
    // when messages are next processed: painting every one would cost more than the deletions.
    bool selectionUntold = false;
    const auto tellSelection = [&] {
        if (selectionUntold) SSFile1.selectionChanged.Notify();
        selectionUntold = false;
    };

    // Each file is old or young: what either gets is decided once for the pass.
    const ListedFileDecision ifOld =
        DecideListedFile(CurrentPattern, settings_, ListedFileAge::Old);
    const ListedFileDecision ifYoung =
        DecideListedFile(CurrentPattern, settings_, ListedFileAge::Young);

    for (LastIndex = 0; LastIndex < count && !stopped_; ++LastIndex) {
        const int i = LastIndex;
        selectionUntold |= SSFile1.SelectQuietly(i);
        const std::string name = SSFile1.Entry(i);
        const std::optional<FileTime> written = listed.LastWriteTime(name);
        const ListedFileDecision& decision =
            ages.IsOld(written) ? ifOld : ifYoung;  // unknown: young

        switch (decision.action) {
            case ListedFileAction::Delete:
                if (deleted(name, written)) ++DeletionCounter(decision.kind);
                break;
            case ListedFileAction::Move:
                if (i == count - 1) MoveListedArchives();
                break;
            case ListedFileAction::Convert:
                // The information file goes only once its message is complete.
                tellSelection();
                if (ConvertInfoFile(i, listed, true)) ++DeletionCounter(decision.kind);
                break;
            case ListedFileAction::Leave:
                break;
        }
    }
    tellSelection();
}

std::int64_t& Housekeeping::DeletionCounter(ListedFileKind kind) {
    switch (kind) {
        case ListedFileKind::DecodedPart:
            return DeletedOld;
        case ListedFileKind::UndecodedPart:
            return DeletedUndecoded;
        default:
            return DeletedInfo;
    }
}

std::int64_t* Housekeeping::PooledDeletionCounter() {
    if (!actions_->ChangesFiles() || actions_->TellsEachFile()) return nullptr;
    ListedFileKind kind = ListedFileKind::None;
    if (!PassOnlyDeletesOldFiles(CurrentPattern, settings_, &kind)) return nullptr;
    return &DeletionCounter(kind);
}

void Housekeeping::DeleteOnPool(std::int64_t& counter, const FolderHandle& listed,
                                const AgeLimit& ages) {
    const PooledDeletions done = DeleteOldEntries(SSFile1, listed, ages, deletionPool.threads);
    counter += done.deleted;
    // Each failure in list order, in the words of the serial walk.
    for (const auto& [index, failure] : done.failures)
        actions_->TellOldDeletion(SSFile1.Folder(), SSFile1.Entry(index), failure);
    // The walk ends on the last entry, as the serial one does.
    LastIndex = SSFile1.Count();
    if (SSFile1.SelectQuietly(LastIndex - 1)) SSFile1.selectionChanged.Notify();
}

void Housekeeping::MoveListedArchives() {
    const std::string folder = SSFile1.Folder();
    const int count = SSFile1.Count();
    std::vector<ArchiveMove> moves;
    moves.reserve(static_cast<std::size_t>(count));
    // Judged once for the pass: an archive folder the deletion passes sweep takes no archive.
    const FileStatus archiveFolder = CheckArchiveFolder(files_, settings_, settings_.MovedPath);
    // The names this pass has put into the archive folder: an archive whose name the folder
    // takes for one of them ("case.zip" for "Case.zip" on FAT or NTFS) would replace an archive
    // just moved, not a namesake of before, and stays.
    std::vector<std::string> placed;
    for (int i = 0; i < count; ++i) {
        const std::string name = SSFile1.Entry(i);
        std::uint64_t size = 0;
        FileStatus outcome = archiveFolder;
        if (outcome) outcome = CheckNotMovedYet(name, placed);
        if (outcome)
            outcome =
                actions_->Move(folder, name, settings_.MovedPath, SSFile1.ListedFolder(), &size);
        else
            actions_->CouldNotMove(JoinPath(folder, name), settings_.MovedPath, outcome);
        if (outcome) placed.push_back(name);
        moves.push_back({name, size, std::move(outcome)});
    }
    // The report names what was really moved, so it is written after the moves.
    WriteMoverReport(settings_.YourCall, moves);
}

FileStatus Housekeeping::CheckNotMovedYet(const std::string& name,
                                          const std::vector<std::string>& placed) const {
    // A dry run has placed nothing; a name that leads to nothing there is taken by none.
    const std::string target = JoinPath(settings_.MovedPath, name);
    if (!actions_->ChangesFiles() || placed.empty() || !files_.PathExists(target))
        return FileStatus::Ok();
    for (const std::string& earlier : placed)
        if (files_.NamesOneEntry(settings_.MovedPath, earlier, name))
            return FileStatus::Explained(
                target,
                TrMark("the archive folder takes its name for that of %1, moved there by this run"),
                {earlier});
    return FileStatus::Ok();
}

bool Housekeeping::ConvertInfoFile(int index) {
    return ConvertInfoFile(index, FolderHandle(files_, SSFile1.Folder(), SSFile1.ListedFolder()),
                           false);
}

bool Housekeeping::ConvertInfoFile(int index, const FolderHandle& folder, bool thenRemove) {
    InfoLines.clear();
    const std::string name = SSFile1.Entry(index);
    bool done = false;
    if (!name.empty()) {
        // Claimed, so that what is read, written and removed is one file, and held whole: a
        // message never carries a cut-off information file (a larger one is no such file).
        // A dry run claims nothing: it reads the file where it lies.
        std::optional<ClaimedFile> claim;
        std::string text;
        FileStatus read;
        if (actions_->ChangesFiles()) {
            claim.emplace(folder, name, kInfoFileMaxBytes);
            read = claim->Read(&text);
            // No message of a file that another program is still writing.
            if (read) read = claim->CheckUnchanged();
        } else {
            read = folder.Read(name, &text, kInfoFileMaxBytes);
        }
        const std::string path = JoinPath(SSFile1.Folder(), name);
        // A file that could not be deleted after its message would be converted again by every
        // run: it is told and left before any message is written.
        FileStatus removable;
        if (read && thenRemove && claim) removable = claim->MakeRemovable();
        if (read && !removable) {
            actions_->CouldNotDelete(path, removable.reason());
        } else if (read) {
            InfoLines = SplitLines(text);
            done = WriteInfoMessageFor(settings_.YourCall, name,
                                       claim ? claim->Permissions() : 0666) &&
                   (!thenRemove || actions_->DeleteConverted(claim ? &*claim : nullptr, path));
        } else if (read.inUse()) {
            actions_->LeftForTheNextRun(read);
        } else if (files_.PathExists(path)) {
            // One that vanished before the walk came to it is no failure.
            actions_->CouldNotRead(path, read.reason());
        }
    }
    windows_.ProcessPendingEvents();
    return done;
}

}  // namespace tarvex
