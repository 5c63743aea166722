// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace tarvex {

// The path the system executed this program by, as the starter gave it to execve (relative to
// the folder the program started in, where it is not absolute): never argv[0], which a starter
// may set to anything ("exec -a"), nor a search of PATH, whose folders may be another
// terminal's. Empty where the system does not tell it (Windows, where ProgramDirectory asks the
// system itself).
std::string ExecutedPath();

// The directory of the program file at `executed` (ExecutedPath): the folder part resolved as
// the system resolves it (links and ".." in it), the program file itself not, so that a link to
// the program placed in a terminal's directory makes that directory the program's. A path
// without a folder is in the current folder. No trailing separator. Called before the program
// changes its current folder.
std::string ProgramDirectory(const std::string& executed);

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
// The path of the file of the module (the program or one of its libraries) that holds
// `address`: the program's own file for nullptr. Empty where the system does not tell it.
std::string ModuleFilePath(const void* address = nullptr);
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
