// SPDX-License-Identifier: GPL-3.0-or-later
// The real program killed with SIGKILL at many points of a hidden start-up run — while it
// moves archives, deletes old parts, converts information files and writes messages — and a
// settings save killed part of the way through. After every kill:
// - every archive exists whole (the same bytes) in 7decode, claimed in a hidden claim folder of
//   7decode (".tarvex-claim-PID-N/NAME"), or in the archive folder, and a file of the same name
//   that was there before is whole, old or new;
// - no half file lies under a final name: every visible file of the archive and mail folders is
//   a whole archive or a whole message; hidden temporaries (".NAME.tarvex-...") are allowed as
//   leftovers and counted;
// - a report that exists says only what happened; an information file is gone only when its
//   message is there; parts younger than their limit are all there;
// - Tarvex.ini holds its old or its new text.
// A run now and then is let finish after the kill, to show that the leftovers do not stand in
// the way of the next run: it puts the claims back, finishes their work and removes the dead
// run's temporaries.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramRun.h"
#include "support/SettingsFile.h"
#include "support/Snapshot.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

using namespace std::chrono_literals;
using Names = std::vector<std::string>;
using Clock = std::chrono::steady_clock;
using Child = ProgramRun;

// Kill rounds side by side: most of a round is spent starting the program and waiting for it.
constexpr int kWorkers = 6;

std::uint32_t Seed() {
    const char* seed = std::getenv("TARVEX_CRASH_SEED");
    return seed ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 20260522u;
}

// The random numbers of round `round`, from the seed and the round alone, whichever worker
// runs it: TARVEX_CRASH_SEED=S makes the same terminals and kill times again.
std::mt19937 RoundRandom(int round) {
    std::seed_seq seed{Seed(), static_cast<std::uint32_t>(round)};
    return std::mt19937(seed);
}

// Runs round(0) to round(count - 1) on kWorkers threads side by side. A round's failures are
// told when it ends, each whole with its trace; after a failing round no new one starts.
void RoundsOnWorkers(int count, const std::function<void(int)>& round) {
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&] {
            for (int i = next++; i < count && !failed; i = next++) {
                ::testing::TestPartResultArray results;
                {
                    const ::testing::ScopedFakeTestPartResultReporter capture(
                        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                        &results);
                    round(i);
                }
                for (int r = 0; r < results.size(); ++r) {
                    const ::testing::TestPartResult& result = results.GetTestPartResult(r);
                    if (!result.failed()) continue;
                    failed = true;
                    ADD_FAILURE_AT(result.file_name() ? result.file_name() : "(unknown)",
                                   result.line_number())
                        << result.message();
                }
            }
        });
    for (std::thread& worker : workers) worker.join();
}

// ---- The program killed during its start-up run ----------------------------------------------

enum class Variant { Moves, Deletions, Information };

const char* VariantName(Variant v) {
    switch (v) {
        case Variant::Moves:
            return "moves";
        case Variant::Deletions:
            return "deletions";
        case Variant::Information:
            return "information";
    }
    return "";
}

// What the crash loop found, for the record.
struct Figures {
    int runs = 0;
    int killedRunning = 0;
    int endedBeforeTheKill = 0;
    int partlyMoved = 0;       // runs killed with some archives moved and some not
    int copiedNotRemoved = 0;  // archives found whole in both folders
    int hiddenInArchive = 0;   // temporary copies of archives
    int hiddenInMail = 0;      // temporary messages
    int claimsLeft = 0;        // claim folders in 7decode
    int messagesSeen = 0;
    int finishedAfterKill = 0;

    Figures& operator+=(const Figures& o) {
        runs += o.runs;
        killedRunning += o.killedRunning;
        endedBeforeTheKill += o.endedBeforeTheKill;
        partlyMoved += o.partlyMoved;
        copiedNotRemoved += o.copiedNotRemoved;
        hiddenInArchive += o.hiddenInArchive;
        hiddenInMail += o.hiddenInMail;
        claimsLeft += o.claimsLeft;
        messagesSeen += o.messagesSeen;
        finishedAfterKill += o.finishedAfterKill;
        return *this;
    }
};

