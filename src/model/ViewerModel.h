// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

#include "model/Observable.h"
#include "model/WindowState.h"

namespace tarvex {

// The text viewer TARVSHOW: the text of one information file. Edits in the view stay there.
class ViewerModel : public Observable {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) {
        text_ = std::move(text);
        Notify();
    }
    WindowState window;

private:
    std::string text_;
};

}  // namespace tarvex
