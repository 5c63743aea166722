// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace tarvex::ui {

// Maps the design's font "MS Sans Serif" to the closest sans-serif font installed, so that
// the windows keep their narrow captions where that font is missing. The views call it before
// they build a secondary window or first show one, the first time of which it does its work;
// it needs the QApplication.
void InstallFontSubstitutions();

// How wide the design font is drawn, in percent of its face's natural width: narrowed just so
// far that the design's tightest captions, in the language the texts are shown in, fit their
// controls in the face the substitution found (a fresh Debian machine has only the wide DejaVu
// Sans); 100 where they fit anyway.
int DesignFontStretch();

// Gives every control of `window` that uses the design font the stretch above.
void FitDesignFonts(QWidget* window);

}  // namespace tarvex::ui