// A terminal directory with many archives of varied sizes (one of several megabytes, one
// empty, one with an older namesake in the archive folder), old and young parts in 7decode and
// 7plusold, and an information file; settings for one of the variants, run mode 0.
class CrashTerminal {
public:
    CrashTerminal(Variant variant, std::mt19937& random) : variant_(variant) {
        std::filesystem::create_symlink(TarvexProgram(), dir / "tarvex");
        for (const char* folder : {"7decode", "7plusold", "mail/receive", "archive"})
            MakeFolder(dir / folder);
        std::uniform_int_distribution<int> size(0, 64 * 1024);
        std::uniform_int_distribution<int> byte(0, 255);
        const char* extensions[] = {".zip", ".arj", ".exe"};
        for (int i = 0; i < 30; ++i) {
            const std::string name = "arc" + std::to_string(i) + extensions[i % 3];
            const int length = i == 0 ? 0 : i == 1 ? 3 * 1024 * 1024 : size(random);
            std::string bytes(static_cast<std::size_t>(length), '\0');
            for (char& c : bytes) c = static_cast<char>(byte(random));
            archives_[name] = bytes;
            WriteFile(dir / ("7decode/" + name), bytes);
        }
        namesake_ = "arc7" + std::string(extensions[7 % 3]);
        WriteFile(dir / ("archive/" + namesake_), kOldVersion);
        for (int i = 0; i < 10; ++i) {
            Put("7decode/old" + std::to_string(i) + ".7pl", 200);
            Put("7decode/young" + std::to_string(i) + ".p01", 1);
            Put("7plusold/old" + std::to_string(i) + ".7pl", 10);
            Put("7plusold/young" + std::to_string(i) + ".p02", 0);
        }
        info_ = "info line one\r\n  info line two\r\nlast line\r\n";
        Put("7decode/news.inf", 30, info_);
        settings_ = SettingsText();
        WriteFile(dir / "Tarvex.ini", settings_);
    }

    std::string Program() const { return dir / "tarvex"; }

    // Checks everything that must hold after a kill (or a full run, `finished`).
    void Check(Figures& figures, bool finished) const {
        const Names moved = FolderEntries(dir / "archive");
        // What the claim folders of 7decode hold, by name; nothing else hidden is allowed there.
        std::map<std::string, std::string> claimed;
        for (const std::string& entry : FolderEntries(dir / "7decode")) {
            if (!entry.starts_with(".")) continue;
            if (!entry.starts_with(".tarvex-claim-") || finished) {
                ADD_FAILURE() << "a leftover in 7decode: " << entry;
                continue;
            }
            ++figures.claimsLeft;
            if (const std::size_t equals = entry.find('='); equals != std::string::npos) {
                claimed[entry.substr(equals + 1)] = Describe(dir / ("7decode/" + entry));
                continue;  // a claim on a full disk: ".tarvex-claim-PID-N=NAME"
            }
            for (const std::string& name : FolderEntries(dir / ("7decode/" + entry))) {
                EXPECT_EQ(claimed.count(name), 0u) << "claimed twice: " << name;
                claimed[name] = Describe(dir / ("7decode/" + entry + "/" + name));
            }
        }
        const auto inDecodeOrClaimed = [&](const std::string& name) {
            const auto claim = claimed.find(name);
            return claim != claimed.end() ? claim->second : Describe(dir / ("7decode/" + name));
        };
        int inArchive = 0, inDecode = 0;
        for (const auto& [name, bytes] : archives_) {
            SCOPED_TRACE(name);
            const std::string source = inDecodeOrClaimed(name);
            const std::string target = Describe(dir / ("archive/" + name));
            const bool sourceWhole = source == bytes, targetWhole = target == bytes;
            EXPECT_TRUE(sourceWhole || targetWhole) << "the archive is lost";
            EXPECT_TRUE(sourceWhole || source == "<missing>") << "the original was changed";
            EXPECT_TRUE(targetWhole || target == "<missing>" ||
                        (name == namesake_ && target == kOldVersion))
                << "a half copy under the archive's name: " << target.size() << " bytes";
            if (finished && variant_ != Variant::Deletions) {
                EXPECT_TRUE(targetWhole && source == "<missing>") << "a finished run moves it";
            }
            inArchive += targetWhole ? 1 : 0;
            inDecode += sourceWhole ? 1 : 0;
            figures.copiedNotRemoved += sourceWhole && targetWhole ? 1 : 0;
        }
        if (inArchive > 0 && inDecode > 0) ++figures.partlyMoved;
        for (const std::string& name : moved) {
            if (name.starts_with(".")) {
                ++figures.hiddenInArchive;
                EXPECT_FALSE(finished) << "a dead run's temporary stays: " << name;
                EXPECT_NE(name.find(".tarvex-"), std::string::npos) << name;
            } else {
                EXPECT_EQ(archives_.count(name), 1u) << "a file that is no archive: " << name;
            }
        }

        CheckParts("7decode", "old", ".7pl", "young", ".p01");
        CheckParts("7plusold", "old", ".7pl", "young", ".p02");
        const Names messages = CheckMessages(figures, finished);
        // Converted, it goes only after its message; otherwise it is 30 days old and may be
        // aged out.
        const std::string info = inDecodeOrClaimed("news.inf");
        EXPECT_TRUE(info == info_ ||
                    (info == "<missing>" && (infoMessageSeen_ || variant_ != Variant::Information)))
            << "the information file went without its message";
        EXPECT_EQ(Describe(dir / "Tarvex.ini"), settings_);
        if (finished) {
            EXPECT_FALSE(messages.empty());
            if (variant_ == Variant::Information) {
                EXPECT_EQ(info, "<missing>");
            }
        }
    }

private:
    static constexpr const char* kOldVersion = "the archive as it was moved last month";

