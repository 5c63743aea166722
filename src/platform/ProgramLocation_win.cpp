// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramLocation.h"
#include "platform/WinText.h"

namespace tarvex {

// On Windows the program's folder is the folder of the module the system loaded: a shortcut
// is no file of its own, so there is no link whose folder could count instead.
std::string ExecutedPath() {
    return {};
}

std::string ModuleFilePath(const void* address) {
    HMODULE module = nullptr;
    if (address != nullptr &&
        !::GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(address), &module))
        return {};
    // The path may be longer than MAX_PATH: a buffer too short is filled to its end.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return win::Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string ProgramDirectory(const std::string& /*executed*/) {
    std::string path = ModuleFilePath();
    const auto separator = path.find_last_of("\\/");
    if (separator == std::string::npos) return ".";
    path.resize(separator);
    return path;
}

std::string ProgramFileFolder() {
    return ProgramDirectory({});
}

// No user of Windows holds the POSIX root's rights over every file, and the program never asks
// for elevation: the checks of a root run have nothing to check here.
bool RunsWithRootRights() {
    return false;
}

std::optional<std::string> OwnerOtherThanRoot(const std::string&) {
    return std::nullopt;
}

std::string DefaultArchiveFolder() {
    return "c:\\wfwg\\apps\\qortam\\download";
}

bool DisplayAvailable() {
    return true;
}

}  // namespace tarvex
