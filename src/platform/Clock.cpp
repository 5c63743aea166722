// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clock.h"

#include <QDateTime>
#include <QLocale>
#include <chrono>
#include <thread>

namespace tarvex {
namespace {

bool OpensZone(QChar c) {
    return c.isSpace() || c == u'(' || c == u'[';
}
bool ClosesZone(QChar c) {
    return c.isSpace() || c == u')' || c == u']';
}

// A QTime format without its time-zone fields ("t"), and without the blanks and brackets that
// set them off: "H:mm:ss (t)" gives "H:mm:ss". Quoted literals stay as they are.
QString WithoutTimeZone(const QString& format) {
    QString kept;
    const qsizetype size = format.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = format[i];
        if (c == u'\'') {
            qsizetype end = i + 1;
            while (end < size && format[end] != u'\'') ++end;
            kept += format.mid(i, end + 1 - i);
            i = end + 1;
        } else if (c == u't') {
            while (i < size && format[i] == u't') ++i;
            while (!kept.isEmpty() && OpensZone(kept.back())) kept.chop(1);
            while (i < size && ClosesZone(format[i])) ++i;
        } else {
            kept += c;
            ++i;
        }
    }
    return kept.trimmed();
}

}  // namespace

long long DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's days_from_civil: exact for the proleptic Gregorian calendar.
    const long long y = year - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (month + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

LocalDateTime AddSeconds(const LocalDateTime& when, long long seconds) {
    long long total = DaysFromCivil(when.year, when.month, when.day) * 86400 + when.hour * 3600LL +
                      when.minute * 60LL + when.second + seconds;
    long long days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    long long rest = total - days * 86400;
    // civil_from_days, the inverse of DaysFromCivil.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    LocalDateTime result;
    result.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    result.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    result.year = static_cast<int>(yoe + era * 400 + (result.month <= 2 ? 1 : 0));
    result.hour = static_cast<int>(rest / 3600);
    result.minute = static_cast<int>(rest / 60 % 60);
    result.second = static_cast<int>(rest % 60);
    return result;
}

LocalDateTime SystemClock::Now() const {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

void SystemClock::WaitForNextSecond() {
    const LocalDateTime start = Now();
    while (Now() == start) {
        const auto ms = QDateTime::currentMSecsSinceEpoch() % 1000;
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 - ms + 1));
    }
}

std::string SystemClock::ShortDateText(const LocalDateTime& when) const {
    const QDate date(when.year, when.month, when.day);
    return QLocale::system().toString(date, QLocale::ShortFormat).toStdString();
}

std::string SystemClock::TimeText(const LocalDateTime& when) const {
    // The locale's long time format carries the seconds; the time zone it may add is dropped.
    const QString format = WithoutTimeZone(QLocale::system().timeFormat(QLocale::LongFormat));
    const QTime time(when.hour, when.minute, when.second);
    return QLocale::system().toString(time, format).toStdString();
}

}  // namespace tarvex
