// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NoDisplayWindowSystem.h"

namespace tarvex {

void NoDisplayWindowSystem::ShowMessage(const Utf8Text& text) {
    // A box the user was to read and close: nobody does, so the run did not do what it should.
    TellUnshownMessage(text);
}

}  // namespace tarvex
