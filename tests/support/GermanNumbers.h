// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace tarvex::test {

// The locale whose decimal separator is ",": scripts/deps.sh generates it for the tests.
inline constexpr const char* kGermanLocale = "de_DE.UTF-8";

// Switches the C library's number formats (LC_NUMERIC) to German for the life of the object,
// as a user's LANG=de_DE.UTF-8 does once Qt has started, and back again afterwards.
class GermanNumbers {
public:
    GermanNumbers() {
        const char* before = std::setlocale(LC_NUMERIC, nullptr);
        saved_ = before != nullptr ? before : "C";
        active_ = std::setlocale(LC_NUMERIC, kGermanLocale) != nullptr;
    }
    ~GermanNumbers() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    GermanNumbers(const GermanNumbers&) = delete;
    GermanNumbers& operator=(const GermanNumbers&) = delete;

    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

// The test set-up installs the locale, so its absence is a fault of the set-up, not a reason
// to skip.
#define ASSERT_GERMAN_NUMBERS(numbers) \
    ASSERT_TRUE((numbers).active())    \
        << ::tarvex::test::kGermanLocale << " is not installed; scripts/deps.sh generates it"

}  // namespace tarvex::test
