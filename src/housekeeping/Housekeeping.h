#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "housekeeping/FileList.h"
#include "housekeeping/StatusLine.h"
#include "platform/Clock.h"
#include "platform/WindowSystem.h"
#include "settings/Settings.h"

namespace tarvex {

// Where ViewInfoFile puts an information file's text: the text viewer's model.
class InfoViewer {
public:
    virtual ~InfoViewer() = default;
    // Creates the viewer when it does not exist, keeps its text when `text` is empty-handed.
    virtual void ReplaceText(const std::string& text) = 0;
    virtual void Show() = 0;
};

// The working state of the folder housekeeping, owned by the main window, and the
// procedures that work on it. Every procedure handles its own errors.
class Housekeeping {
public:
    Housekeeping(Settings& settings, Clock& clock, WindowSystem& windows, InfoViewer& viewer);

    // The main window's file list and status line.
    FileList SSFile1;
    StatusLine VSElastic2;

    std::int16_t LastIndex = -1;
    std::string CurrentPattern;
    std::string CurrentDays;  // the age limit's text; "0" for the passes that ignore age
    // Files deleted in this run, by kind (wider than 16 bits, so that a large run is never
    // reported with a wrapped count).
    std::int64_t DeletedOld = 0;
    std::int64_t DeletedUndecoded = 0;
    std::int64_t DeletedInfo = 0;
    std::vector<std::string> InfoLines;

    // The four scans.
    void ScanUndecodedFiles();
    void ScanArchives();
    void ScanInfoFiles();
    void ScanOldFiles();

    // The per-file work of a start-up pass over the list the last scan left.
    void ProcessListedFiles();

    // The list's own actions.
    void DeleteListedFile();             // double-click on the selected entry
    void ViewInfoFile(int releasedButton);  // 2 is the right button

    // The message writers; each leaves one new file in MailPath.
    void WriteKillerReport(const std::string& callsign);
    void WriteInfoMessage(const std::string& callsign);

    // The settings at a glance, in a message box.
    void ShowConfiguration();

private:
    Settings& settings_;
    Clock& clock_;
    WindowSystem& windows_;
    InfoViewer& viewer_;
};

}  // namespace tarvex
