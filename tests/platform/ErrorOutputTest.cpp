// SPDX-License-Identifier: GPL-3.0-or-later
// What JOURNAL_STREAM must say for standard error to be taken for the journal.
#include <gtest/gtest.h>

#include <string>

#include "platform/ErrorOutput.h"

namespace tarvex::test {
namespace {

TEST(NamesJournalStream, TakesOnlyTheExactDeviceAndInodeInDecimal) {
    constexpr std::uint64_t kDevice = 64769;
    constexpr std::uint64_t kInode = 18446744073709551615u;  // the widest an inode can be
    const struct {
        std::string value;
        bool names;
    } cases[] = {
        {"64769:18446744073709551615", true},
        {"64769:18446744073709551614", false},
        {"64768:18446744073709551615", false},
        {"64769:184467440737095516150", false},  // too wide for any inode
        {"", false},
        {"64769", false},
        {"64769:", false},
        {":18446744073709551615", false},
        {"64769:18446744073709551615:1", false},
        {"64769:18446744073709551615 ", false},
        {" 64769:18446744073709551615", false},
        {"+64769:18446744073709551615", false},
        {"0xfd01:18446744073709551615", false},
        {"64769;18446744073709551615", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamesJournalStream(c.value, kDevice, kInode), c.names) << '"' << c.value << '"';
}

}  // namespace
}  // namespace tarvex::test
