// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramLocation.h"
#include "platform/WinText.h"

namespace tarvex {

// On Windows the program's folder is the folder of the module the system loaded: a shortcut
// is no file of its own, so there is no link whose folder could count instead.
std::string ExecutedPath() {
    return {};
}

std::string ProgramDirectory(const std::string& /*executed*/) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return ".";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const auto separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos) return ".";
    path.resize(separator);
    return win::Narrow(path);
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
