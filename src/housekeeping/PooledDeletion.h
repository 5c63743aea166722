// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "housekeeping/FileAge.h"
#include "housekeeping/FileList.h"
#include "platform/FileSystem.h"

namespace tarvex {

// When the deletion pass hands its stat and unlink calls to a few threads: the kernel does most
// of a deletion's work, and runs several of them at once even in one folder.
struct DeletionPool {
    int threads = 1;         // at most this many; 1 is the serial walk
    int minimumEntries = 0;  // a shorter list is walked serially: threads would not pay
};

// The pool the deletion pass uses on `files`.
DeletionPool DefaultDeletionPool(const FileSystem& files);

// What the pool did with the entries of a list.
struct PooledDeletions {
    std::int64_t deleted = 0;  // old entries unlinked
    // The old entries whose unlink failed, by list index, in list order.
    std::vector<std::pair<int, FileStatus>> failures;
};

// For every entry of `list` that `ages` finds old through `folder`, unlinks it on one of
// `threads` threads, as the serial walk would: the same stat, the same unlink, the same files,
// each through the file system the folder was opened on (FolderHandle::files), which is then
// called from several threads at once.
// Nothing but the unlinks changes anything; the caller tells the failures.
PooledDeletions DeleteOldEntries(const FileList& list, const FolderHandle& folder,
                                 const AgeLimit& ages, int threads);

}  // namespace tarvex
