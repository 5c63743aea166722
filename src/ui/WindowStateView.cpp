// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowStateView.h"

#include <QWidget>

#include "model/WindowState.h"
#include "ui/FontSubstitutions.h"
#include "ui/KeepAbove.h"
#include "ui/SystemEnabled.h"

namespace tarvex::ui {

// Compares the wanted state with the widget's and calls Qt where the two differ, so Render can run
// after any change. Enabling comes first, then the one-time font fitting, then showing or hiding,
// and raise requests last, once visibility is settled.
WindowStateView::WindowStateView(QWidget* window, WindowState& state)
    : window_(window), state_(state), raisesDone_(state.raiseRequests()) {}

void WindowStateView::Render() {
    if (window_->isEnabled() != state_.enabled()) {
        // Read before the window is disabled, because disabling takes the focus from the control
        // that has it.
        if (!state_.enabled()) focusWhenDisabled_ = window_->focusWidget();
        window_->setEnabled(state_.enabled());
        SetEnabledForTheSystem(*window_, state_.enabled());
        if (state_.enabled() && focusWhenDisabled_) focusWhenDisabled_->setFocus();
    }
    if (state_.visible() && !fontsFitted_) {
        // Before the window's texts are first laid out.
        InstallFontSubstitutions();
        FitDesignFonts(window_);
        fontsFitted_ = true;
    }
    if (!state_.visible()) {
        if (window_->isVisible()) window_->hide();
    } else if (state_.minimized()) {
        if (!window_->isMinimized() || !window_->isVisible()) window_->showMinimized();
    } else if (window_->isMinimized()) {
        window_->showNormal();
    } else if (!window_->isVisible()) {
        window_->show();
    }
    if (state_.raiseRequests() != raisesDone_) {
        raisesDone_ = state_.raiseRequests();
        // A request that comes while the window is hidden is used up, not kept for the next show.
        if (window_->isVisible()) BringToFront(*window_);
    }
}

void WindowStateView::WindowStateChanged() {
    if (window_->isVisible()) state_.SetMinimized(window_->isMinimized());
}

}  // namespace tarvex::ui
