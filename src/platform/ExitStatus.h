// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarvex {

// The statuses tarvex and tarvex-help end with; the user guide and the manual pages tell them.
enum class ExitStatus {
    Done = 0,
    // A file operation of the passes failed, a settings file could not be saved, or a message
    // box could be shown to nobody who could close it.
    Failed = 1,
    // A wrong argument, no display for a run that needs one, windows that could not be loaded,
    // or a folder that is no terminal directory.
    CannotStart = 2,
    // Another TARVEX runs in the same directory, so this start did nothing.
    AnotherRuns = 3,
    // Run with root rights, it would not trust its settings or a folder it writes.
    UntrustedForRoot = 4,
};

// The status as main returns it.
constexpr int ExitCode(ExitStatus status) {
    return static_cast<int>(status);
}

}  // namespace tarvex
