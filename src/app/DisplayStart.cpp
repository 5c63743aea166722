// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DisplayStart.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdlib>
#include <utility>

#include "platform/ErrorOutput.h"
#include "platform/ExitStatus.h"
#include "platform/Translation.h"

namespace tarvex::app {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What the message handler holds back; Qt calls the handler as a plain function.
QList<HeldMessage> held;

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held.append({type, QByteArray(context.category), text});
        return;
    }
    // What went wrong in Qt's own words: the first thing it said (for X11 "could not connect to
    // display ..."), else the first line of its fatal message.
    const QString reason =
        held.isEmpty() ? text.section(QLatin1Char('\n'), 0, 0) : held.first().text;
    StandardError().Tell(Priority::Error,
                         Fill(Tr("tarvex: no display could be opened (%1); TARVEX's window needs "
                                 "one"),
                              {reason.toStdString()}));
    // Qt aborts as soon as this returns, from inside the QApplication's constructor, where
    // nothing can be unwound: ending here is the only way to end with a status of our own.
    std::_Exit(ExitCode(ExitStatus::CannotStart));
}

}  // namespace

const char* PreferredPlatform(const char* display, const char* chosen) {
    const bool hasDisplay = display != nullptr && *display != '\0';
    const bool userChose = chosen != nullptr && *chosen != '\0';
    return hasDisplay && !userChose ? "xcb" : nullptr;
}

void PreferX11() {
#ifndef _WIN32
    if (const char* plugin =
            PreferredPlatform(std::getenv("DISPLAY"), std::getenv("QT_QPA_PLATFORM")))
        qputenv("QT_QPA_PLATFORM", plugin);
#endif
}

DisplayFailureGuard::DisplayFailureGuard() : previous_(qInstallMessageHandler(HoldOrFail)) {}

DisplayFailureGuard::~DisplayFailureGuard() {
    Passed();
}

void DisplayFailureGuard::Passed() {
    if (passed_) return;
    passed_ = true;
    qInstallMessageHandler(previous_);
    for (const HeldMessage& message : std::as_const(held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

}  // namespace tarvex::app
