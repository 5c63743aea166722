// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/NamedZone.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>

namespace tarvex::test {

NamedZone::NamedZone(const std::string& name) : zone_(QByteArray::fromStdString(name)) {}

std::optional<CalendarDate> NamedZone::DateOf(FileTime when) const {
    // Invalid for a moment too far off for Qt to hold.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(when.seconds, zone_);
    if (!Installed() || !local.isValid()) return std::nullopt;
    const QDate date = local.date();
    // Qt has no year 0 (1 BC is -1); the calendar dates count it as the year before 1.
    const int year = date.year() < 0 ? date.year() + 1 : date.year();
    return CalendarDate{year, date.month(), date.day()};
}

}  // namespace tarvex::test
