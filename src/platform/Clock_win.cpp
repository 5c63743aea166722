// SPDX-License-Identifier: GPL-3.0-or-later
// The local time, the local date of a moment, and the texts in the user's own formats, as
// Windows' time zone and regional settings have them.
#include <windows.h>

#include <cstdint>
#include <iterator>

#include "platform/Clock.h"
#include "platform/WinFiles.h"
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

// The local date with the daylight-saving rule of that date, as Windows itself shows it.
std::optional<CalendarDate> SystemClock::LocalDateOf(FileTime when) const {
    using win::kSecondsFrom1601To1970;
    using win::kTicksPerSecond;
    if (when.seconds < -kSecondsFrom1601To1970 ||
        when.seconds > INT64_MAX / kTicksPerSecond - kSecondsFrom1601To1970)
        return std::nullopt;  // before 1601, or beyond what a FILETIME holds
    const auto ticks =
        static_cast<std::uint64_t>((when.seconds + kSecondsFrom1601To1970) * kTicksPerSecond);
    const FILETIME fileTime{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc{}, local{};
    if (!::FileTimeToSystemTime(&fileTime, &utc) ||
        !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return std::nullopt;
    return CalendarDate{local.wYear, local.wMonth, local.wDay};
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
