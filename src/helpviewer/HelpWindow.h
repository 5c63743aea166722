// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace tarvex {

struct HelpText;

// The help viewer's one window: the help text, read-only, with a Close button.
class HelpWindow : public QWidget {
public:
    explicit HelpWindow(const HelpText& help, QWidget* parent = nullptr);

    QPlainTextEdit* textView() const { return text_; }

private:
    QPlainTextEdit* text_;
};

}  // namespace tarvex
