// SPDX-License-Identifier: GPL-3.0-or-later
// The per-file work of the start-up passes: deletion by age, the archive mover and the
// information-file conversion, chosen by CurrentPattern.
#include <optional>

#include "housekeeping/FileAge.h"
#include "housekeeping/Housekeeping.h"
#include "housekeeping/InfoFile.h"
#include "platform/FileSystem.h"

namespace tarvex {

void Housekeeping::ProcessListedFiles() {
    if (LastIndex == -1) return;
    // Copies: the conversion lets window messages through, and nothing they do may pull
    // the folder or a name from under the walk.
    const std::string folder = SSFile1.Folder();
    const int count = SSFile1.Count();
    const double limit = DayLimit(CurrentDays);
    const LocalDateTime today = clock_.Now();
    // One handle for the whole walk: each file's date and deletion cost one system call.
    // It must be the folder the scan listed: one swapped for a link since is not walked.
    const FolderHandle listed(folder, SSFile1.ListedFolder());
    // A pass runs unattended, so a file that cannot be handled is left where it is,
    // uncounted, and the walk goes on with the next one.
    const auto deleted = [&](const std::string& name) { return listed.Delete(name).ok(); };
    // Every entry is selected in turn, but a shown list would paint only the selection that
    // stands when window messages are next processed: the views hear of that one alone,
    // before a conversion lets messages through and after the walk. Rendering each of many
    // thousand selections would cost more than the deletions.
    bool selectionUntold = false;
    const auto tellSelection = [&] {
        if (selectionUntold) SSFile1.selectionChanged.Notify();
        selectionUntold = false;
    };

    for (LastIndex = 0; LastIndex < count; ++LastIndex) {
        const int i = LastIndex;
        selectionUntold |= SSFile1.SelectQuietly(i);
        const std::string name = SSFile1.Entry(i);
        const bool old = IsOld(FileAgeInDays(listed, name, today), limit);

        // The first line whose test holds acts; the order matters when settings patterns
        // are equal (SplitPattern set to OldPattern counts its deletions as old parts).
        if (CurrentPattern == settings_.OldPattern && old) {
            if (deleted(name)) ++DeletedOld;
        } else if (CurrentPattern == settings_.SplitPattern && old) {
            if (deleted(name)) ++DeletedUndecoded;
        } else if (CurrentPattern == settings_.ArchPattern) {
            if (i == count - 1) MoveListedArchives();
        } else if (CurrentPattern == settings_.InfoPattern && settings_.Info2Message == 1) {
            // The information file goes only once its message is complete.
            tellSelection();
            if (ConvertInfoFile(i) && deleted(name)) ++DeletedInfo;
        } else if (CurrentPattern == settings_.InfoPattern && settings_.Info2Message == 0 && old) {
            if (deleted(name)) ++DeletedInfo;
        }
    }
    tellSelection();
}

void Housekeeping::MoveListedArchives() {
    const std::string folder = SSFile1.Folder();
    std::vector<ArchiveMove> moves;
    moves.reserve(SSFile1.Entries().size());
    // Every size is taken while all archives are still in the listed folder.
    for (const std::string& name : SSFile1.Entries())
        moves.push_back({name, FileSize(JoinPath(folder, name)), FileStatus::Ok()});
    for (ArchiveMove& move : moves) {
        move.outcome = MoveFileTo(folder, move.name, settings_.MovedPath);
        if (move.outcome && !move.size)
            move.size = FileSize(JoinPath(settings_.MovedPath, move.name));
    }
    // The report names what was really moved, so it is written after the moves.
    WriteMoverReport(settings_.YourCall, moves);
}

bool Housekeeping::ConvertInfoFile(int index) {
    InfoLines.clear();
    const std::string name = SSFile1.Entry(index);
    bool written = false;
    if (!name.empty()) {
        // Held whole, however long: a message never carries a cut-off information file.
        std::string text;
        if (ReadRegularFile(JoinPath(SSFile1.Folder(), name), &text)) {
            InfoLines = SplitLines(text);
            written = WriteInfoMessageFor(settings_.YourCall, name);
        }
    }
    windows_.ProcessPendingEvents();
    return written;
}

}  // namespace tarvex
