// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#ifdef _WIN32
#include <io.h>
#endif

namespace tarvex::test {

// Sets the process's umask for the life of the object and puts the old one back however the
// scope is left: an ASSERT that fails returns early, and the umask must not stay for the tests
// that follow in the same process.
class ScopedUmask {
public:
    // Windows' umask takes and gives an int, its mode_t is narrower.
    explicit ScopedUmask(mode_t mask) : old_(static_cast<mode_t>(::umask(mask))) {}
    ~ScopedUmask() { ::umask(old_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};

}  // namespace tarvex::test
