// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "housekeeping/FileList.h"
#include "housekeeping/ListedFileRule.h"
#include "housekeeping/ListingTexts.h"
#include "housekeeping/PassActions.h"
#include "housekeeping/PooledDeletion.h"
#include "model/StatusLine.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Translation.h"
#include "platform/WindowSystem.h"
#include "settings/Settings.h"

namespace tarvex {

// Where ViewInfoFile puts an information file's text: the text viewer's model.
class InfoViewer {
public:
    virtual ~InfoViewer() = default;
    // Creates the viewer when it does not exist yet, and replaces its text with `text`.
    virtual void ReplaceText(const std::string& text) = 0;
    virtual void Show() = 0;
};

// The working state of the folder housekeeping, owned by the main window, and the
// procedures that work on it. Every procedure handles its own errors.
class Housekeeping {
public:
    // `actions` carry out what the passes decide on (see SetActions).
    // Every file operation goes through `files`.
    Housekeeping(Settings& settings, Clock& clock, const FileSystem& files, WindowSystem& windows,
                 InfoViewer& viewer, PassActions& actions);
    ~Housekeeping();  // ends the guard of GuardFolders
    Housekeeping(const Housekeeping&) = delete;
    Housekeeping& operator=(const Housekeeping&) = delete;

    // The main window's file list and status line.
    FileList SSFile1;
    StatusLine VSElastic2{Tr("Loading the User SetUp from INI File")};

    // The list's count minus one after a scan (-1: nothing found); the loop counter of
    // ProcessListedFiles, which leaves the count in it. As wide as the list's count, so that
    // a folder of more than 32767 files is walked to its end.
    int LastIndex = -1;
    std::string CurrentPattern;
    std::string CurrentDays;  // the age limit's text; "0" for the passes that ignore age
    // Files deleted in this run, by kind (wider than 16 bits, so that a large run is never
    // reported with a wrapped count).
    std::int64_t DeletedOld = 0;
    std::int64_t DeletedUndecoded = 0;
    std::int64_t DeletedInfo = 0;
    // The lines of the information file converted last, without their line ends, as the file
    // holds them (the system's bytes, see SystemBytes); its size is the line count.
    std::vector<std::string> InfoLines;
    // How a pass that only deletes old files shares its stat and unlink calls among threads.
    DeletionPool deletionPool;
    // Once the run has ended (the main window closed where window messages are let through,
    // between two files), a walk stops before its next file.
    void StopWalking() { stopped_ = true; }

    // The four scans: each lists its folder with its pattern, makes the folder the current
    // directory, sets LastIndex, selects entry 0 when there is one and writes the count
    // into the status line.
    void ScanUndecodedFiles();
    void ScanArchives();
    void ScanInfoFiles();
    void ScanOldFiles();

    // The per-file work of a start-up pass over the list the last scan left, chosen by
    // CurrentPattern: delete old files, move archives or convert information files.
    // Never shows a message box; a file that cannot be handled stays and is not counted.
    void ProcessListedFiles();

    // The list's own actions.
    void DeleteListedFile();                // double-click on the selected entry
    void ViewInfoFile(int releasedButton);  // 2 is the right button

    // Reads list entry `index` into InfoLines and writes its information message. False,
    // with the file left alone, when it cannot be read or the message cannot be written.
    bool ConvertInfoFile(int index);

    // The message writers; each leaves one new file in MailPath, or nothing and false when
    // the file cannot be created or written completely.
    bool WriteKillerReport(const std::string& callsign);
    bool WriteInfoMessage(const std::string& callsign);  // for the list's selected entry

    // The path of a file in `folder` that does not exist now, named from the clock; nothing
    // when every name of the next ten seconds is taken.
    std::optional<std::string> NewMessageFileName(const std::string& folder,
                                                  const std::string& extension, int dayOffset);

    // Removes the temporary files of runs that died from the folders they are made in and puts
    // back what such runs had claimed in 7decode, whatever passes are switched on. Only while
    // holding the instance lock.
    void TidyLeftovers();

    // For a run with root rights. GuardFolders opens the terminal directory and MovedPath as
    // tarvex::GuardFolders does, judging every folder above them, and makes every later step
    // follow no link below them; UntrustedForRoot then judges the settings file and the folders
    // the passes write below the terminal directory (a link, or writable by another user than
    // root). UntrustedForRoot says why not, in one line, nothing when all may be trusted;
    // GuardFolders fails as tarvex::GuardFolders does.
    FileStatus GuardFolders();
    std::optional<std::string> UntrustedForRoot() const;

    // The settings at a glance, in a message box.
    void ShowConfiguration();

    // What carries out the deletions, moves and messages that the passes decide on, from now
    // on: the real file operations, or a dry run's. They must outlive this object.
    void SetActions(PassActions& actions) { actions_ = &actions; }
    const PassActions& Actions() const { return *actions_; }
    PassActions& Actions() { return *actions_; }

private:
    // What became of one archive of the mover pass.
    struct ArchiveMove {
        std::string name;
        std::uint64_t size = 0;  // of the archive moved
        FileStatus outcome;
    };

    void Scan(const std::string& folder, const std::string& pattern, const ListingText& texts);
    void DeleteWithMessage(const std::string& folder, const std::string& name);
    // The counter of a pass that does nothing but delete old files, the one the deletion pool
    // may take; null for the mover, the conversion, a dry run, actions that tell each file (whose
    // lines keep the list's order) and a pattern that names a kind these would take too.
    std::int64_t* PooledDeletionCounter();
    // The counter a deletion of a file of `kind` adds to.
    std::int64_t& DeletionCounter(ListedFileKind kind);
    void DeleteOnPool(std::int64_t& counter, const FolderHandle& listed, const AgeLimit& ages);
    void MoveListedArchives();
    // Fails for the archive `name` when the archive folder takes its name for one of `placed`,
    // the archives the pass moved there before it.
    FileStatus CheckNotMovedYet(const std::string& name,
                                const std::vector<std::string>& placed) const;
    // ConvertInfoFile through `folder`; with thenRemove the information file goes once its
    // message is written, when it did not change meanwhile. True when all of it was done.
    bool ConvertInfoFile(int index, const FolderHandle& folder, bool thenRemove);
    bool WriteMoverReport(const std::string& callsign, const std::vector<ArchiveMove>& moves);
    bool WriteInfoMessageFor(const std::string& callsign, const std::string& infoFileName,
                             unsigned permissions = 0666);

    Settings& settings_;
    Clock& clock_;
    const FileSystem& files_;
    WindowSystem& windows_;
    InfoViewer& viewer_;
    bool guarding_ = false;
    bool stopped_ = false;
    PassActions* actions_;
};

}  // namespace tarvex
