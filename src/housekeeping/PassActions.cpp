// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/PassActions.h"

#include <charconv>
#include <ostream>

#include "housekeeping/MessageFile.h"
#include "platform/PrintedName.h"
#include "platform/Translation.h"

namespace tarvex {
namespace {

// A day limit as the user wrote it: "90", "3.5"; "." whatever the locale.
std::string LimitText(double limit) {
    // The shortest form that reads back as the same double needs at most 24 characters, so it
    // always fits and the error code is not looked at. 90.0 gives "90", 3.5 gives "3.5".
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, limit);
    // to_chars writes no terminating zero; the end of the text is known only from the returned
    // pointer.
    return std::string(digits, written.ptr);
}

std::string Quoted(std::string_view text) {
    return std::string("\"").append(text).append("\"");
}

// A file that a real run would have deleted or moved in an earlier pass: no failure.
FileStatus GoneEarlier(const std::string& path) {
    return FileStatus::Failure(path, TrMark("gone in an earlier pass"));
}

// A path as Windows writes it, with a drive letter or backslashes, which names nothing on
// another system (a backslash is a letter of a name there): a MovedPath brought over as it is.
bool IsWindowsPathElsewhere([[maybe_unused]] std::string_view path) {
#ifdef _WIN32
    return false;
#else
    const bool driveLetter =
        path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return driveLetter || path.find('\\') != std::string_view::npos;
#endif
}

}  // namespace

std::string ShownPath(const Settings& settings, const std::string& path) {
    const std::string& dir = settings.ProgramDir;
    // The separator test keeps a sibling with the same beginning whole: with ProgramDir
    // "/home/term", "/home/term/7decode/a" becomes "7decode/a", but "/home/terminal/a" stays as it
    // is. The length test needs at least one character after the separator, so the result is never
    // an empty string for the directory itself. The comparison is byte by byte, so another
    // spelling of the same directory is shown in full.
    if (!dir.empty() && path.size() > dir.size() + 1 && path.compare(0, dir.size(), dir) == 0 &&
        path[dir.size()] == kPathSeparator)
        return path.substr(dir.size() + 1);
    return path;
}

FileStatus CheckArchiveFolder(const FileSystem& files, const Settings& settings,
                              const std::string& targetFolder) {
    // The first match ends the search, so a folder that lies within both is explained with
    // OldPath.
    for (const std::string* swept : {&settings.OldPath, &settings.DecodePath})
        if (files.FolderIsWithin(targetFolder, *swept))
            return FileStatus::Explained(
                targetFolder,
                TrMark("the archive folder lies in %1, from which old files are deleted"),
                {VisibleName(ShownPath(settings, *swept))});
    return FileStatus::Ok();
}

std::string PassActions::Shown(const std::string& path) const {
    return PrintedName(ShownPath(settings_, path));
}

void PassActions::CouldNotRead(const std::string& path, const std::string& reason) {
    Fail(Fill(Tr("could not read %1: %2"), {Shown(path), reason}));
}

void PassActions::CouldNotOpen(const std::string& path, const std::string& reason) {
    Fail(Fill(Tr("could not open %1: %2"), {Shown(path), reason}));
}

void PassActions::CouldNotDelete(const std::string& path, const std::string& reason) {
    Fail(Fill(Tr("could not delete %1: %2"), {Shown(path), reason}));
}

// Serves real moves that failed and moves a dry run foresees as failing; only the wording differs.
// Both go through Fail, so a foreseen failure raises Failures() too.
void PassActions::CouldNotMove(const std::string& path, const std::string& targetFolder,
                               const FileStatus& why) {
    const char* pattern =
        ChangesFiles() ? Tr("could not move %1 to %2: %3") : Tr("would fail to move %1 to %2: %3");
    Fail(Fill(pattern, {Shown(path), Shown(targetFolder), why.reason()}));
}

void PassActions::CouldNotWrite(const std::string& folder, const MessageToWrite& message,
                                const FileStatus& why) {
    const bool changes = ChangesFiles();
    // A report has no source file, so its title identifies it; a conversion is identified by the
    // information file the user can look for.
    if (message.infoFile.empty())
        Fail(Fill(changes ? Tr("could not write the message %1 in %2: %3")
                          : Tr("would fail to write the message %1 in %2: %3"),
                  {Quoted(message.title), Shown(folder), why.reason()}));
    else
        Fail(Fill(changes ? Tr("could not convert %1 into a message in %2: %3")
                          : Tr("would fail to convert %1 into a message in %2: %3"),
                  {Shown(message.infoFile), Shown(folder), why.reason()}));
}

