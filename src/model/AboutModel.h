// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/WindowState.h"

namespace tarvex {

// The about box TARVABT has no state beyond its window.
struct AboutModel {
    WindowState window;
};

}  // namespace tarvex
