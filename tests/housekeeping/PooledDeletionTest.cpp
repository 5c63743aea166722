// SPDX-License-Identifier: GPL-3.0-or-later
// The deletion pass on a pool of threads against the serial walk, on the same folder.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "support/TempDir.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

// A pass over a folder of a few thousand parts with random ages, some of them taken by the
// terminal between the scan and the pass, with the pool the deletion takes.
struct PassResult {
    Names survivors;
    std::int64_t deleted = 0;
    int lastIndex = 0;
    int selected = 0;
    std::string errors;
};

PassResult RunPass(const DeletionPool& pool, std::uint32_t seed) {
    Terminal t;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> age(0, 200);
    Names names;
    for (int i = 0; i < 3000; ++i) {
        const std::string name = "part" + std::to_string(i) + (i % 3 == 0 ? ".7pl" : ".p01");
        t.Put(t.Decode(name), "x", age(random));
        names.push_back(name);
    }
    std::ostringstream errors;
    FileActions actions(t.settings, t.clock, errors);
    t.hk.SetActions(actions);
    t.hk.deletionPool = pool;
    t.ScanFor(t.settings.SplitPattern, "90", &Housekeeping::ScanUndecodedFiles);
    // The terminal takes every seventh part meanwhile: no failure, no deletion counted.
    for (std::size_t i = 0; i < names.size(); i += 7) std::filesystem::remove(t.Decode(names[i]));
    t.RunPass();
    return {VisibleEntries(t.settings.DecodePath), t.hk.DeletedUndecoded, t.hk.LastIndex,
            t.hk.SSFile1.SelectedIndex(), errors.str()};
}

TEST(PooledDeletion, DeletesExactlyWhatTheSerialWalkDeletes) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const PassResult serial = RunPass({1, 0}, seed);
        for (const int threads : {2, 4}) {
            SCOPED_TRACE(threads);
            const PassResult pooled = RunPass({threads, 0}, seed);
            EXPECT_EQ(pooled.survivors, serial.survivors);
            EXPECT_EQ(pooled.deleted, serial.deleted);
            EXPECT_EQ(pooled.lastIndex, serial.lastIndex);
            EXPECT_EQ(pooled.selected, serial.selected);
            EXPECT_EQ(pooled.errors, serial.errors);
        }
        // The folder held old and young parts, and the pass took the old ones.
        EXPECT_GT(serial.deleted, 1000);
        EXPECT_GT(serial.survivors.size(), 500u);
        EXPECT_EQ(serial.errors, "");
    }
}

// The mover and the conversion keep the serial walk even where their pattern is a deletion's.
TEST(PooledDeletion, APatternTheMoverSharesKeepsTheSerialWalk) {
    Terminal t;
    t.settings.ArchPattern = t.settings.SplitPattern;
    t.hk.deletionPool = {4, 0};
    t.Put(t.Decode("old.7pl"), "x", 120);
    t.Put(t.Decode("young.7pl"), "x", 1);
    t.Pass(t.settings.SplitPattern, "90", &Housekeeping::ScanUndecodedFiles);
    // The old part is deleted, the young one (the last entry) then takes the mover's turn.
    EXPECT_EQ(t.hk.DeletedUndecoded, 1);
    EXPECT_EQ(VisibleEntries(t.settings.DecodePath), Names{});
    EXPECT_EQ(VisibleEntries(t.settings.MovedPath), Names{"young.7pl"});
}

}  // namespace
}  // namespace tarvex::test
