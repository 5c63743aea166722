// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tarvex::ui {

// Maps the design's font "MS Sans Serif" to the closest sans-serif font installed, so that
// the windows keep their narrow captions where that font is missing. The views call it before
// they build a secondary window or first show one, the first time of which it does its work;
// it needs the QApplication.
void InstallFontSubstitutions();

}  // namespace tarvex::ui
