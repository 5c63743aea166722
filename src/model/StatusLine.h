// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

#include "model/Observable.h"

namespace tarvex {

// The main window's status line VSElastic2: one line of text, from `first` on. The Qt panel
// subscribes and shows Text() as its caption.
class StatusLine : public Observable {
public:
    explicit StatusLine(std::string first) : text_(std::move(first)) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        Notify();
    }

private:
    std::string text_;
};

}  // namespace tarvex
