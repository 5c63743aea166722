// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace tarvex {

// A lock held by at most one running program per folder. The operating system releases it
// when the process ends, however it ends, so a crashed run never blocks the next one.
class InstanceLock {
public:
    // Tries to take the lock of `folder`; see held().
    explicit InstanceLock(const std::string& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when another running instance holds the lock of the same folder.
    bool anotherInstanceRuns() const { return anotherRuns_; }

private:
    std::intptr_t fd_ = -1;  // a descriptor, or on Windows a HANDLE
    bool anotherRuns_ = false;
};

}  // namespace tarvex
