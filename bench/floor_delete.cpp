// SPDX-License-Identifier: GPL-3.0-or-later
// The least that deleting old files by pattern can cost: read the folder once, match each
// visible name against the patterns (letter case ignored), stat each match through the
// folder's handle, and unlink the ones last written before the limit's day.
//
//   floor_delete [--list-order] [--sync] [--threads N] FOLDER DAYS PATTERN...
//
// A file is old when its last write lies before local midnight DAYS days before today,
// that is when its calendar-day age is more than DAYS. By default the files are deleted in
// the folder's own order while it is read. --list-order first collects the matching names and
// deletes in the order of TARVEX's list (by name, letter case ignored); --sync ends with an
// fsync of the folder, which commits the unlinks as the fsync of TARVEX's report does on a
// journalling file system. --threads N first collects the matching names too, then does the
// fstatat and unlinkat of them on N threads, each taking the next batch of names.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    bool listOrder = false, sync = false;
    int threads = 1;
    int arg = 1;
    for (; arg < argc && std::strncmp(argv[arg], "--", 2) == 0; ++arg) {
        if (std::strcmp(argv[arg], "--list-order") == 0) {
            listOrder = true;
        } else if (std::strcmp(argv[arg], "--sync") == 0) {
            sync = true;
        } else if (std::strcmp(argv[arg], "--threads") == 0 && arg + 1 < argc) {
            threads = std::max(1, std::atoi(argv[++arg]));
        } else {
            break;
        }
    }
    if (argc - arg < 3) {
        std::fprintf(stderr,
                     "usage: floor_delete [--list-order] [--sync] [--threads N] FOLDER DAYS "
                     "PATTERN...\n");
        return 2;
    }
    const char* folder = argv[arg];
    const std::time_t now = std::time(nullptr);
    std::tm limitDay{};
    localtime_r(&now, &limitDay);
    limitDay.tm_mday -= std::atoi(argv[arg + 1]);
    limitDay.tm_hour = limitDay.tm_min = limitDay.tm_sec = 0;
    limitDay.tm_isdst = -1;
    const std::time_t limit = std::mktime(&limitDay);
    char** const patterns = argv + arg + 2;
    const int patternCount = argc - arg - 2;

    DIR* dir = ::opendir(folder);
    if (dir == nullptr) {
        std::perror(folder);
        return 1;
    }
    const int fd = ::dirfd(dir);
    const auto deleteIfOld = [&](const char* name) {
        struct stat st {};
        if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_mtime < limit)
            ::unlinkat(fd, name, 0);
    };
    std::vector<std::string> listed;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.' || entry->d_type != DT_REG) continue;
        bool matches = false;
        for (int p = 0; p < patternCount && !matches; ++p)
            matches = ::fnmatch(patterns[p], entry->d_name, FNM_CASEFOLD) == 0;
        if (!matches) continue;
        if (listOrder || threads > 1)
            listed.emplace_back(entry->d_name);
        else
            deleteIfOld(entry->d_name);
    }
    std::sort(listed.begin(), listed.end(), [](const std::string& a, const std::string& b) {
        return ::strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    if (threads > 1) {
        std::atomic<std::size_t> next{0};
        constexpr std::size_t kBatch = 256;
        const auto work = [&] {
            for (std::size_t begin = next.fetch_add(kBatch); begin < listed.size();
                 begin = next.fetch_add(kBatch))
                for (std::size_t i = begin; i < std::min(begin + kBatch, listed.size()); ++i)
                    deleteIfOld(listed[i].c_str());
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (std::thread& thread : pool) thread.join();
    } else {
        for (const std::string& name : listed) deleteIfOld(name.c_str());
    }
    if (sync) ::fsync(fd);
    ::closedir(dir);
    return 0;
}
