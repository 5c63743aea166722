// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <utility>

#include "model/Observable.h"

namespace tarvex::ui {

// Subscribes a widget to a model's notifications. The models keep their listeners for their
// whole life and may outlive the widget, so the listener holds the widget by a QPointer and
// does nothing once the widget is gone.
template <typename Widget, typename Handler>
void Subscribe(Observable& model, Widget* widget, Handler handler) {
    model.Subscribe([guard = QPointer<Widget>(widget), handler = std::move(handler)] {
        if (guard) handler(guard.data());
    });
}

}  // namespace tarvex::ui