    void Put(const std::string& name, int daysAgo, std::string bytes = "") {
        if (bytes.empty()) bytes = "7plus part " + name + "\r\n";
        parts_[name] = bytes;
        WriteFile(dir / name, bytes);
        const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        localtime_r(&now, &local);
        const LocalDateTime noon{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 12, 0, 0};
        SetLastWrite(dir / name, AddSeconds(noon, -86400LL * daysAgo));
    }

    std::string SettingsText() const {
        const bool moves = variant_ != Variant::Deletions;
        const bool info = variant_ == Variant::Information;
        return SettingsFileText({{"YourCall", "dl1abc"},
                                 {"RunMode", "0"},
                                 {"MovedPath", dir / "archive"},
                                 {"Info2Message", info ? "1" : "0"},
                                 {"KillInfo", "1"},
                                 {"KillUnDecoded", "1"},
                                 {"KillDecoded", "1"},
                                 {"MoveArchives", moves ? "1" : "0"}});
    }

    // Young parts are all there; old ones are whole or gone, and a deletion report, when
    // there, counts exactly the ones gone.
    void CheckParts(const std::string& folder, const char* oldStem, const char* oldExt,
                    const char* youngStem, const char* youngExt) const {
        int gone = 0;
        for (int i = 0; i < 10; ++i) {
            const std::string old = folder + "/" + oldStem + std::to_string(i) + oldExt;
            const std::string young = folder + "/" + youngStem + std::to_string(i) + youngExt;
            EXPECT_EQ(Describe(dir / young), parts_.at(young));
            const std::string left = Describe(dir / old);
            EXPECT_TRUE(left == parts_.at(old) || left == "<missing>") << old;
            gone += left == "<missing>" ? 1 : 0;
        }
        goneParts_[folder] = gone;
    }

