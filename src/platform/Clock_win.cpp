// SPDX-License-Identifier: GPL-3.0-or-later
// The local time and its texts in the user's own formats, as Windows' regional settings have
// them.
#include <windows.h>

#include <iterator>

#include "platform/Clock.h"
#include "platform/WinText.h"

namespace tarvex {
namespace {

SYSTEMTIME SystemTimeOf(const LocalDateTime& when) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(when.year);
    time.wMonth = static_cast<WORD>(when.month);
    time.wDay = static_cast<WORD>(when.day);
    time.wHour = static_cast<WORD>(when.hour);
    time.wMinute = static_cast<WORD>(when.minute);
    time.wSecond = static_cast<WORD>(when.second);
    return time;
}

}  // namespace

LocalDateTime SystemClock::Now() const {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::string SystemClock::ShortDateText(const LocalDateTime& when) const {
    const SYSTEMTIME time = SystemTimeOf(when);
    wchar_t text[128];
    const int size = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text,
                                     static_cast<int>(std::size(text)), nullptr);
    return size > 0 ? win::Narrow(std::wstring_view(text, size - 1)) : std::string();
}

std::string SystemClock::TimeText(const LocalDateTime& when) const {
    // The user's time format, which shows the seconds unless they were taken out of it.
    const SYSTEMTIME time = SystemTimeOf(when);
    wchar_t text[128];
    const int size = GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, text,
                                     static_cast<int>(std::size(text)));
    return size > 0 ? win::Narrow(std::wstring_view(text, size - 1)) : std::string();
}

}  // namespace tarvex
