// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ParentConsole.h"

namespace tarvex {

// A program started from a terminal writes to it already.
void UseTheParentsConsole() {}

}  // namespace tarvex
