// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace tarvex::ui {

// Hands a secondary window's close requests (from its title bar or the window system, and
// Escape without modifiers) to `close`. The window never closes by itself: the program decides,
// by closing the window's model, and the view follows.
void RouteCloseRequests(QWidget* window, std::function<void()> close);

}  // namespace tarvex::ui