    // Every message is whole; a report says only what happened. Returns the messages' names.
    Names CheckMessages(Figures& figures, bool finished) const {
        Names visible;
        infoMessageSeen_ = false;
        for (const std::string& name : FolderEntries(dir / "mail/receive")) {
            if (name.starts_with(".")) {
                ++figures.hiddenInMail;
                EXPECT_FALSE(finished) << "a dead run's temporary stays: " << name;
                EXPECT_NE(name.find(".tarvex-"), std::string::npos) << name;
                continue;
            }
            visible.push_back(name);
            ++figures.messagesSeen;
            SCOPED_TRACE("message " + name);
            const std::string text = Describe(dir / ("mail/receive/" + name));
            const std::string header = "N\r\nDL1ABC\r\nSYSTEM\r\n\r\n";
            const std::size_t titleEnd = text.find("\r\n", header.size());
            if (!text.ends_with("\r\n") || !text.starts_with(header) || titleEnd == text.npos) {
                ADD_FAILURE() << "half message: [" << text << "]";
                continue;
            }
            const std::string title = text.substr(header.size(), titleEnd - header.size());
            if (title == "Text of 7Plus Info file") {
                EXPECT_TRUE(text.ends_with("\r\nInfoFile:    news.inf\r\n\r\n" + info_)) << text;
                infoMessageSeen_ = true;
                continue;
            }
            // The two reports end with their closing block, the signature naming TARVEX.EXE.
            const std::size_t lastLine = text.rfind("\r\n", text.size() - 3);
            EXPECT_NE(text.find("TARVEX.EXE", lastLine), std::string::npos) << text;
            EXPECT_NE(text.find("\r\n\r\n\r\n Message Sended the "), std::string::npos) << text;
            if (title == "TARVEX Archives Mover Report") {
                // Written after the moves: every archive it names is moved, whole, with its
                // size; nothing failed here, so it names none as not moved.
                int named = 0;
                for (const auto& [archive, bytes] : archives_) {
                    if (text.find("\r\n " + archive + "  ") == std::string::npos) continue;
                    ++named;
                    EXPECT_NE(text.find("\r\n " + archive +
                                        "  Size: " + std::to_string(bytes.size()) + "\r\n"),
                              std::string::npos)
                        << archive;
                    EXPECT_EQ(Describe(dir / ("archive/" + archive)), bytes) << archive;
                    EXPECT_EQ(Describe(dir / ("7decode/" + archive)), "<missing>") << archive;
                }
                EXPECT_GT(named, 0) << text;
                EXPECT_EQ(text.find("not moved"), std::string::npos) << text;
            } else if (title == "TARVEX Files Killer Report") {
                const int infoGone = Describe(dir / "7decode/news.inf") == "<missing>" ? 1 : 0;
                EXPECT_NE(text.find(" I have deleted " + std::to_string(infoGone) +
                                    " 7plus Info Files in Dir: \r\n"),
                          std::string::npos)
                    << text;
                EXPECT_NE(text.find(" I have deleted " + std::to_string(goneParts_.at("7plusold")) +
                                    " Old 7plus Files in Dir: \r\n"),
                          std::string::npos)
                    << text;
                EXPECT_NE(text.find(" I have deleted " + std::to_string(goneParts_.at("7decode")) +
                                    " Undecoded 7plus Files in Dir: \r\n"),
                          std::string::npos)
                    << text;
            } else {
                ADD_FAILURE() << "unknown message: " << text;
            }
        }
        return visible;
    }

    TempDir dir;
    Variant variant_;
    std::map<std::string, std::string> archives_;
    std::map<std::string, std::string> parts_;
    std::string namesake_;
    std::string info_;
    std::string settings_;
    mutable std::map<std::string, int> goneParts_;
    mutable bool infoMessageSeen_ = false;
};

TEST(CrashLoop, TheProgramKilledAtAnyPointLosesNothingAndLeavesNoHalfFile) {
    if (::access(TarvexProgram().c_str(), X_OK) != 0)
        GTEST_SKIP() << "the program " << TarvexProgram() << " is not built";
    std::mutex lock;  // guards figures and lengths
    Figures figures;
    const auto add = [&](const Figures& round) {
        const std::lock_guard<std::mutex> hold(lock);
        figures += round;
    };
    constexpr Variant kVariants[] = {Variant::Moves, Variant::Deletions, Variant::Information};

    // How long an undisturbed run of each variant takes, so that the kills spread over all of
    // it (a run of the information variant also waits for the next second before its second
    // message, so its length varies): the middle one of three runs, made side by side as the
    // kill rounds are.
    std::map<Variant, std::vector<Clock::duration>> lengths;
    RoundsOnWorkers(9, [&](int i) {
        const Variant v = kVariants[i % 3];
        std::mt19937 random = RoundRandom(-1 - i);
        CrashTerminal terminal(v, random);
        const auto start = Clock::now();
        Child run({terminal.Program()});
        ASSERT_EQ(run.Finish(30s), 0) << VariantName(v);
        const Clock::duration length = Clock::now() - start;
        Figures round;
        terminal.Check(round, true);
        add(round);
        const std::lock_guard<std::mutex> hold(lock);
        lengths[v].push_back(length);
    });
    if (::testing::Test::HasFailure()) return;
    std::map<Variant, std::chrono::microseconds> length;
    for (auto& [v, measured] : lengths) {
        std::sort(measured.begin(), measured.end());
        length[v] = std::chrono::duration_cast<std::chrono::microseconds>(measured[1]);
    }

    constexpr int kRuns = 240;
    RoundsOnWorkers(kRuns, [&](int i) {
        const Variant variant = kVariants[i % 3];
        std::mt19937 random = RoundRandom(i);
        const std::chrono::microseconds delay(
            std::uniform_int_distribution<long long>(0, length.at(variant).count())(random));
        SCOPED_TRACE("run " + std::to_string(i) + " of seed " + std::to_string(Seed()) + ", " +
                     VariantName(variant) + ", killed after " + std::to_string(delay.count()) +
                     " us");
        CrashTerminal terminal(variant, random);
        Figures round;
        {
            Child run({terminal.Program()});
            std::this_thread::sleep_for(delay);
            if (run.Kill()) {
                ++round.killedRunning;
            } else {
                ++round.endedBeforeTheKill;
                EXPECT_TRUE(run.EndedWell()) << "a run that was not killed must end well";
            }
        }
        ++round.runs;
        terminal.Check(round, false);
        if (i % 12 == 11) {
            // The next run finishes what the killed one left, leftovers and all.
            Child next({terminal.Program()});
            EXPECT_EQ(next.Finish(30s), 0);
            terminal.Check(round, true);
            ++round.finishedAfterKill;
        }
        add(round);
    });

    std::printf(
        "crash loop: %d runs (%d killed while running, %d had ended), %d killed part-way "
        "through the moves, %d archives found copied but not yet removed, hidden "
        "leftovers: %d in the archive folder, %d in the mail folder, %d claims in 7decode; "
        "%d messages checked, %d runs finished after a kill\n",
        figures.runs, figures.killedRunning, figures.endedBeforeTheKill, figures.partlyMoved,
        figures.copiedNotRemoved, figures.hiddenInArchive, figures.hiddenInMail, figures.claimsLeft,
        figures.messagesSeen, figures.finishedAfterKill);
    ::testing::Test::RecordProperty("runs", figures.runs);
    ::testing::Test::RecordProperty("killed_running", figures.killedRunning);
    ::testing::Test::RecordProperty("hidden_leftovers",
                                    figures.hiddenInArchive + figures.hiddenInMail);
    if (::testing::Test::HasFailure()) return;
    // The loop shows something only when its kills fall inside the runs, during the moves too.
    EXPECT_EQ(figures.runs, kRuns);
    // About five in six land so here, one in two under the sanitizers, whose starts are slow
    // beside the runs' own work.
    EXPECT_GE(figures.killedRunning, kRuns / 4) << "too few kills landed while the program ran";
    EXPECT_GT(figures.partlyMoved, 0) << "no kill landed part-way through the moves";
    EXPECT_EQ(figures.finishedAfterKill, kRuns / 12);
}

