// SPDX-License-Identifier: GPL-3.0-or-later
// The least that deleting old files by pattern can cost: read the folder once, match each
// visible name against the patterns (letter case ignored), stat each match through the
// folder's handle, and unlink the ones last written before the limit's day.
//
//   floor_delete [--list-order] [--sync] [--threads N] [--stat-first] [--uring BATCH]
//                FOLDER DAYS PATTERN...
//
// A file is old when its last write lies before local midnight DAYS days before today,
// that is when its calendar-day age is more than DAYS. By default the files are deleted in
// the folder's own order while it is read. --list-order first collects the matching names and
// deletes in the order of TARVEX's list (by name, letter case ignored); --sync ends with an
// fsync of the folder, which commits the unlinks as the fsync of TARVEX's report does on a
// journalling file system. --threads N first collects the matching names too, then does the
// fstatat and unlinkat of them on N threads, each taking the next batch of names.
// --stat-first stats every matched name on one thread first and then unlinks the old ones on
// the threads, which shows whether the kernel runs unlinks in one folder side by side.
// --uring BATCH (where liburing was found at build time) submits the statx calls of each batch
// of names through one io_uring, waits for them, then submits the unlinkat calls of that
// batch's old files: the floor of a deletion that asks the kernel for its calls in batches.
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

#ifdef TARVEX_HAVE_URING
#include <liburing.h>
#endif

namespace {

// Runs work(begin, end) over [0, count) in batches of 256 on the given number of threads.
template <typename Work>
void OnThreads(int threads, std::size_t count, const Work& work) {
    std::atomic<std::size_t> next{0};
    constexpr std::size_t kBatch = 256;
    const auto take = [&] {
        for (std::size_t begin = next.fetch_add(kBatch); begin < count;
             begin = next.fetch_add(kBatch))
            work(begin, std::min(begin + kBatch, count));
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(take);
    take();
    for (std::thread& thread : pool) thread.join();
}

#ifdef TARVEX_HAVE_URING
// Deletes the old files among names, a batch at a time through one io_uring.
bool DeleteThroughUring(int fd, const std::vector<std::string>& names, std::size_t batch,
                        std::time_t limit) {
    io_uring ring{};
    if (io_uring_queue_init(static_cast<unsigned>(batch), &ring, 0) != 0) return false;
    std::vector<struct statx> status(batch);
    // wait_all COUNT: reaps COUNT completions.
    const auto waitAll = [&ring](std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) {
            io_uring_cqe* done = nullptr;
            if (io_uring_wait_cqe(&ring, &done) != 0) return;
            io_uring_cqe_seen(&ring, done);
        }
    };
    for (std::size_t begin = 0; begin < names.size(); begin += batch) {
        const std::size_t end = std::min(begin + batch, names.size());
        for (std::size_t i = begin; i < end; ++i) {
            status[i - begin] = {};
            io_uring_prep_statx(io_uring_get_sqe(&ring), fd, names[i].c_str(), AT_SYMLINK_NOFOLLOW,
                                STATX_MTIME, &status[i - begin]);
        }
        io_uring_submit(&ring);
        waitAll(end - begin);
        std::size_t unlinks = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const struct statx& st = status[i - begin];
            if ((st.stx_mask & STATX_MTIME) == 0 || st.stx_mtime.tv_sec >= limit) continue;
            io_uring_prep_unlinkat(io_uring_get_sqe(&ring), fd, names[i].c_str(), 0);
            ++unlinks;
        }
        io_uring_submit(&ring);
        waitAll(unlinks);
    }
    io_uring_queue_exit(&ring);
    return true;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    bool listOrder = false, sync = false, statFirst = false;
    int threads = 1;
    std::size_t uringBatch = 0;
    int arg = 1;
    for (; arg < argc && std::strncmp(argv[arg], "--", 2) == 0; ++arg) {
        if (std::strcmp(argv[arg], "--list-order") == 0) {
            listOrder = true;
        } else if (std::strcmp(argv[arg], "--sync") == 0) {
            sync = true;
        } else if (std::strcmp(argv[arg], "--threads") == 0 && arg + 1 < argc) {
            threads = std::max(1, std::atoi(argv[++arg]));
        } else if (std::strcmp(argv[arg], "--stat-first") == 0) {
            statFirst = true;
        } else if (std::strcmp(argv[arg], "--uring") == 0 && arg + 1 < argc) {
            uringBatch = static_cast<std::size_t>(std::max(1, std::atoi(argv[++arg])));
        } else {
            break;
        }
    }
    if (argc - arg < 3) {
        std::fprintf(stderr,
                     "usage: floor_delete [--list-order] [--sync] [--threads N] [--stat-first] "
                     "[--uring BATCH] FOLDER DAYS PATTERN...\n");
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
        if (listOrder || threads > 1 || statFirst || uringBatch > 0)
            listed.emplace_back(entry->d_name);
        else
            deleteIfOld(entry->d_name);
    }
    std::sort(listed.begin(), listed.end(), [](const std::string& a, const std::string& b) {
        return ::strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    if (uringBatch > 0) {
#ifdef TARVEX_HAVE_URING
        if (!DeleteThroughUring(fd, listed, uringBatch, limit)) {
            std::fprintf(stderr, "floor_delete: no io_uring\n");
            return 1;
        }
#else
        std::fprintf(stderr, "floor_delete: built without liburing\n");
        return 2;
#endif
    } else if (statFirst) {
        std::vector<std::string> old;
        for (const std::string& name : listed) {
            struct stat st {};
            if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_mtime < limit)
                old.push_back(name);
        }
        OnThreads(threads, old.size(), [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) ::unlinkat(fd, old[i].c_str(), 0);
        });
    } else if (threads > 1) {
        OnThreads(threads, listed.size(), [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) deleteIfOld(listed[i].c_str());
        });
    } else {
        for (const std::string& name : listed) deleteIfOld(name.c_str());
    }
    if (sync) ::fsync(fd);
    ::closedir(dir);
    return 0;
}
