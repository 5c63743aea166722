// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/PooledDeletion.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace tarvex {
namespace {

// Entries a thread takes at a time: few enough that the threads end together, many enough that
// they rarely meet at the counter.
constexpr int kBatch = 256;

}  // namespace

DeletionPool DefaultDeletionPool(const FileSystem& files) {
    // Below a few thousand entries the serial walk ends within milliseconds; starting threads
    // would cost a good part of what they save.
    return {files.UsefulUnlinkThreads(), 2048};
}

PooledDeletions DeleteOldEntries(const FileList& list, const FolderHandle& folder,
                                 const AgeLimit& ages, int threads) {
    const int count = list.Count();
    std::atomic<int> next{0};
    std::vector<PooledDeletions> done(static_cast<std::size_t>(std::max(threads, 1)));
    const auto work = [&](PooledDeletions& mine) {
        for (int begin = next.fetch_add(kBatch); begin < count; begin = next.fetch_add(kBatch)) {
            for (int i = begin; i < std::min(begin + kBatch, count); ++i) {
                const std::string name = list.Entry(i);
                if (!ages.IsOld(folder.LastWriteTime(name))) continue;
                FileStatus deleted = folder.Delete(name);
                if (deleted)
                    ++mine.deleted;
                else
                    mine.failures.emplace_back(i, std::move(deleted));
            }
        }
    };
    {
        std::vector<std::jthread> pool;
        pool.reserve(done.size());
        // A thread the system will not start (a process limit, no room for its stack) is one
        // fewer: the threads that run, this one at least, take every batch from the counter.
        try {
            for (std::size_t t = 1; t < done.size(); ++t)
                pool.emplace_back(work, std::ref(done[t]));
        } catch (const std::system_error&) {
        }
        work(done[0]);
    }  // joined here

    PooledDeletions all;
    for (PooledDeletions& part : done) {
        all.deleted += part.deleted;
        std::move(part.failures.begin(), part.failures.end(), std::back_inserter(all.failures));
    }
    std::sort(all.failures.begin(), all.failures.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

}  // namespace tarvex
