// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarvex {

// On Windows the program has no console of its own (no console window opens when Explorer or
// the Task Scheduler starts it), so what it prints would go nowhere when it is typed in a
// Command Prompt or PowerShell: there standard output and standard error are attached to the
// console of the program that started it, each unless it is already redirected to a file, a
// pipe or a device. Without a parent console nothing changes. Elsewhere it does nothing.
void UseTheParentsConsole();

#ifdef _WIN32
// Whether the standard stream `handle` already leads somewhere of the user's choosing (a file, a
// pipe, a device that is not the console) and is kept as it is.
bool KeptAsItIs(void* handle);
#endif

}  // namespace tarvex
