// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorOutput.h"

namespace tarvex {

bool StandardErrorIsJournal() {
    return false;  // Windows has no journal; its event log is no stream
}

}  // namespace tarvex