// ---- The deletion pool killed part of the way through --------------------------------------

// A folder of many old parts, which the deletion pass hands to its threads, killed at moments
// spread over the pass: only whole deletions of old parts, no young part touched, nothing left
// behind; the next run deletes the rest and reports it.
TEST(CrashLoop, APooledDeletionKilledAtAnyPointDeletesOnlyOldPartsWhole) {
    if (::access(TarvexProgram().c_str(), X_OK) != 0)
        GTEST_SKIP() << "the program " << TarvexProgram() << " is not built";
    constexpr int kOld = 6000, kYoung = 600;
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    const LocalDateTime noon{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 12, 0, 0};
    const auto make = [&](const TempDir& dir) {
        std::filesystem::create_symlink(TarvexProgram(), dir / "tarvex");
        for (const char* folder : {"7decode", "7plusold", "mail/receive"}) MakeFolder(dir / folder);
        for (int i = 0; i < kOld + kYoung; ++i) {
            const bool old = i % 11 != 0 || i / 11 >= kYoung;
            const std::string name = dir / ("7decode/" + std::string(old ? "old" : "young") +
                                            std::to_string(i) + ".7pl");
            WriteFile(name, "7plus part " + std::to_string(i) + "\r\n");
            SetLastWrite(name, AddSeconds(noon, -86400LL * (old ? 120 : 2)));
        }
        WriteFile(
            dir / "Tarvex.ini",
            SettingsFileText({{"YourCall", "dl1abc"}, {"RunMode", "0"}, {"KillUnDecoded", "1"}}));
    };
    const auto check = [&](const TempDir& dir, bool finished) {
        int young = 0, old = 0;
        for (const std::string& name : FolderEntries(dir / "7decode")) {
            ASSERT_FALSE(name.starts_with(".")) << "a leftover: " << name;
            const std::string number = name.substr(name.find_first_of("0123456789"));
            EXPECT_EQ(ReadFile(dir / ("7decode/" + name)),
                      "7plus part " + number.substr(0, number.find('.')) + "\r\n");
            ++(name.starts_with("young") ? young : old);
        }
        EXPECT_EQ(young, kYoung) << "a young part was deleted";
        if (finished) {
            EXPECT_EQ(old, 0);
        }
        // A report killed while it was written leaves its temporary to the next run.
        if (!finished) return;
        for (const std::string& name : FolderEntries(dir / "mail/receive"))
            ASSERT_FALSE(name.starts_with(".")) << "a leftover message: " << name;
    };

    // How long an undisturbed pass takes, to spread the kills over it.
    Clock::duration length{};
    {
        TempDir dir;
        make(dir);
        const auto start = Clock::now();
        Child run({dir / "tarvex"});
        ASSERT_EQ(run.Finish(60s), 0);
        length = Clock::now() - start;
        check(dir, true);
    }
    const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(length).count();
    constexpr int kRounds = 8;
    std::atomic<int> killedRunning{0}, partWay{0};
    RoundsOnWorkers(kRounds, [&](int round) {
        std::mt19937 random = RoundRandom(round);
        const std::chrono::microseconds delay(
            std::uniform_int_distribution<long long>(longest / 10, longest)(random));
        SCOPED_TRACE("round " + std::to_string(round) + " of seed " + std::to_string(Seed()) +
                     ", killed after " + std::to_string(delay.count()) + " us");
        TempDir dir;
        make(dir);
        {
            Child run({dir / "tarvex"});
            std::this_thread::sleep_for(delay);
            killedRunning += run.Kill() ? 1 : 0;
        }
        check(dir, false);
        const Names left = FolderEntries(dir / "7decode");
        const auto oldLeft = std::count_if(
            left.begin(), left.end(), [](const std::string& n) { return n.starts_with("old"); });
        partWay += oldLeft > 0 && oldLeft < kOld ? 1 : 0;
        Child next({dir / "tarvex"});
        ASSERT_EQ(next.Finish(60s), 0);
        check(dir, true);
    });
    std::printf(
        "pooled deletion crash loop: %d rounds, %d killed while running, %d part-way through "
        "the deletions\n",
        kRounds, killedRunning.load(), partWay.load());
    if (!::testing::Test::HasFailure()) {
        EXPECT_GT(killedRunning, 0) << "no kill landed while the program ran";
    }
}

