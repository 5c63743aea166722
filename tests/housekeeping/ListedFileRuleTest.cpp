// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "housekeeping/ListedFileRule.h"

namespace tarvex {
namespace {

using A = ListedFileAction;
using K = ListedFileKind;
using Age = ListedFileAge;

// The standard patterns, or the ones a case makes equal.
Settings Patterns(const char* split, const char* arch, const char* info, const char* old,
                  Switch info2Message) {
    Settings settings;
    settings.SplitPattern = split;
    settings.ArchPattern = arch;
    settings.InfoPattern = info;
    settings.OldPattern = old;
    settings.Info2Message = info2Message;
    return settings;
}

TEST(ListedFileRule, DecidesEveryPassAndDoubleClickAsOneTable) {
    constexpr const char* kSplit = "*.7pl;*.p??";
    constexpr const char* kArch = "*.a*;*.zip";
    constexpr const char* kInfo = "*.inf";
    constexpr const char* kOld = "*.7pl;*.p??;old";
    const struct {
        const char* what;
        Settings settings;
        std::string pattern;
        Age age;
        ListedFileDecision decision;
    } cases[] = {
        // Each kind on its own.
        {"old decoded part",
         Patterns(kSplit, kArch, kInfo, kOld, 0),
         kOld,
         Age::Old,
         {A::Delete, K::DecodedPart}},
        {"young decoded part", Patterns(kSplit, kArch, kInfo, kOld, 0), kOld, Age::Young, {}},
        {"old undecoded part",
         Patterns(kSplit, kArch, kInfo, kOld, 0),
         kSplit,
         Age::Old,
         {A::Delete, K::UndecodedPart}},
        {"young undecoded part", Patterns(kSplit, kArch, kInfo, kOld, 0), kSplit, Age::Young, {}},
        {"young archive",
         Patterns(kSplit, kArch, kInfo, kOld, 0),
         kArch,
         Age::Young,
         {A::Move, K::Archive}},
        {"old archive",
         Patterns(kSplit, kArch, kInfo, kOld, 0),
         kArch,
         Age::Old,
         {A::Move, K::Archive}},
        {"young info file, converting",
         Patterns(kSplit, kArch, kInfo, kOld, 1),
         kInfo,
         Age::Young,
         {A::Convert, K::InfoFile}},
        {"old info file, not converting",
         Patterns(kSplit, kArch, kInfo, kOld, 0),
         kInfo,
         Age::Old,
         {A::Delete, K::InfoFile}},
        {"young info file, not converting",
         Patterns(kSplit, kArch, kInfo, kOld, 0),
         kInfo,
         Age::Young,
         {}},
        {"old info file, switch neither 0 nor 1",
         Patterns(kSplit, kArch, kInfo, kOld, 2),
         kInfo,
         Age::Old,
         {}},
        {"a pattern of no kind", Patterns(kSplit, kArch, kInfo, kOld, 1), "*.txt", Age::Old, {}},
        {"letter case counts", Patterns(kSplit, kArch, kInfo, kOld, 1), "*.INF", Age::Old, {}},
        // Equal patterns: the first rule that holds, decoded parts first.
        {"split equals old, old file",
         Patterns(kOld, kArch, kInfo, kOld, 0),
         kOld,
         Age::Old,
         {A::Delete, K::DecodedPart}},
        {"old equals archive, old file",
         Patterns(kSplit, kArch, kInfo, kArch, 0),
         kArch,
         Age::Old,
         {A::Delete, K::DecodedPart}},
        {"old equals archive, young file",
         Patterns(kSplit, kArch, kInfo, kArch, 0),
         kArch,
         Age::Young,
         {A::Move, K::Archive}},
        {"split equals info, old file",
         Patterns(kInfo, kArch, kInfo, kOld, 1),
         kInfo,
         Age::Old,
         {A::Delete, K::UndecodedPart}},
        {"split equals info, young file converting",
         Patterns(kInfo, kArch, kInfo, kOld, 1),
         kInfo,
         Age::Young,
         {A::Convert, K::InfoFile}},
        {"archive equals info",
         Patterns(kSplit, kInfo, kInfo, kOld, 1),
         kInfo,
         Age::Young,
         {A::Move, K::Archive}},
        // A double-click acts whatever the age and the switch: parts, archives, then info files.
        {"double-clicked part",
         Patterns(kSplit, kArch, kInfo, kOld, 0),
         kSplit,
         Age::DoubleClicked,
         {A::Delete, K::UndecodedPart}},
        {"double-clicked archive",
         Patterns(kSplit, kArch, kInfo, kOld, 0),
         kArch,
         Age::DoubleClicked,
         {A::Move, K::Archive}},
        {"double-clicked info file, converting",
         Patterns(kSplit, kArch, kInfo, kOld, 1),
         kInfo,
         Age::DoubleClicked,
         {A::Delete, K::InfoFile}},
        {"double-click on a list named like the old pass",
         Patterns(kSplit, kArch, kInfo, kArch, 0),
         kArch,
         Age::DoubleClicked,
         {A::Move, K::Archive}},
        {"double-click, split equals archive",
         Patterns(kArch, kArch, kInfo, kOld, 0),
         kArch,
         Age::DoubleClicked,
         {A::Delete, K::UndecodedPart}},
        {"double-click, archive equals info",
         Patterns(kSplit, kInfo, kInfo, kOld, 0),
         kInfo,
         Age::DoubleClicked,
         {A::Move, K::Archive}},
        {"double-click on no kind",
         Patterns(kSplit, kArch, kInfo, kOld, 0),
         kOld,
         Age::DoubleClicked,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ListedFileDecision got = DecideListedFile(c.pattern, c.settings, c.age);
        EXPECT_EQ(got.action, c.decision.action);
        EXPECT_EQ(got.kind, c.decision.kind);
    }
}

TEST(ListedFileRule, NamesTheStatusLineInfoFilesFirst) {
    const struct {
        const char* what;
        Settings settings;
        std::string pattern;
        K kind;
    } cases[] = {
        {"parts", Patterns("*.7pl", "*.zip", "*.inf", "old", 0), "*.7pl", K::UndecodedPart},
        {"archives", Patterns("*.7pl", "*.zip", "*.inf", "old", 0), "*.zip", K::Archive},
        {"info files", Patterns("*.7pl", "*.zip", "*.inf", "old", 0), "*.inf", K::InfoFile},
        {"split equals info", Patterns("*.inf", "*.zip", "*.inf", "old", 0), "*.inf", K::InfoFile},
        {"split equals archive", Patterns("*.zip", "*.zip", "*.inf", "old", 0), "*.zip",
         K::Archive},
        {"no kind", Patterns("*.7pl", "*.zip", "*.inf", "old", 0), "old", K::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ListedKindAfterDoubleClick(c.pattern, c.settings), c.kind);
    }
}

// The pool takes a pass whole only where each old file is deleted and each young one left.
TEST(ListedFileRule, GivesThePoolOnlyPassesThatDeleteOldFilesAndLeaveTheRest) {
    const struct {
        const char* what;
        Settings settings;
        std::string pattern;
        bool pooled;
        K kind;
    } cases[] = {
        {"decoded parts", Patterns("*.7pl", "*.zip", "*.inf", "old", 0), "old", true,
         K::DecodedPart},
        {"undecoded parts", Patterns("*.7pl", "*.zip", "*.inf", "old", 0), "*.7pl", true,
         K::UndecodedPart},
        {"info files by age", Patterns("*.7pl", "*.zip", "*.inf", "old", 0), "*.inf", true,
         K::InfoFile},
        {"info conversion", Patterns("*.7pl", "*.zip", "*.inf", "old", 1), "*.inf", false, K::None},
        {"archives", Patterns("*.7pl", "*.zip", "*.inf", "old", 0), "*.zip", false, K::None},
        {"split equals old", Patterns("old", "*.zip", "*.inf", "old", 0), "old", true,
         K::DecodedPart},
        {"old equals archive: a young one is moved",
         Patterns("*.7pl", "*.zip", "*.inf", "*.zip", 0), "*.zip", false, K::None},
        {"split equals info, converting: a young one is converted",
         Patterns("*.inf", "*.zip", "*.inf", "old", 1), "*.inf", false, K::None},
        {"no kind", Patterns("*.7pl", "*.zip", "*.inf", "old", 0), "*.txt", false, K::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        K kind = K::None;
        EXPECT_EQ(PassOnlyDeletesOldFiles(c.pattern, c.settings, &kind), c.pooled);
        EXPECT_EQ(kind, c.kind);
    }
}

}  // namespace
}  // namespace tarvex
