// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>

#include "ui/AboutBox.h"
#include "ui/AccessiblePanel.h"
#include "ui/MainWindow.h"
#include "ui/Panel.h"
#include "ui/SetupDialog.h"
#include "ui/TextViewer.h"

namespace tarvex::ui {
namespace {

struct WindowRole {
    const QMetaObject* window;
    QAccessible::Role role;
};
const WindowRole kWindowRoles[] = {
    {&MainWindow::staticMetaObject, QAccessible::Window},
    {&SetupDialog::staticMetaObject, QAccessible::Dialog},
    {&TextViewer::staticMetaObject, QAccessible::Window},
    {&AboutBox::staticMetaObject, QAccessible::Dialog},
};

// Qt asks with the name of the object's class first, then with those of its base classes; a
// class not named here is left to Qt's own interfaces.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className == QLatin1StringView(Panel::staticMetaObject.className()))
        return new AccessiblePanel(static_cast<Panel*>(object));
    for (const WindowRole& window : kWindowRoles)
        if (className == QLatin1StringView(window.window->className()))
            return new QAccessibleWidget(static_cast<QWidget*>(object), window.role);
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(&CreateInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace tarvex::ui
