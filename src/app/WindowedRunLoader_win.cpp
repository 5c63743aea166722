// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the windowed run's module from TARVEX's own folder below the program. Its libraries
// (Qt's and theirs) are looked up in that folder and in the system's only: never in the
// program's folder (the terminal's, where another program's Qt may lie), the current one or PATH.
// The core and the C++ runtime it takes from this program, which the system finds by its name.
#include <windows.h>

#include <string>

#include "app/ModuleEntry.h"
#include "platform/FileSystem.h"
#include "platform/ProgramLocation.h"
#include "platform/SystemReasons.h"
#include "platform/Translation.h"

namespace tarvex::app {
namespace {

// The name of this program's file, without its folder.
std::string ProgramFileName() {
    const std::string path = ModuleFilePath();
    return path.substr(path.find_last_of("\\/") + 1);
}

std::wstring Wide(const std::string& utf8) {
    std::wstring wide(utf8.size(), L'\0');
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                             wide.data(), static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return wide;
}

}  // namespace

void* ModuleEntry(const char* name, std::string& error) {
    // Under another name the system would not find the program among the files the module
    // imports from, and would tell only that some module is missing.
    const std::string program = ProgramFileName();
    if (::CompareStringOrdinal(Wide(program).c_str(), -1, L"" TARVEX_PROGRAM_FILE, -1, TRUE) !=
        CSTR_EQUAL) {
        error = Fill(Tr("they need the program file named %1, not \"%2\""),
                     {TARVEX_PROGRAM_FILE, program});
        return nullptr;
    }
    const std::string file =
        JoinPath(JoinPath(ProgramFileFolder(), kWindowsFilesFolder), TARVEX_MODULE_FILE);
    HMODULE module =
        ::LoadLibraryExW(Wide(file).c_str(), nullptr,
                         LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) {
        error = file + ": " + SystemReasonText(::GetLastError());
        return nullptr;
    }
    void* entry = reinterpret_cast<void*>(::GetProcAddress(module, name));
    if (entry == nullptr) error = Fill(Tr("%1: %2 is missing"), {file, name});
    return entry;
}

}  // namespace tarvex::app
