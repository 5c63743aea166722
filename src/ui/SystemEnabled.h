// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace tarvex::ui {

// Tells the window system that `window` takes input or not, beside Qt's own refusal, so that
// the system and assistive tools report the state Qt shows.
void SetEnabledForTheSystem(QWidget& window, bool enabled);

}  // namespace tarvex::ui
