// SPDX-License-Identifier: GPL-3.0-or-later
// The local time, the local date of a moment and the texts from the C library, in the time zone
// the environment names (TZ, or the system's own), in the locale the environment names for
// dates and times (LC_ALL, LC_TIME, LANG): the date as date +%x shows it, the time in the
// locale's time format without its zone. The C library writes them in that locale's encoding,
// the system's bytes, which become the program's text as all of them do.
#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/TextKinds.h"

namespace tarvex {
namespace {

// The environment's time locale, made once; "C" where it names none that is installed. Kept
// for the process's life, and apart from the C library's global locale.
locale_t TimeLocale() {
    static const locale_t locale = [] {
        const locale_t named = newlocale(LC_TIME_MASK, "", locale_t{});
        return named != locale_t{} ? named : newlocale(LC_TIME_MASK, "C", locale_t{});
    }();
    return locale;
}

bool OpensZone(char c) {
    return c == ' ' || c == '(' || c == '[';
}
bool ClosesZone(char c) {
    return c == ' ' || c == ')' || c == ']';
}

// A strftime format without its time-zone conversions (%Z, %z) and the blanks and brackets that
// set them off: "%I:%M:%S %p %Z" gives "%I:%M:%S %p". Sets `seconds` when a conversion that is
// left shows them.
std::string WithoutTimeZone(std::string_view format, bool& seconds) {
    std::string kept;
    seconds = false;
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            kept += format[i++];
            continue;
        }
        // A conversion: '%', flags, a width, an E or O modifier and its letter.
        std::size_t end = i + 1;
        while (end < format.size() &&
               std::string_view("_-0^#123456789EO").find(format[end]) != std::string_view::npos)
            ++end;
        if (end == format.size()) break;
        const char conversion = format[end++];
        if (conversion == 'Z' || conversion == 'z') {
            while (!kept.empty() && OpensZone(kept.back())) kept.pop_back();
            while (end < format.size() && ClosesZone(format[end])) ++end;
        } else {
            if (conversion == 'S' || conversion == 'T' || conversion == 'r') seconds = true;
            kept.append(format.substr(i, end - i));
        }
        i = end;
    }
    return kept;
}

// The locale's time format, always with the seconds: a locale whose own format shows none
// (nb_NO's "kl. %H.%M %z") gets hours, minutes and seconds.
std::string TimeFormat() {
    bool seconds = false;
    std::string format = WithoutTimeZone(nl_langinfo_l(T_FMT, TimeLocale()), seconds);
    return seconds ? format : "%H:%M:%S";
}

std::string Formatted(const LocalDateTime& when, const char* format) {
    tm fields{};
    fields.tm_year = when.year - 1900;
    fields.tm_mon = when.month - 1;
    fields.tm_mday = when.day;
    fields.tm_hour = when.hour;
    fields.tm_min = when.minute;
    fields.tm_sec = when.second;
    // The weekday and the day of the year, for a format that shows them; as UTC, so that no
    // change of the clocks moves the fields given.
    timegm(&fields);
    char text[256];
    const std::size_t size = strftime_l(text, sizeof text, format, &fields, TimeLocale());
    // The text as the locale writes it; a blank that pads a one-digit hour ("%l") is dropped.
    std::string_view result(text, size);
    while (!result.empty() && result.front() == ' ') result.remove_prefix(1);
    while (!result.empty() && result.back() == ' ') result.remove_suffix(1);
    return FromSystemBytes(SystemBytes(std::string(result))).bytes();
}

}  // namespace

LocalDateTime SystemClock::Now() const {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::optional<CalendarDate> SystemClock::LocalDateOf(FileTime when) const {
    tm local{};
    const time_t seconds = static_cast<time_t>(when.seconds);
    if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string SystemClock::ShortDateText(const LocalDateTime& when) const {
    return Formatted(when, "%x");
}

std::string SystemClock::TimeText(const LocalDateTime& when) const {
    static const std::string format = TimeFormat();
    return Formatted(when, format.c_str());
}

}  // namespace tarvex
