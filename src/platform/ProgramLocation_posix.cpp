// SPDX-License-Identifier: GPL-3.0-or-later
#include <pwd.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/ProgramLocation.h"

namespace fs = std::filesystem;

namespace tarvex {
namespace {

std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    const passwd* user = ::getpwuid(::geteuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "/";
}

// The downloads folder that the XDG user folders file names, from a line such as
// XDG_DOWNLOAD_DIR="$HOME/Downloads"; empty where it names none.
std::string XdgDownloadFolder(const std::string& home) {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const fs::path config = configHome != nullptr && *configHome == '/'
                                ? fs::path(configHome)
                                : fs::path(home) / ".config";
    std::ifstream file(config / "user-dirs.dirs");
    constexpr std::string_view kKey = "XDG_DOWNLOAD_DIR=";
    for (std::string line; std::getline(file, line);) {
        std::string_view value(line);
        if (!value.starts_with(kKey)) continue;
        value.remove_prefix(kKey.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) return home + std::string(value.substr(5));
        if (value.starts_with('/')) return std::string(value);
        // The file's own rule: a path that is not absolute is relative to the home folder.
        if (!value.empty()) return (fs::path(home) / value).string();
    }
    return {};
}

}  // namespace

std::string ExecutedPath() {
#ifdef AT_EXECFN
    if (const auto name = reinterpret_cast<const char*>(::getauxval(AT_EXECFN)); name != nullptr)
        return name;
#endif
    return {};
}

std::string ProgramDirectory(const std::string& executed) {
    std::string started = executed;
    std::error_code error;
    if (started.empty()) {
        // Started in some other way: the real file's folder is the best there is.
        started = fs::read_symlink("/proc/self/exe", error).string();
    }
    fs::path path(started);
    if (path.is_relative()) path = fs::current_path(error) / path;
    // The folder as the system resolves it: "lnk/.." is the folder above lnk's target, not the
    // folder lnk is in. The program file itself is not resolved, so a link to it in a
    // terminal's folder makes that folder the program's.
    fs::path folder = fs::canonical(path.parent_path(), error);
    if (error) folder = path.lexically_normal().parent_path();
    return WithoutTrailingSeparator(folder.string());
}

bool RunsWithRootRights() {
    return ::geteuid() == 0;
}

std::optional<std::string> OwnerOtherThanRoot(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || st.st_uid == 0) return std::nullopt;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(st.st_uid, &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_name == nullptr)
        return std::nullopt;
    return std::string(found->pw_name);
}

std::string ProgramFileFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : program.parent_path().string();
}

std::string DefaultArchiveFolder() {
    const std::string home = HomeFolder();
    std::string folder = XdgDownloadFolder(home);
    return folder.empty() ? (fs::path(home) / "Downloads").string()
                          : WithoutTrailingSeparator(folder);
}

bool DisplayAvailable() {
#if defined(__APPLE__)
    return true;
#else
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
#endif
}

}  // namespace tarvex
