// SPDX-License-Identifier: GPL-3.0-or-later
// RaiseRequests on Windows listens for nothing: a later start ends with its status and its line
// as elsewhere, but the running window is not brought to the front. Windows lets only the
// foreground process hand the foreground on (AllowSetForegroundWindow), so a second start would
// need a window message to the first and that permission given first; until that is built,
// nothing here pretends to do it.
#include "platform/RaiseRequests.h"

namespace tarvex {

RaiseRequests::RaiseRequests(const std::string& /*folder*/) {}

RaiseRequests::~RaiseRequests() = default;

bool RaiseRequests::Take() {
    return false;
}

bool AskToBringToFront(const std::string& /*folder*/) {
    return false;
}

}  // namespace tarvex
