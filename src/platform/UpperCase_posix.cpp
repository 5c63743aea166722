// SPDX-License-Identifier: GPL-3.0-or-later
#include <locale.h>
#include <wchar.h>
#include <wctype.h>

#include <climits>

#include "platform/Ascii.h"
#include "platform/UpperCase.h"

namespace tarvex {
namespace {

// The C library's UTF-8 locale (built into glibc), for its decoder and its Unicode case table.
locale_t Utf8Locale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

// The capitals, decoded and encoded in the thread's locale: UTF-8.
std::optional<std::string> InUpperCase(std::string_view utf8, locale_t locale) {
    std::string upper;
    upper.reserve(utf8.size());
    std::mbstate_t in{};
    std::mbstate_t out{};
    for (std::size_t i = 0; i < utf8.size();) {
        wchar_t letter = 0;
        const std::size_t size = mbrtowc(&letter, utf8.data() + i, utf8.size() - i, &in);
        // Invalid, cut short, or a NUL: none of them is a letter of a callsign.
        if (size == static_cast<std::size_t>(-1) || size == static_cast<std::size_t>(-2) ||
            size == 0)
            return std::nullopt;
        char bytes[MB_LEN_MAX];
        const std::size_t written =
            wcrtomb(bytes, static_cast<wchar_t>(towupper_l(letter, locale)), &out);
        if (written == static_cast<std::size_t>(-1)) return std::nullopt;
        upper.append(bytes, written);
        i += size;
    }
    return upper;
}

}  // namespace

std::optional<std::string> Utf8InUpperCase(std::string_view utf8) {
    const locale_t locale = Utf8Locale();
    // A C library without a UTF-8 locale: the ASCII letters at least.
    if (locale == locale_t{}) return UpperAscii(utf8);
    // The decoder and encoder follow the thread's locale, set for this call alone.
    const locale_t previous = uselocale(locale);
    std::optional<std::string> upper = InUpperCase(utf8, locale);
    uselocale(previous);
    return upper;
}

}  // namespace tarvex
