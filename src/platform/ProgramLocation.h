// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace tarvex {

// The directory of the program file as it was started (argv[0]): the folder part resolved as
// the system resolves it (links and ".." in it), the program file itself not, so that a link to
// the program placed in a terminal's directory makes that directory the program's. A bare name is
// looked up in PATH. No trailing separator.
std::string ProgramDirectory(const std::string& argv0);

// The folder of the program's real file, links followed: where the files that ship with the
// program lie.
std::string ProgramFileFolder();

// Whether the program runs with root rights (an effective user id of 0).
bool RunsWithRootRights();

// The login name of the user whom the file or folder at `path` belongs to, when that is not
// root; nothing when it is root's, unknown, or on Windows.
std::optional<std::string> OwnerOtherThanRoot(const std::string& path);

// The file name of the help viewer that ships with the program.
#ifdef _WIN32
inline constexpr const char* kHelpViewerName = "tarvex-help.exe";
// On Windows the program lies in the terminal's folder, beside the terminal's own files; what
// it ships besides (the windows' module, Qt's libraries and plugins, the help viewer) lies in
// this folder of TARVEX's own below it, so that no file of another program there is replaced.
inline constexpr const char* kWindowsFilesFolder = TARVEX_WINDOWS_FOLDER;
#else
inline constexpr const char* kHelpViewerName = "tarvex-help";
#endif
// The help viewer's file: beside the program's real file, on Windows in kWindowsFilesFolder.
std::string HelpViewerFile();

// The folder rebuilt archives go to until the user chooses one: on Windows the one the program
// has always offered, elsewhere the user's downloads folder (XDG_DOWNLOAD_DIR of the XDG user
// folders, ~/Downloads where it names none).
std::string DefaultArchiveFolder();

// Whether a display server is there for windows to appear on.
bool DisplayAvailable();

// Whether Qt may be started for windows: a display is there, or the user chose Qt's platform
// plugin (QT_QPA_PLATFORM), which is then tried whatever is set. The test of both programs.
bool WindowsCanStart();

}  // namespace tarvex
