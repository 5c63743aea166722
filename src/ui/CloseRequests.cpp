// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CloseRequests.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <utility>

namespace tarvex::ui {
namespace {

// Lives as the window's child, so it goes with the window.
class CloseRequestFilter : public QObject {
public:
    CloseRequestFilter(QWidget* window, std::function<void()> close)
        : QObject(window), close_(std::move(close)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) return false;
        if (event->type() == QEvent::Close) {
            event->ignore();  // a close event arrives accepted: this one must not close
            close_();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                close_();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> close_;
};

}  // namespace

void RouteCloseRequests(QWidget* window, std::function<void()> close) {
    new CloseRequestFilter(window, std::move(close));
}

}  // namespace tarvex::ui
