// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "housekeeping/MessageFile.h"
#include "platform/Clock.h"
#include "platform/ErrorOutput.h"
#include "platform/FileSystem.h"
#include "settings/Settings.h"

namespace tarvex {

// One message file as a pass would write it (see WriteMessageFile).
struct MessageToWrite {
    std::string_view callsign;
    std::string_view title;
    MessageLines body;
    bool withClosingBlock = false;
    // The path of the information file the message is made of; empty for a report.
    std::string infoFile;
    // A message is no more readable than the information file it is made of.
    unsigned permissions = 0666;
};

// What the start-up passes do to files once their rules have chosen them. The passes decide
// alone; this carries each decision out (FileActions) or only tells it (DryRunActions), so a
// dry run goes through the very same rules as a real one.
class PassActions {
public:
    virtual ~PassActions() = default;

    // Deletes entry `name` of the open folder `folder` (at `folderPath`), found old for the limit
    // `limit`: `age` days old, counted only for actions that tell each file (0 for the others).
    // Ok when it is to be counted as deleted; otherwise why not. A file that vanished before
    // its turn is not deleted, but no failure these actions tell or count.
    virtual FileStatus DeleteOld(const FolderHandle& folder, const std::string& folderPath,
                                 const std::string& name, long long age, double limit) = 0;
    // Removes the information file at `path` whose message has been written: the one claimed
    // for the conversion (see ClaimedFile; none when ChangesFiles is false). As DeleteOld.
    virtual FileStatus DeleteConverted(ClaimedFile* claim, const std::string& path) = 0;
    // Tells what became of a deletion of entry `name` of `folderPath` that was tried elsewhere
    // (by the deletion pass's threads, for actions that change files), as DeleteOld tells its
    // own: returns `deleted`.
    virtual FileStatus TellOldDeletion(const std::string& folderPath, const std::string& name,
                                       FileStatus deleted) = 0;
    // Moves folder/name into targetFolder (see MoveFileTo); *movedBytes receives its size.
    virtual FileStatus Move(const std::string& folder, const std::string& name,
                            const std::string& targetFolder,
                            const std::optional<FolderIdentity>& listed,
                            std::uint64_t* movedBytes) = 0;
    // Writes one new message file into `folder`; a failure when it is not there, whole.
    virtual FileStatus WriteMessage(const std::string& folder, const MessageToWrite& message) = 0;
    // The failures that are no action of their own, each told as one line and counted as the
    // actions' own failures are: an information file the conversion could not read; a move to
    // targetFolder of the file at `path` that failed, or was refused, for `why`; a leftover of a
    // run that died that TidyLeftovers could not remove or put back (a dry run tidies nothing);
    // a file at `path` that could not be deleted, or made deletable, for `reason`; a folder that
    // could not be opened at all.
    void CouldNotRead(const std::string& path, const std::string& reason);
    void CouldNotDelete(const std::string& path, const std::string& reason);
    void CouldNotOpen(const std::string& path, const std::string& reason);
    void CouldNotMove(const std::string& path, const std::string& targetFolder,
                      const FileStatus& why);
    void CouldNotTidy(const FileStatus& why);
    // A file that another program still writes or holds locked (FileStatus::InUse), left where
    // it is for the next run: one warning line, no failure, as nothing went wrong with it.
    void LeftForTheNextRun(const FileStatus& inUse);
    // A message that could not be written into `folder`, for `why`.
    void CouldNotWrite(const std::string& folder, const MessageToWrite& message,
                       const FileStatus& why);
    // How many operations failed so far.
    int Failures() const { return failureCount_; }
    // False when no file may change at all: the conversion then reads an information file where
    // it lies instead of claiming it.
    virtual bool ChangesFiles() const = 0;
    // True when each file acted on is told in a line of its own, in list order, with its age.
    bool TellsEachFile() const { return told_ != nullptr; }

protected:
    // Each failure costs one line "tarvex: WHAT" on `failures`, a failed operation's; each file
    // acted on, one line on `told` when there is one.
    PassActions(const Settings& settings, const FileSystem& files, ErrorOutput failures,
                std::ostream* told)
        : settings_(settings), files_(files), failures_(failures), told_(told) {}
    void Fail(const std::string& what);
    // A line "tarvex: WHAT" at warning priority, counted as no failure.
    void Warn(const std::string& what);
    // The lines that tell what became of a file, in the same words whether it was done or only
    // decided: a deletion of the file at `path`, `age` days old, for the limit `limit`; a move
    // of the file at `path` to `target`; a message written into `folder`.
    void TellDeletion(const std::string& path, long long age, double limit);
    void TellMove(const std::string& path, const std::string& target);
    void TellMessage(const std::string& folder, const MessageToWrite& message);
    void TellOn(std::ostream* told) { told_ = told; }
    // The path as a line for a person shows it: ShownPath, quoted as PrintedName quotes.
    std::string Shown(const std::string& path) const;

