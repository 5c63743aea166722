// SPDX-License-Identifier: GPL-3.0-or-later
// On Linux and the like the system's bytes are the locale's and pass unchanged, so what the
// stored files and the terminal hold stays byte for byte what the program was given.
#include "platform/TextKinds.h"

namespace tarvex {

SystemBytes ToSystemBytes(const Utf8Text& text) {
    return SystemBytes(text.bytes());
}

Utf8Text FromSystemBytes(const SystemBytes& bytes) {
    return Utf8Text(bytes.bytes());
}

}  // namespace tarvex