void PassActions::CouldNotTidy(const FileStatus& why) {
    Fail(Fill(Tr("could not tidy up %1: %2"), {Shown(why.path()), why.reason()}));
}

void PassActions::LeftForTheNextRun(const FileStatus& inUse) {
    Warn(Fill(Tr("left %1 for the next run: %2"), {Shown(inUse.path()), inUse.reason()}));
}

// The one place where the failure count rises. Whoever calls it, directly or through a CouldNot
// method, must do so once per failed operation, or Failures() no longer agrees with the lines
// told.
void PassActions::Fail(const std::string& what) {
    ++failureCount_;
    failures_.Tell(Priority::Error, "tarvex: " + what);
}

void PassActions::Warn(const std::string& what) {
    failures_.Tell(Priority::Warning, "tarvex: " + what);
}

void PassActions::TellDeletion(const std::string& path, long long age, double limit) {
    // The clamped value only chooses the singular or plural form: cast directly, an age of -1
    // would become a huge unsigned number. The line itself still prints the age as given, -1
    // included.
    const unsigned long days = age < 0 ? 0 : static_cast<unsigned long>(age);
    Tell(Fill(TrN("delete %1 (%2 day old, limit %3)", "delete %1 (%2 days old, limit %3)", days),
              {Shown(path), std::to_string(age), LimitText(limit)}));
}

void PassActions::TellMove(const std::string& path, const std::string& target) {
    Tell(Fill(Tr("move %1 -> %2"), {Shown(path), Shown(target)}));
}

void PassActions::TellMessage(const std::string& folder, const MessageToWrite& message) {
    const std::string title = Quoted(message.title);
    // WriteMessageFile puts the callsign into the header in upper case, so the line shows it as
    // the file has it.
    const std::string callsign = CallsignInUpperCase(message.callsign);
    if (message.infoFile.empty())
        Tell(Fill(Tr("write message %1 to %2 in %3"), {title, callsign, Shown(folder)}));
    else
        Tell(Fill(Tr("convert %1 -> message %2 to %3 in %4"),
                  {Shown(message.infoFile), title, callsign, Shown(folder)}));
}

void PassActions::Tell(const std::string& line) {
    // At once: a real run's lines keep their order with the failures on standard error.
    if (told_) WriteText(*told_, line + '\n');
}

// The deletion goes through the open folder; folderPath only serves the lines told and the check
// for a vanished file. A failure is told by TellOldDeletion, a success here, because only this
// method has the age and the limit.
FileStatus FileActions::DeleteOld(const FolderHandle& folder, const std::string& folderPath,
                                  const std::string& name, long long age, double limit) {
    FileStatus deleted = TellOldDeletion(folderPath, name, folder.Delete(name));
    if (deleted) TellDeletion(JoinPath(folderPath, name), age, limit);
    return deleted;
}

// A vanished file still comes back as the failed status, so the caller does not count it as
// deleted; only the failure line and its count are left out.
FileStatus FileActions::TellOldDeletion(const std::string& folderPath, const std::string& name,
                                        FileStatus deleted) {
    if (deleted) return deleted;
    const std::string path = JoinPath(folderPath, name);
    // Gone before the walk came to it (the terminal took it): nothing left to do.
    if (!files_.PathExists(path)) return deleted;
    CouldNotDelete(path, deleted.reason());
    return deleted;
}

FileStatus FileActions::DeleteConverted(ClaimedFile* claim, const std::string& path) {
    // A claim that changed while its message was written goes back under its name.
    const FileStatus removed =
        claim ? claim->Remove() : FileStatus::Failure(path, TrMark("not claimed"));
    // In use is asked before failure, so that such a file costs a warning and leaves the failure
    // count alone. A success is silent here, as WriteMessage has already told the conversion.
    if (removed.inUse())
        LeftForTheNextRun(removed);
    else if (!removed)
        CouldNotDelete(path, removed.reason());
    return removed;
}

FileStatus FileActions::Move(const std::string& folder, const std::string& name,
                             const std::string& targetFolder,
                             const std::optional<FolderIdentity>& listed,
                             std::uint64_t* movedBytes) {
    FileStatus moved = files_.MoveFileTo(folder, name, targetFolder, listed, movedBytes);
    if (moved)
        TellMove(JoinPath(folder, name), JoinPath(targetFolder, name));
    else if (moved.inUse())
        LeftForTheNextRun(moved);
    else
        CouldNotMove(JoinPath(folder, name), targetFolder, moved);
    return moved;
}

