// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowDesign.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/Translation.h"
#include "ui/Accessibility.h"
#include "ui/ClassicLook.h"

namespace tarvex::ui {
namespace {

// In the order of DesignedWindow. The main window's title is the program's name in every
// language.
constexpr WindowDesign kDesigns[] = {
    {"TARVEX", nullptr, Frame::Thin, 4275, 2895, 660, 435, false, true},
    {"TARVUP", TrMark("TARVEX Setup"), Frame::Dialog, 5895, 2235, 0, 0, true, true},
    {"TARVSHOW", TrMark("TARVEX Info File"), Frame::Thin, 3030, 1260, 2400, 1020, false, true},
    {"TARVABT", TrMark("About TARVEX"), Frame::Standard, 5445, 2490, 1695, 1620, false, false},
};

}  // namespace

const WindowDesign& Design(DesignedWindow window) {
    return kDesigns[static_cast<int>(window)];
}

void SetUpWindow(QWidget* window, DesignedWindow which) {
    // Every window comes here before its controls are made, and before a screen reader can
    // ask about any of them.
    InstallAccessibleInterfaces();
    const WindowDesign& design = Design(which);
    window->setObjectName(QString::fromLatin1(design.name));
    window->setWindowTitle(design.title ? QString::fromUtf8(Tr(design.title))
                                        : QString::fromLatin1(design.name));
    const QSize size(Twips(design.width), Twips(design.height));
    if (design.fixedSize)
        window->setFixedSize(size);
    else
        window->resize(size);
    QPoint outerCorner(Twips(design.left), Twips(design.top));
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && design.centred) {
        // The size plus the frame, centred.
        const QMargins frame = FrameMargins(design.frame);
        const QSize outer = size.grownBy(frame);
        const QRect area = screen->geometry();
        outerCorner = QPoint(area.x() + area.width() / 2 - outer.width() / 2,
                             area.y() + area.height() / 2 - outer.height() / 2);
    }
    GiveFrame(*window, design.frame, outerCorner);
}

}  // namespace tarvex::ui
