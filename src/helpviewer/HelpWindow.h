// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

class QPlainTextEdit;

namespace tarvex {

struct HelpText;

// The help viewer's one window: the help text, read-only, with a Close button.
class HelpWindow : public QWidget {
public:
    explicit HelpWindow(const HelpText& help, QWidget* parent = nullptr);

    QPlainTextEdit* textView() const { return text_; }

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the window, frame included, in the bottom-right corner of the screen's available
    // area.
    void KeepInCorner();

    QPlainTextEdit* text_;
    // Runs for a moment after the window is first shown, while the window manager may still
    // frame and place it; a move by the user after it stays as the user made it.
    QTimer settling_;
    bool shownOnce_ = false;
};

}  // namespace tarvex
