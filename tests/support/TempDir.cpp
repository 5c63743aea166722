// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <vector>

#include "platform/FileSystem.h"

namespace fs = std::filesystem;

namespace tarvex::test {

TempDir::TempDir() {
    // A new name that nobody else made (what mkdtemp does, which Windows lacks).
    // Tests with threads of their own make folders side by side.
    static std::mutex lock;
    static std::mt19937_64 random{std::random_device{}()};
    const std::lock_guard<std::mutex> hold(lock);
    std::error_code error;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / ("tarvex-test-" + std::to_string(random() % 1000000000));
        if (fs::create_directory(candidate, error)) path_ = candidate.string();
    }
    if (path_.empty()) ADD_FAILURE() << "cannot make a temporary folder: " << error.message();
}

TempDir::~TempDir() {
    std::error_code ignored;
    // A program under test may have left the process in the folder, and Windows removes no
    // folder that is a current directory.
    const std::string current = fs::current_path(ignored).string();
    // The prefix test also catches a current directory deeper inside the folder.
    if (current.starts_with(path_)) fs::current_path(fs::temp_directory_path(), ignored);
    // Tests may leave read-only folders behind; make them writable so they can go.
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // is_directory follows links, so links are ruled out apart: permissions would otherwise
        // change the link's target, which may lie outside this folder.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

std::string TempDir::operator/(std::string_view relative) const {
    return path_ + kPathSeparator + std::string(relative);
}

fs::path NativePath(const std::string& path) {
    // The char8_t string makes the path constructor read the bytes as UTF-8, whatever the system's
    // code page.
    return fs::path(std::u8string(path.begin(), path.end()));
}

std::string NativeSeparators(std::string text) {
    std::replace(text.begin(), text.end(), '/', kPathSeparator);
    return text;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    fs::create_directories(NativePath(path).parent_path());
    // Binary mode keeps the bytes as given; text mode on Windows would write each LF as CR LF.
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream content;
    // An empty file sets the fail bit of `content` here, but str() still returns "", which stays
    // distinct from "<missing>".
    content << in.rdbuf();
    return content.str();
}

void MakeFolder(const std::string& path) {
    fs::create_directories(NativePath(path));
}

#ifdef _WIN32
// By the system's own time zone, as the program reads it back: the C runtime's mktime follows
// a TZ variable of its own reading (one that Wine passes on from Linux as "Europe/Berlin").
void SetLastWrite(const std::string& path, const LocalDateTime& when) {
    SYSTEMTIME local{};
    local.wYear = static_cast<WORD>(when.year);
    local.wMonth = static_cast<WORD>(when.month);
    local.wDay = static_cast<WORD>(when.day);
    local.wHour = static_cast<WORD>(when.hour);
    local.wMinute = static_cast<WORD>(when.minute);
    local.wSecond = static_cast<WORD>(when.second);
    SYSTEMTIME utc{};
    FILETIME stamp{};
    // Backup semantics let the call open folders as well as files, and the right to write
    // attributes is what SetFileTime needs.
    const HANDLE file = ::CreateFileW(NativePath(path).wstring().c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // Each step feeds the next, from local time to UTC to file time, and the chain stops at the
    // first failure. The null zone means the system's current one.
    const bool dated =
        file != INVALID_HANDLE_VALUE && ::TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) &&
        ::SystemTimeToFileTime(&utc, &stamp) && ::SetFileTime(file, &stamp, &stamp, &stamp);
    if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
    if (!dated) ADD_FAILURE() << "cannot date " << path;
}
#else
void SetLastWrite(const std::string& path, const LocalDateTime& when) {
    std::tm local{};
    // tm counts years from 1900 and months from 0: May 1996 becomes 96 and 4.
    local.tm_year = when.year - 1900;
    local.tm_mon = when.month - 1;
    local.tm_mday = when.day;
    local.tm_hour = when.hour;
    local.tm_min = when.minute;
    local.tm_sec = when.second;
    // A negative value lets mktime work out whether summer time applies on that date; 0 would
    // shift summer dates by an hour.
    local.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&local);
    struct utimbuf times {
        stamp, stamp
    };
    if (::utime(path.c_str(), &times) != 0) ADD_FAILURE() << "cannot date " << path;
}
#endif

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    // A folder that cannot be opened yields an empty list, the same as an empty folder.
    for (const auto& entry : fs::directory_iterator(NativePath(folder), ignored)) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    // The iterator's order is unspecified, so tests can compare the list only once it is sorted.
    // The order is by bytes: "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tarvex::test