    const Settings& settings_;
    const FileSystem& files_;

private:
    void Tell(const std::string& line);

    ErrorOutput failures_;
    std::ostream* told_;
    int failureCount_ = 0;
};

// A path as the user names it: relative to the terminal directory when it lies inside it.
std::string ShownPath(const Settings& settings, const std::string& path);

// Fails for an archive folder that is, or lies in, a folder the passes delete old files from
// (7plusold, 7decode): a moved archive keeps its time, so the next deletion pass would take it.
FileStatus CheckArchiveFolder(const FileSystem& files, const Settings& settings,
                              const std::string& targetFolder);

// Does what the passes decide; each failure costs one line "tarvex: could not ..." on
// `failures`. A file that vanished before its deletion was not deleted, but is no failure.
class FileActions final : public PassActions {
public:
    FileActions(const Settings& settings, Clock& clock, const FileSystem& files,
                ErrorOutput failures)
        : PassActions(settings, files, failures, nullptr), clock_(clock) {}

    // From now on each file deleted, moved or converted is one line on `done`, in the words of
    // a dry run (a report written is none: it is no file the passes act on); none when null.
    void TellEachFileOn(std::ostream* done) { TellOn(done); }

    FileStatus DeleteOld(const FolderHandle& folder, const std::string& folderPath,
                         const std::string& name, long long age, double limit) override;
    FileStatus DeleteConverted(ClaimedFile* claim, const std::string& path) override;
    FileStatus TellOldDeletion(const std::string& folderPath, const std::string& name,
                               FileStatus deleted) override;
    FileStatus Move(const std::string& folder, const std::string& name,
                    const std::string& targetFolder, const std::optional<FolderIdentity>& listed,
                    std::uint64_t* movedBytes) override;
    FileStatus WriteMessage(const std::string& folder, const MessageToWrite& message) override;
    bool ChangesFiles() const override { return true; }

private:
    Clock& clock_;
};

// Changes nothing: tells on `out` one line for each file a real run would delete, move or
// convert and for each report it would write, and counts every deletion as done, so that the
// report lines follow as they would. A file it has let go once is gone for the later passes
// too: a real run would not list it again, so it is neither told nor counted twice. What a real
// run would fail at for want of a folder to write into (an archive folder or a mail folder
// that is missing, no folder, read-only, or a Windows path on another system) is told as a
// failure of its own, in a line on `failures` as the real run's, and counted.
class DryRunActions final : public PassActions {
public:
    DryRunActions(const Settings& settings, const FileSystem& files, std::ostream& out,
                  ErrorOutput failures)
        : PassActions(settings, files, failures, &out) {}

    FileStatus DeleteOld(const FolderHandle& folder, const std::string& folderPath,
                         const std::string& name, long long age, double limit) override;
    FileStatus DeleteConverted(ClaimedFile* claim, const std::string& path) override;
    FileStatus TellOldDeletion(const std::string& folderPath, const std::string& name,
                               FileStatus deleted) override;
    FileStatus Move(const std::string& folder, const std::string& name,
                    const std::string& targetFolder, const std::optional<FolderIdentity>& listed,
                    std::uint64_t* movedBytes) override;
    FileStatus WriteMessage(const std::string& folder, const MessageToWrite& message) override;
    bool ChangesFiles() const override { return false; }

    // For a folder that a pass which is switched on writes into, but which this dry run had
    // nothing to write into: a warning line "tarvex: a start would fail to WHAT once there is
    // one: WHY" when a real run could not write there, no failure of this run. `what` is in
    // the texts' language, as the line is.
    void ForeseeLater(const std::string& folder, const std::string& what);

private:
    // Marks the file gone; false when an earlier action had let it go already.
    bool LetGo(const std::string& path) { return gone_.insert(path).second; }
    // Whether a real run could make files in `folder`, judged once per folder.
    const FileStatus& FolderToWrite(const std::string& folder);

    std::set<std::string> gone_;
    std::map<std::string, FileStatus> folders_;
};

}  // namespace tarvex
