// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtWindowSystem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace tarvex {

namespace {

// The offscreen and minimal platforms show nothing: a box there waits for a click that can never
// come.
bool NothingCanBeShown() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

void QtWindowSystem::ShowMessage(const std::string& text) {
    if (NothingCanBeShown()) {
        std::string lines;
        for (const char c : text)
            if (c != '\r') lines.push_back(c);
        while (!lines.empty() && lines.back() == '\n') lines.pop_back();
        std::fprintf(stderr, "%s: %s\n", kProgramTitle, lines.c_str());
        EndProgram(1);
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kProgramTitle),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok);
    box.exec();
}

void QtWindowSystem::Beep() {
    QApplication::beep();
}

void QtWindowSystem::ProcessPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtWindowSystem::EndProgram(int status) {
    // Every file of ours is closed by the procedure that opened it, so nothing is left to
    // flush but the standard streams; ending here skips the teardown of open windows.
    std::fflush(nullptr);
    std::_Exit(status);
}

bool QtWindowSystem::StartProgram(const std::string& program,
                                  const std::vector<std::string>& args) {
    QStringList arguments;
    for (const auto& arg : args) arguments << QString::fromStdString(arg);
    return QProcess::startDetached(QString::fromStdString(program), arguments);
}

}  // namespace tarvex
