// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NoDisplayWindowSystem.h"

#include "platform/ErrorOutput.h"

namespace tarvex {

void NoDisplayWindowSystem::ShowMessage(const std::string& text) {
    // One line: the box's CR and LF line breaks become blanks.
    std::string line;
    for (const char c : text) {
        if (c != '\r' && c != '\n')
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // A box the user was to read and close: nobody does, so the run did not do what it should.
    StandardError().Tell(Priority::Error, "tarvex: " + line);
}

}  // namespace tarvex
