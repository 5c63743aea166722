// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/KeyboardFocus.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef TARVEX_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace tarvex::ui {

// Sets the X input focus directly where Qt runs on xcb, then asks Qt to activate the window in
// either case; a null, hidden or disabled window is left alone.
void GiveKeyboardTo(QWidget* window) {
    if (!window || !window->isVisible() || !window->isEnabled()) return;
#if defined(TARVEX_HAVE_XCB) && QT_CONFIG(xcb)
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    if (x11 && x11->connection()) {
        xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT,
                            static_cast<xcb_window_t>(window->winId()), XCB_CURRENT_TIME);
        // Without the flush the request could wait in xcb's output buffer.
        xcb_flush(x11->connection());
    }
#endif
    window->activateWindow();
}

}  // namespace tarvex::ui
