// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>

class QPainter;

class QWidget;

namespace tarvex::ui {

// The colours of the windows' design.
inline const QColor kFaceGrey(192, 192, 192);
inline const QColor kBlack(0, 0, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kNavy(0, 0, 128);
inline const QColor kRed(255, 0, 0);
inline const QColor kDarkRed(128, 0, 0);

// The windows are laid out in twips; 15 twips make one pixel.
constexpr int Twips(int twips) {
    return (twips + 7) / 15;
}
inline QRect TwipsRect(int left, int top, int width, int height) {
    return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

// The face of the design's texts; InstallFontSubstitutions maps it to an installed font.
inline constexpr const char* kSansSerif = "MS Sans Serif";
QFont SansSerif(double pointSize);

// Sets a text colour for the active and inactive states, leaving the disabled (greyed)
// colour as the window's palette has it.
void SetTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// Gives a window and every control on it the look of a small 1990s utility: grey faces,
// white text boxes, navy selection and the bevelled Windows style.
void ApplyClassicLook(QWidget* window);

// One pixel of 3-D bevel around `rect`; returns the rectangle inside it.
QRect DrawBevel(QPainter& painter, const QRect& rect, const QColor& topLeft,
                const QColor& bottomRight);

}  // namespace tarvex::ui
