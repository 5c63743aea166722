// SPDX-License-Identifier: GPL-3.0-or-later
// The least that deleting old files by pattern can cost: read the folder once, match each
// visible name against the patterns (letter case ignored), stat each match through the
// folder's handle, and unlink the ones last written before the limit's day.
//
//   floor_delete FOLDER DAYS PATTERN...
//
// A file is old when its last write lies before local midnight DAYS days before today,
// that is when its calendar-day age is more than DAYS.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: floor_delete FOLDER DAYS PATTERN...\n");
        return 2;
    }
    const std::time_t now = std::time(nullptr);
    std::tm limitDay{};
    localtime_r(&now, &limitDay);
    limitDay.tm_mday -= std::atoi(argv[2]);
    limitDay.tm_hour = limitDay.tm_min = limitDay.tm_sec = 0;
    limitDay.tm_isdst = -1;
    const std::time_t limit = std::mktime(&limitDay);

    DIR* dir = ::opendir(argv[1]);
    if (dir == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.' || entry->d_type != DT_REG) continue;
        bool matches = false;
        for (int p = 3; p < argc && !matches; ++p)
            matches = ::fnmatch(argv[p], entry->d_name, FNM_CASEFOLD) == 0;
        if (!matches) continue;
        struct stat st {};
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_mtime < limit)
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
    return 0;
}
