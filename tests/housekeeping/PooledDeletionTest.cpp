// SPDX-License-Identifier: GPL-3.0-or-later
// The deletion pass on a pool of threads against the serial walk, on the same folder.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "housekeeping/PooledDeletion.h"
#include "support/TempDir.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

// What a pass did.
struct PassResult {
    Names survivors;
    std::int64_t deleted = 0;  // what the pass added to its counter
    int lastIndex = 0;
    int selected = 0;
    std::string errors;
};

// A folder of parts with random ages, made once per seed and just larger than the list from
// which the deletion pass takes its pool, and the passes over it; each pass finds it as the
// first did (writing thousands of files is what costs, under Wine most of all).
class PartsFolder {
public:
    explicit PartsFolder(std::uint32_t seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> age(0, 200);
        const int count = DefaultDeletionPool(t_.fileSystem).minimumEntries + 400;
        for (int i = 0; i < count; ++i) {
            names_.push_back("part" + std::to_string(i) + (i % 3 == 0 ? ".7pl" : ".p01"));
            ages_.push_back(age(random));
        }
        Restock();
    }

    // A pass with `pool`, its counter starting at `counted`, while the terminal takes every
    // seventh part between the scan and the pass: no failure, no deletion counted.
    PassResult RunPass(const DeletionPool& pool, std::int64_t counted) {
        std::ostringstream errors;
        FileActions actions(t_.settings, t_.clock, t_.fileSystem, errors);
        t_.hk.SetActions(actions);
        t_.hk.deletionPool = pool;
        t_.ScanFor(t_.settings.SplitPattern, "90", &Housekeeping::ScanUndecodedFiles);
        for (std::size_t i = 0; i < names_.size(); i += 7)
            std::filesystem::remove(t_.Decode(names_[i]));
        t_.hk.DeletedUndecoded = counted;
        t_.RunPass();
        PassResult result{VisibleEntries(t_.settings.DecodePath), t_.hk.DeletedUndecoded - counted,
                          t_.hk.LastIndex, t_.hk.SSFile1.SelectedIndex(), errors.str()};
        t_.hk.SetActions(t_.fileActions);
        Restock(result.survivors);
        return result;
    }

private:
    // Writes again every part that is not among `there`.
    void Restock(const Names& there = {}) {
        const std::set<std::string> left(there.begin(), there.end());
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (!left.count(names_[i])) t_.Put(t_.Decode(names_[i]), "x", ages_[i]);
    }

    Terminal t_;
    Names names_;
    std::vector<int> ages_;
};

// Rows of pools against the serial walk; a pool also adds to what its counter held (a pass
// whose pattern another pass shares counts on).
TEST(PooledDeletion, DeletesExactlyWhatTheSerialWalkDeletes) {
    const int minimum = DefaultDeletionPool(SystemFiles()).minimumEntries;
    const struct {
        int threads;
        std::int64_t counted;
    } kPools[] = {{2, 0}, {4, 0}, {4, 5}};
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        PartsFolder folder(seed);
        const PassResult serial = folder.RunPass({1, minimum}, 0);
        for (const auto& pool : kPools) {
            SCOPED_TRACE(testing::Message()
                         << pool.threads << " threads, " << pool.counted << " counted before");
            const PassResult pooled = folder.RunPass({pool.threads, minimum}, pool.counted);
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

// The system's file system, counting the stat and unlink calls that reach it, and refusing the
// deletion of one name: from whichever thread they come.
class CountingFiles final : private OwnSystemFiles, public FileSystemWrapper {
public:
    explicit CountingFiles(std::string refused)
        : FileSystemWrapper(system), refused_(std::move(refused)) {}

    std::optional<FileTime> LastWriteTimeIn(const FolderHandle& folder,
                                            const std::string& name) const override {
        ++stats;
        return FileSystemWrapper::LastWriteTimeIn(folder, name);
    }
    FileStatus DeleteIn(const FolderHandle& folder, const std::string& name) const override {
        ++unlinks;
        if (name == refused_) return FileStatus::PosixError(JoinPath(folder.path(), name), EACCES);
        return FileSystemWrapper::DeleteIn(folder, name);
    }

    mutable std::atomic<int> stats{0};
    mutable std::atomic<int> unlinks{0};

private:
    std::string refused_;
};

// The pool works through the file system it is handed, on every thread: every stat and every
// unlink of the threads reaches it, and what it refuses comes back as the failure of its entry.
TEST(PooledDeletion, GoesThroughTheFileSystemItIsHanded) {
    Terminal t;
    const int count = 600;  // three batches of a thread, a few files under Wine
    for (int i = 0; i < count; ++i)
        t.Put(t.Decode("part" + std::to_string(i) + ".7pl"), "x", i % 2 == 0 ? 100 : 10);
    const CountingFiles files("part42.7pl");
    FileList list(files);
    list.Show(t.settings.DecodePath, "*.7pl");
    ASSERT_EQ(list.Count(), count);
    const FolderHandle folder(files, t.settings.DecodePath, list.ListedFolder());
    const AgeLimit ages(t.clock, 90);

    const PooledDeletions done = DeleteOldEntries(list, folder, ages, 4);

    EXPECT_EQ(files.stats, count);
    EXPECT_EQ(files.unlinks, count / 2);
    EXPECT_EQ(done.deleted, count / 2 - 1);
    ASSERT_EQ(done.failures.size(), 1u);
    EXPECT_EQ(list.Entry(done.failures[0].first), "part42.7pl");
    EXPECT_EQ(done.failures[0].second.error(), EACCES);
    EXPECT_EQ(VisibleEntries(t.settings.DecodePath).size(),
              static_cast<std::size_t>(count / 2 + 1));
}

}  // namespace
}  // namespace tarvex::test