// ---- A settings save killed part of the way through --------------------------------------------

std::string SavedText(const char* record) {
    TempDir scratch;
    Child save({SETTINGS_SAVER, scratch.path(), record});
    EXPECT_EQ(save.Finish(30s), 0);
    return ReadFile(scratch / "Tarvex.ini");
}

TEST(CrashLoop, ASettingsSaveKilledPartWayLeavesTheOldOrTheNewFile) {
    const std::string a = SavedText("A");
    // How long a start and one save take, so that the kills spread from before the first save
    // over the next few.
    const auto start = Clock::now();
    const std::string b = SavedText("B");
    const auto oneSave =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    ASSERT_NE(a, b);
    std::atomic<int> hidden{0}, asA{0}, asB{0};
    constexpr int kRuns = 200;
    RoundsOnWorkers(kRuns, [&](int i) {
        std::mt19937 random = RoundRandom(i);
        const std::chrono::microseconds delay(
            std::uniform_int_distribution<long long>(0, 4 * oneSave.count())(random));
        SCOPED_TRACE("run " + std::to_string(i) + " of seed " + std::to_string(Seed()) +
                     ", killed after " + std::to_string(delay.count()) + " us");
        TempDir dir;
        WriteFile(dir / "Tarvex.ini", a);
        {
            Child saver({SETTINGS_SAVER, dir.path(), "loop"});
            std::this_thread::sleep_for(delay);
            EXPECT_TRUE(saver.Kill()) << "the saver never ends by itself";
        }
        const std::string now = ReadFile(dir / "Tarvex.ini");
        EXPECT_TRUE(now == a || now == b) << "neither the old nor the new settings:\n" << now;
        asA += now == a ? 1 : 0;
        asB += now == b ? 1 : 0;
        for (const std::string& name : FolderEntries(dir.path())) {
            if (name == "Tarvex.ini") continue;
            EXPECT_TRUE(name.starts_with(".Tarvex.ini.tarvex-")) << name;
            ++hidden;
        }
    });
    std::printf(
        "settings crash loop: %d runs, left as the old text %d, as the new text %d, "
        "%d hidden leftovers\n",
        kRuns, asA.load(), asB.load(), hidden.load());
    if (::testing::Test::HasFailure()) return;
    // Kills before the first save and after it: both ends of a save are seen.
    EXPECT_GT(asA, 0) << "no kill landed before the first save ended";
    EXPECT_GT(asB, 0) << "no kill landed after a save";
}

}  // namespace
}  // namespace tarvex::test