// Leaves the information file untouched: DeleteConverted removes it in a call of its own, which
// must come after a success here, or a failed write would lose the source.
FileStatus FileActions::WriteMessage(const std::string& folder, const MessageToWrite& message) {
    const FileStatus written =
        WriteMessageFile(clock_, files_, folder, message.callsign, message.title, message.body,
                         message.withClosingBlock, message.permissions);
    if (written) {
        if (!message.infoFile.empty()) TellMessage(folder, message);  // a conversion
        return written;
    }
    CouldNotWrite(folder, message, written);
    return written;
}

FileStatus DryRunActions::DeleteOld(const FolderHandle&, const std::string& folderPath,
                                    const std::string& name, long long age, double limit) {
    const std::string path = JoinPath(folderPath, name);
    // The first call for a path marks it and goes on; a second one, from a later pass, gets a
    // failure without any line, so the caller does not count the file twice.
    if (!LetGo(path)) return GoneEarlier(path);
    TellDeletion(path, age, limit);
    return FileStatus::Ok();
}

FileStatus DryRunActions::TellOldDeletion(const std::string&, const std::string&,
                                          FileStatus deleted) {
    return deleted;  // a dry run tries no deletion
}

FileStatus DryRunActions::DeleteConverted(ClaimedFile*, const std::string& path) {
    // Marked only now, after WriteMessage: the other way round, WriteMessage would take the file
    // for one gone earlier and not tell the conversion. The result does not matter here, as the
    // mark is all that is wanted.
    LetGo(path);
    return FileStatus::Ok();  // told with the conversion
}

FileStatus DryRunActions::Move(const std::string& folder, const std::string& name,
                               const std::string& targetFolder,
                               const std::optional<FolderIdentity>&, std::uint64_t* movedBytes) {
    const std::string path = JoinPath(folder, name);
    // Only looks, without marking, because the target folder may still refuse the move. LetGo
    // follows once the move is certain to be told.
    if (gone_.count(path) != 0) return GoneEarlier(path);
    // An archive that could not be moved stays for the later passes, as in a real run.
    if (const FileStatus& target = FolderToWrite(targetFolder); !target) {
        CouldNotMove(path, targetFolder, target);
        return target;
    }
    LetGo(path);
    TellMove(path, JoinPath(targetFolder, name));
    // The file still lies at its old path, so its size is read there; a size that cannot be read
    // counts as 0.
    if (movedBytes) *movedBytes = files_.FileSize(path).value_or(0);
    return FileStatus::Ok();
}

FileStatus DryRunActions::WriteMessage(const std::string& folder, const MessageToWrite& message) {
    if (!message.infoFile.empty() && gone_.count(message.infoFile) != 0)
        return GoneEarlier(message.infoFile);
    if (const FileStatus& target = FolderToWrite(folder); !target) {
        CouldNotWrite(folder, message, target);
        return target;
    }
    TellMessage(folder, message);
    return FileStatus::Ok();
}

// Belongs after the passes: a folder already in folders_ was judged by a Move or WriteMessage,
// which told its own failure. Called earlier, it would warn about a folder whose failure is then
// told again. FolderToWrite records the folder, so a second call for it stays silent.
void DryRunActions::ForeseeLater(const std::string& folder, const std::string& what) {
    if (folders_.count(folder) != 0) return;  // judged, and told, with a file
    if (const FileStatus& target = FolderToWrite(folder); !target)
        Warn(Fill(Tr("a start would fail to %1 once there is one: %2"), {what, target.reason()}));
}

const FileStatus& DryRunActions::FolderToWrite(const std::string& folder) {
    // try_emplace adds an empty entry only for a new folder, so ten archives bound for one folder
    // cost one probe, though each refused move is still told. Later insertions into a std::map do
    // not move its entries, so the returned reference stays valid.
    auto [judged, first] = folders_.try_emplace(folder);
    if (first) {
        judged->second = files_.CanCreateFilesIn(folder);
        // Only replaces the reason of a probe that has already failed: a folder that can be
        // written to is accepted even with a backslash in its name.
        if (!judged->second && folder == settings_.MovedPath && IsWindowsPathElsewhere(folder))
            judged->second = FileStatus::Failure(
                folder,
                TrMark("a Windows path (a drive letter or backslashes) names no folder on this "
                       "system; set MovedPath to one of its own folders"));
    }
    return judged->second;
}

}  // namespace tarvex
