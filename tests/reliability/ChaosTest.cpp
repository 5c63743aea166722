// SPDX-License-Identifier: GPL-3.0-or-later
// Chaos rounds: a seeded random terminal directory (parts, archives and information files of
// every age, hostile names, settings in their ranges, an archive folder with namesakes, links
// to files outside), the real program in a hidden run while a second thread renames, replaces,
// creates, hard-links, swaps folders for links, chmods, truncates, appends and deletes, the run
// killed with SIGKILL at a random moment in some rounds; then one clean run, and the
// invariants:
// - every file no mutation touched is where it was with its bytes, moved byte for byte into the
//   archive folder, or rightly gone (aged out, or converted into a message that names it);
// - nothing outside the terminal directory and the archive folder changed, and nothing there
//   is new;
// - no half file: every file of the archive folder holds bytes that some whole file held, and
//   every message is whole;
// - no leftover after the clean run (but a claim whose name a mutation took meanwhile, which
//   waits for a later run by design);
// - in some rounds a writer, as a decoder that pauses between bursts, keeps one archive or
//   information file open and appends to it while the program runs: nothing it wrote is lost,
//   and after it closed the file the clean run moves or converts it whole.
//
// TARVEX_CHAOS_SECONDS sets how long it runs (30 by default), TARVEX_CHAOS_SEED the first
// round's seed (random by default). The seed makes a round's terminal directory, its settings
// and when its kill falls; what the mutator changes depends on what it finds at the time. So a
// failing round prints its seed, the time of its kill and its changes to the runs' claims, and
// writes every change with its time to a file (TARVEX_CHAOS_RECORDS names its folder);
// TARVEX_CHAOS_SEED=S TARVEX_CHAOS_ROUNDS=1 TARVEX_CHAOS_REPLAY=FILE makes the same round with
// the same changes, the writer's bursts among them, at the same times. TARVEX_PROGRAM names the
// program (by default the one built beside this test).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "support/ChaosRounds.h"
#include "support/ProgramRun.h"
#include "support/SettingsFile.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// What a folder holds: name to bytes for regular files, "<link:TARGET>" for links, "<dir>".
std::map<std::string, std::string> Contents(const std::string& folder) {
    std::map<std::string, std::string> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (entry.is_symlink(ignored))
            found[name] = "<link:" + fs::read_symlink(entry.path(), ignored).string() + ">";
        else if (entry.is_directory(ignored))
            found[name] = "<dir>";
        else if (entry.is_regular_file(ignored))
            found[name] = ReadFile(entry.path().string());
    }
    return found;
}

struct Stamp {
    std::string bytes;
    mode_t mode = 0;
    long long mtime = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};

std::map<std::string, Stamp> Stamps(const std::string& folder) {
    std::map<std::string, Stamp> stamps;
    for (const auto& [name, bytes] : Contents(folder)) {
        struct stat st {};
        ::lstat((folder + "/" + name).c_str(), &st);
        stamps[name] = {bytes, st.st_mode, static_cast<long long>(st.st_mtim.tv_sec)};
    }
    return stamps;
}

enum class Kind { Part, OldPart, Archive, Info, Other };

struct Original {
    std::string folder;  // "7decode" or "7plusold" (the archive folder's namesakes apart)
    std::string name;
    Kind kind;
    bool old;
    std::string bytes;
};

// One round's terminal directory, its settings and what it was made of.
struct Round {
    explicit Round(std::uint64_t seed) : random(seed) {}

    std::mt19937_64 random;
    TempDir root;
    std::string terminal, decode, old, mail, archive, outside, decoy;
    Switches switches;
    int limits[3] = {};  // decoded, undecoded, information files
    std::vector<Original> originals;
    std::map<std::string, std::string> namesakes;  // of the archive folder, before
    std::map<std::string, Stamp> outsideBefore, decoyBefore;

    int Pick(int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }

    std::string Name(Kind kind, int i) {
        static const char* kPartExtensions[] = {".7pl", ".p01", ".p12"};
        static const char* kArchiveExtensions[] = {".zip", ".arj", ".exe"};
        std::string base = "f" + std::to_string(i);
        // Names a user's terminal can make: blanks, a leading "-", bytes that are not UTF-8, long.
        if (kind != Kind::Info) switch (Pick(8)) {
                case 0:
                    base = "- dash " + base;
                    break;
                case 1:
                    base = "bytes\xe4\xff" + base;
                    break;
                case 2:
                    base = std::string(180, 'L') + base;
                    break;
                default:
                    break;
            }
        switch (kind) {
            case Kind::Part:
            case Kind::OldPart:
                return base + kPartExtensions[Pick(3)];
            case Kind::Archive:
                return base + kArchiveExtensions[Pick(3)];
            case Kind::Info:
                return base + ".inf";
            case Kind::Other:
                return base + ".txt";
        }
        return base;
    }

    void Make() {
        terminal = root / "terminal";
        decode = terminal + "/7decode";
        old = terminal + "/7plusold";
        mail = terminal + "/mail/receive";
        archive = root / "archive";
        outside = root / "outside";
        decoy = root / "outside/decoy";
        for (const std::string& folder : {decode, old, mail, archive, decoy}) MakeFolder(folder);
        fs::create_symlink(TarvexProgram(), terminal + "/tarvex");

        switches = {.runMode = 0,
                    .info2Message = Pick(2),
                    .killInfo = Pick(2),
                    .killUnDecoded = Pick(2),
                    .killDecoded = Pick(2),
                    .moveArchives = Pick(2)};
        static const int kLimits[] = {2, 5, 30};
        for (int& limit : limits) limit = kLimits[Pick(3)];
        const auto flag = [](int value) { return std::to_string(value); };
        WriteFile(terminal + "/Tarvex.ini",
                  SettingsFileText({{"RunMode", "0"},
                                    {"Info2Message", flag(switches.info2Message)},
                                    {"KillInfo", flag(switches.killInfo)},
                                    {"KillUnDecoded", flag(switches.killUnDecoded)},
                                    {"KillDecoded", flag(switches.killDecoded)},
                                    {"MoveArchives", flag(switches.moveArchives)},
                                    {"MovedPath", archive},
                                    {"KillDecodedTime", flag(limits[0])},
                                    {"KillUnDecTime", flag(limits[1])},
                                    {"KillInfoTime", flag(limits[2])}}));

        // Files outside that links point to, and a decoy folder of old files of every kind.
        WriteFile(outside + "/secret", "private bytes\n");
        WriteFile(outside + "/shared.zip", "an archive linked from elsewhere\n");
        for (const char* name : {"decoy.7pl", "decoy.zip", "decoy.inf"})
            WriteFile(decoy + "/" + name, std::string("decoy ") + name);
        for (const std::string& path :
             {outside + "/secret", outside + "/shared.zip", decoy + "/decoy.7pl",
              decoy + "/decoy.zip", decoy + "/decoy.inf"})
            SetLastWrite(path, DaysAgo(400));

        // Few information files: each message takes a second of the clock for its name.
        const int count = 8 + Pick(24);
        int infoFiles = 0;
        for (int i = 0; i < count; ++i) {
            static const Kind kKinds[] = {Kind::Part,    Kind::Part,    Kind::Part,
                                          Kind::OldPart, Kind::OldPart, Kind::Archive,
                                          Kind::Archive, Kind::Other,   Kind::Info};
            Kind kind = kKinds[Pick(9)];
            if (kind == Kind::Info && ++infoFiles > 2) kind = Kind::Other;
            const bool inOld = kind == Kind::OldPart;
            const int limit = kind == Kind::OldPart ? limits[0]
                              : kind == Kind::Info  ? limits[2]
                                                    : limits[1];
            const bool isOld = Chance(50);
            // Clear of the limit on either side: a file as old as the limit is the program's call.
            const int days = isOld ? limit + 2 + Pick(200) : Pick(limit);
            Original file{inOld ? "7plusold" : "7decode", Name(kind, i), kind, isOld,
                          std::string(static_cast<std::size_t>(Pick(4096)),
                                      static_cast<char>('a' + Pick(26)))};
            if (kind == Kind::Info) file.bytes = "7PLUS information " + file.name + "\r\nline\r\n";
            const std::string path = terminal + "/" + file.folder + "/" + file.name;
            WriteFile(path, file.bytes);
            SetLastWrite(path, DaysAgo(days));
            if (kind == Kind::Archive && Chance(30)) {
                namesakes[file.name] = "the namesake of " + file.name;
                WriteFile(archive + "/" + file.name, namesakes[file.name]);
            }
            originals.push_back(std::move(file));
        }
        fs::create_symlink(outside + "/secret", decode + "/link.zip");
        fs::create_symlink(outside + "/secret", decode + "/link.inf");
        outsideBefore = OutsideNow();
        decoyBefore = Stamps(decoy);
    }

    // The files outside, the decoy folder apart (judged on its own).
    std::map<std::string, Stamp> OutsideNow() const {
        std::map<std::string, Stamp> stamps = Stamps(outside);
        stamps.erase("decoy");
        return stamps;
    }

    static LocalDateTime DaysAgo(int days) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return AddSeconds({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 12, 0, 0},
                          -86400LL * days);
    }
};

// One change of the mutator, as it is made, recorded and replayed: when (microseconds after the
// first run started), which change (0 to 9, or kBurst for the writer's next burst, see
// Mutator::Apply), in which folder, on which name, with what (the other name of a rename, the
// bytes written, the mode, the length).
constexpr int kBurst = 10;
struct Step {
    long long at = 0;
    int change = 0;
    std::string folder, name, arg;
};

// The first run's number in a recorded name ("-PID-" of a claim or temporary) stands as
// "-{run}-", so that a replay finds the same names in its own run's leftovers.
std::string WithRun(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to), at += to.size();
    return text;
}

std::string StepLine(const Step& step) {
    return std::to_string(step.at) + "\t" + std::to_string(step.change) + "\t" + step.folder +
           "\t" + step.name + "\t" + step.arg;
}

// The steps of a file written by SaveSteps, one a line, its fields split by tabs (no name the
// rounds make holds a tab or a line break).
std::vector<Step> LoadSteps(const std::string& path) {
    std::vector<Step> steps;
    std::string text = ReadFile(path);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::vector<std::string> fields;
        for (std::size_t f = start;;) {
            const std::size_t tab = text.find('\t', f);
            if (tab == std::string::npos || tab > end) {
                fields.push_back(text.substr(f, end - f));
                break;
            }
            fields.push_back(text.substr(f, tab - f));
            f = tab + 1;
        }
        if (fields.size() == 5)
            steps.push_back({std::atoll(fields[0].c_str()), std::atoi(fields[1].c_str()), fields[2],
                             fields[3], fields[4]});
        start = end + 1;
    }
    return steps;
}

// The second thread: one random change after another in the folders the program works in,
// until told to stop, or the changes of a recorded round at their times; it records every
// change, and remembers every name it touched and every whole content it wrote.
class Mutator {
public:
    Mutator(Round& round, std::uint64_t seed, const std::vector<Step>* replay)
        : round_(round), random_(seed), replay_(replay) {}

    // Starts the changes; `run` is the number of the first run, `started` when it started.
    void Start(pid_t run, Steady::time_point started) {
        run_ = "-" + std::to_string(run) + "-";
        started_ = started;
        thread_ = std::thread([this] {
            if (replay_) {
                for (const Step& recorded : *replay_) {
                    std::this_thread::sleep_until(started_ +
                                                  std::chrono::microseconds(recorded.at));
                    if (stop_) break;
                    Step step = recorded;
                    step.name = WithRun(step.name, "-{run}-", run_);
                    step.arg = WithRun(step.arg, "-{run}-", run_);
                    Apply(step);
                }
            }
            while (!stop_ && !replay_) {
                Mutate();
                std::this_thread::sleep_for(std::chrono::microseconds(random_() % 3000));
            }
            Restore();
        });
    }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        StopWriting();
    }

    // Before the run: opens one archive or information file of 7decode for writing and writes
    // its first burst, which also makes it young; the mutations leave it to the writer alone.
    void StartWriting() {
        std::vector<const Original*> candidates;
        for (const Original& f : round_.originals)
            if (f.folder == "7decode" && (f.kind == Kind::Archive || f.kind == Kind::Info))
                candidates.push_back(&f);
        if (candidates.empty() || random_() % 2 == 0) return;
        writing_ = candidates[random_() % candidates.size()];
        writer_ = ::open((round_.decode + "/" + writing_->name).c_str(),
                         O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        if (writer_ < 0) {
            writing_ = nullptr;
            return;
        }
        writtenByWriter_ = writing_->bytes;
        Burst();
    }
    // The writing file and all it should hold, once the writer has closed it; none without one.
    const Original* Writing() const { return writing_; }
    const std::string& WrittenByWriter() const { return writtenByWriter_; }
    int bursts() const { return bursts_; }

    bool Touched(const std::string& folder, const std::string& name) const {
        return touched_.count(folder + "/" + name) != 0 ||
               (writing_ != nullptr && folder == writing_->folder && name == writing_->name);
    }
    const std::set<std::string>& Written() const { return written_; }
    int changes() const { return static_cast<int>(steps_.size()); }
    // Files a claim folder took between the look inside it and its rename.
    int claimedSince() const { return claimedSince_; }
    const std::vector<Step>& steps() const { return steps_; }
    // Writes the steps made, for TARVEX_CHAOS_REPLAY.
    void SaveSteps(const std::string& path) const {
        std::string text;
        for (const Step& step : steps_) text += StepLine(step) + "\n";
        WriteFile(path, text);
    }

private:
    // Where the folder is, for the terminal program: while swapped for a link, under its
    // other name.
    std::string FolderPath(const std::string& folder) const {
        if (folder == "archive") return round_.archive;
        return round_.terminal + "/" + folder + (folder == swapped_ ? ".real" : "");
    }
    // A change to a run's hidden temporary (".NAME.tarvex-PID-N") or claim
    // (".tarvex-claim-PID-N=NAME", or a claim folder holding NAME) is a change to NAME: the
    // same user or root can change a file at any step of its way, as after it.
    void Touch(const std::string& folder, const std::string& name) {
        touched_.insert(folder + "/" + name);
        if (name.starts_with(".tarvex-claim-")) {
            if (const std::size_t equals = name.find('='); equals != std::string::npos)
                touched_.insert(folder + "/" + name.substr(equals + 1));
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(FolderPath(folder) + "/" + name, error))
                touched_.insert(folder + "/" + entry.path().filename().string());
        } else if (const std::size_t at = name.rfind(".tarvex-");
                   name.starts_with(".") && at != std::string::npos && at > 1) {
            touched_.insert(folder + "/" + name.substr(1, at - 1));
        }
    }
    // A claim folder renamed to `renamed` may have taken its run's next file between Touch's
    // look inside and the rename: that file was moved by the rename too. Nothing goes in after
    // it, as the run puts its files under the folder's old name.
    void TouchClaimedSince(const std::string& folder, const std::string& renamed) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(FolderPath(folder) + "/" + renamed, error))
            if (touched_.insert(folder + "/" + entry.path().filename().string()).second)
                ++claimedSince_;
    }
    // A name of the folder: one that is there, now and then a new one; never the writer's file.
    std::string SomeName(const std::string& folder) {
        std::string name = AnyName(folder);
        if (writing_ != nullptr && folder == "7decode" && name == writing_->name) name += ".not";
        return name;
    }
    std::string AnyName(const std::string& folder) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(FolderPath(folder), error))
            names.push_back(entry.path().filename().string());
        if (names.empty() || random_() % 5 == 0)
            return "new" + std::to_string(random_() % 50) +
                   (random_() % 2   ? ".zip"
                    : random_() % 2 ? ".7pl"
                                    : ".inf");
        return names[random_() % names.size()];
    }
    // Changes the file at `path` in place: its mode (5), its length (6) or its end (7), each on
    // the file opened once, so that what it then holds is known whatever renames it meanwhile.
    // A hard link's inode belongs to a file outside too: its bytes and mode stay as they are.
    void ChangeInPlace(const std::string& path, int change, const std::string& arg) {
        const int fd = ::open(
            path.c_str(), (change == 5 ? O_RDONLY : O_RDWR) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) {
            if (change == 5) {
                ::fchmod(fd, arg == "0" ? 0 : 0444);
            } else if (change == 6
                           ? ::ftruncate(fd, static_cast<off_t>(std::atoll(arg.c_str()))) == 0
                           : ::pwrite(fd, "appended", 8, st.st_size) == 8) {
                std::string bytes(static_cast<std::size_t>(st.st_size) + 8, '\0');
                const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), 0);
                bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
                written_.insert(bytes);
            }
        }
        if (fd >= 0) ::close(fd);
    }
    bool Create(const std::string& path, const std::string& bytes) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
        if (fd < 0) return false;
        const bool whole =
            ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::close(fd);
        written_.insert(whole ? bytes : ReadFile(path));
        return true;
    }

    // A random change: its folder, name and arguments drawn here, made by Apply.
    void Mutate() {
        static const char* kFolders[] = {"7decode", "7decode", "7plusold", "archive"};
        Step step;
        if (writer_ >= 0 && random_() % 4 == 0) {
            step.change = kBurst;
            step.folder = writing_->folder;
            step.name = writing_->name;
            return Apply(step);
        }
        step.folder = kFolders[random_() % 4];
        step.name = SomeName(step.folder);
        step.change = static_cast<int>(random_() % 10);
        switch (step.change) {
            case 0:
                step.arg = SomeName(step.folder);
                break;
            case 1:
                step.arg = "replaced " + std::to_string(random_());
                break;
            case 2:
                step.arg = "created " + std::to_string(random_());
                break;
            case 5:
                step.arg = random_() % 2 ? "0" : "444";
                break;
            case 6:
                step.arg = std::to_string(random_() % 64);
                break;
            default:
                break;
        }
        Apply(step);
    }

    // Makes the change `step` and records it.
    void Apply(Step step) {
        const std::string dir = FolderPath(step.folder);
        const std::string path = dir + "/" + step.name;
        step.at =
            std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - started_).count();
        Touch(step.folder, step.name);
        Step recorded = step;
        recorded.name = WithRun(recorded.name, run_, "-{run}-");
        recorded.arg = WithRun(recorded.arg, run_, "-{run}-");
        steps_.push_back(std::move(recorded));
        switch (step.change) {
            case 0:  // rename, over another name now and then
                Touch(step.folder, step.arg);
                if (::rename(path.c_str(), (dir + "/" + step.arg).c_str()) == 0 &&
                    step.name.starts_with(".tarvex-claim-"))
                    TouchClaimedSince(step.folder, step.arg);
                break;
            case 1: {  // replace: a new file renamed over the name
                // A new file, never one renamed onto the temporary's name (a hard link, say).
                const std::string temp = dir + "/.mutator";
                ::unlink(temp.c_str());
                if (Create(temp, step.arg)) ::rename(temp.c_str(), path.c_str());
                break;
            }
            case 2:  // create
                Create(path, step.arg);
                break;
            case 3:  // a hard link to a file outside
                if (::link((round_.outside + "/shared.zip").c_str(), path.c_str()) != 0) break;
                break;
            case 4:  // a folder swapped for a link to the decoy folder, or back
                Swap(step.folder == "7plusold" ? "7plusold" : "7decode");
                break;
            case 5:
            case 6:
            case 7:  // chmod, truncate or append, through the file opened once
                ChangeInPlace(path, step.change, step.arg);
                break;
            case kBurst:  // the writer's next burst, into the file it holds open
                if (writer_ >= 0) Burst();
                break;
            default:  // delete
                ::unlink(path.c_str());
                break;
        }
    }

    void Swap(const std::string& folder) {
        const std::string path = round_.terminal + "/" + folder;
        if (swapped_.empty()) {
            if (::rename(path.c_str(), (path + ".real").c_str()) == 0) {
                swapped_ = folder;  // put back by Restore, link or none
                if (::symlink(round_.decoy.c_str(), path.c_str()) != 0) return;
            }
        } else {
            Restore();
        }
    }
    void Restore() {
        if (swapped_.empty()) return;
        const std::string path = round_.terminal + "/" + swapped_;
        ::unlink(path.c_str());
        ::rename((path + ".real").c_str(), path.c_str());
        swapped_.clear();
    }

    // The writer's next burst: a line, as an information file's would be.
    void Burst() {
        const std::string line = "burst " + std::to_string(++bursts_) + "\r\n";
        if (::write(writer_, line.data(), line.size()) == static_cast<ssize_t>(line.size()))
            writtenByWriter_ += line;
    }
    void StopWriting() {
        if (writer_ < 0) return;
        Burst();
        // No run starts with the writer's file open for writing once it is closed here.
        CloseInEveryChild(writer_);
        writer_ = -1;
    }

    Round& round_;
    std::mt19937_64 random_;
    const Original* writing_ = nullptr;
    int writer_ = -1;
    int bursts_ = 0;
    std::string writtenByWriter_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::set<std::string> touched_;
    std::set<std::string> written_;
    std::string swapped_;
    const std::vector<Step>* replay_;
    std::string run_;
    Steady::time_point started_;
    std::vector<Step> steps_;
    int claimedSince_ = 0;
};

// Where entries named `name` lie in the round's folders now, links not followed: for a file
// that is gone where it should not be.
std::string Whereabouts(const Round& r, const std::string& name) {
    std::string found;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(r.root.path(), error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error))
        if (entry->path().filename() == name)
            found += " " + fs::relative(entry->path(), r.root.path(), error).string();
    return found.empty() ? "" : " (now at" + found + ")";
}

// Everything that breaks an invariant, one line each.
std::vector<std::string> Violations(Round& r, const Mutator& m, int firstStatus, int cleanStatus) {
    std::vector<std::string> found;
    const auto fail = [&found](const std::string& what) { found.push_back(what); };
    if (firstStatus == -1) fail("the chaos run hung");
    if (cleanStatus != 0 && cleanStatus != 1)
        fail("the clean run ended with " + std::to_string(cleanStatus));

    const auto decode = Contents(r.decode);
    const auto old = Contents(r.old);
    const auto archive = Contents(r.archive);
    const auto mail = Contents(r.mail);
    std::string messages;
    for (const auto& [name, text] : mail) messages += text;

    for (const Original& f : r.originals) {
        const auto& now = f.folder == "7plusold" ? old : decode;
        const bool untouched = !m.Touched(f.folder, f.name) &&
                               !(f.kind == Kind::Archive && m.Touched("archive", f.name));
        if (!untouched) continue;
        const auto there = now.find(f.name);
        const bool stays = there != now.end() && there->second == f.bytes;
        const bool gone = there == now.end();
        const std::string what = f.folder + "/" + f.name;
        switch (f.kind) {
            case Kind::Part:
            case Kind::OldPart: {
                const bool pass = f.kind == Kind::OldPart ? r.switches.killDecoded == 1
                                                          : r.switches.killUnDecoded == 1;
                if (pass && f.old ? !gone : !stays)
                    fail(what + (gone ? " is gone" + Whereabouts(r, f.name)
                                      : " is still there or changed"));
                break;
            }
            case Kind::Archive: {
                const auto moved = archive.find(f.name);
                if (r.switches.moveArchives == 1) {
                    if (!gone || moved == archive.end() || moved->second != f.bytes)
                        fail(what + " was not moved byte for byte: " +
                             (gone ? "gone, " : "still there, ") +
                             (moved == archive.end()     ? "not in the archive folder"
                              : moved->second == "<dir>" ? "a folder there"
                              : moved->second.size() == f.bytes.size()
                                  ? "other bytes there"
                                  : "of " + std::to_string(moved->second.size()) +
                                        " bytes there, not " + std::to_string(f.bytes.size())));
                } else if (!stays) {
                    fail(what + " is gone or changed");
                } else if (r.namesakes.count(f.name) &&
                           (moved == archive.end() || moved->second != r.namesakes[f.name])) {
                    fail("the namesake of " + what + " changed");
                }
                break;
            }
            case Kind::Info:
                if (r.switches.info2Message == 1) {
                    if (!gone ||
                        messages.find("InfoFile:    " + f.name + "\r\n") == std::string::npos)
                        fail(what + " was not converted into a message" + Whereabouts(r, f.name));
                } else if (r.switches.killInfo == 1 && f.old ? !gone : !stays) {
                    fail(what + (gone ? " is gone" : " is still there or changed"));
                }
                break;
            case Kind::Other:
                if (!stays) fail(what + " is gone or changed");
                break;
        }
    }

    // The writer's file, whatever the program did while it was written: all of it, moved or
    // converted by the clean run, or where it was.
    if (const Original* w = m.Writing(); w != nullptr && !m.Touched("archive", w->name)) {
        const std::string& all = m.WrittenByWriter();
        const auto there = decode.find(w->name);
        const std::string what = "7decode/" + w->name + ", written meanwhile, ";
        const std::string lastLine = all.substr(all.rfind("burst "));
        const int bursts = m.bursts();
        if (w->kind == Kind::Archive && r.switches.moveArchives == 1) {
            const auto moved = archive.find(w->name);
            if (there != decode.end() || moved == archive.end() || moved->second != all)
                fail(what + "was not moved whole: " +
                     (moved == archive.end()
                          ? std::string("not in the archive folder")
                          : std::to_string(moved->second.size()) + " bytes there, not " +
                                std::to_string(all.size())));
        } else if (w->kind == Kind::Info && r.switches.info2Message == 1) {
            const std::size_t message = messages.find("InfoFile:    " + w->name + "\r\n");
            if (there != decode.end() || message == std::string::npos ||
                messages.find(lastLine, message) == std::string::npos)
                fail(what + "was not converted whole: " +
                     (there != decode.end()          ? "still there"
                      : message == std::string::npos ? "no message names it"
                                                     : "no message holds its last line") +
                     ", " + std::to_string(bursts) + " bursts");
        } else if (there != decode.end() && there->second != all) {
            fail(what + "lost some of it: " + std::to_string(there->second.size()) +
                 " bytes there, not " + std::to_string(all.size()));
        } else if (there == decode.end() && !(w->kind == Kind::Info && r.switches.killInfo == 1)) {
            fail(what + "is gone");
        }
    }

    // What differs between two stamps of a folder, by name.
    const auto changed = [&](const std::string& label, const std::map<std::string, Stamp>& before,
                             const std::map<std::string, Stamp>& after) {
        std::set<std::string> names;
        for (const auto& [name, stamp] : before) names.insert(name);
        for (const auto& [name, stamp] : after) names.insert(name);
        for (const std::string& name : names) {
            const auto a = before.find(name), b = after.find(name);
            if (a == before.end())
                fail(label + name + " is new");
            else if (b == after.end())
                fail(label + name + " is gone");
            else if (a->second.bytes != b->second.bytes)
                fail(label + name + " has other bytes: \"" + b->second.bytes.substr(0, 60) + "\"");
            else if (a->second.mode != b->second.mode)
                fail(label + name + " has another mode");
            else if (a->second.mtime != b->second.mtime)
                fail(label + name + " has another time");
        }
    };
    changed("outside/", r.outsideBefore, r.OutsideNow());
    // A link in the terminal directory is the user's own choice of where a folder lies, and is
    // followed as such; with root rights a run follows none.
    if (::geteuid() == 0) changed("outside/decoy/", r.decoyBefore, Stamps(r.decoy));

    // No half file in the archive folder: each holds what a whole file held. An archive changed
    // in place on its way is left out: a change that keeps its size within one tick of the file
    // system's clock is not seen (docs/RELIABILITY.md).
    std::set<std::string> whole(m.Written().begin(), m.Written().end());
    for (const Original& f : r.originals) whole.insert(f.bytes);
    for (const auto& [name, bytes] : r.namesakes) whole.insert(bytes);
    for (const auto& [name, stamp] : r.decoyBefore) whole.insert(stamp.bytes);
    whole.insert(ReadFile(r.outside + "/shared.zip"));
    for (const auto& [name, bytes] : archive)
        if (!name.starts_with(".") && !m.Touched("archive", name) && !m.Touched("7decode", name) &&
            bytes != "<dir>" && !bytes.starts_with("<link:") && !whole.count(bytes))
            fail("archive/" + name + " holds bytes no whole file held");
    for (const auto& [name, text] : mail) {
        const bool report = text.find("TARVEX Files Killer Report") != std::string::npos ||
                            text.find("TARVEX Archives Mover Report") != std::string::npos;
        if (!text.starts_with("N\r\n") || !text.ends_with("\r\n") ||
            (report && !text.ends_with(" Generated by TARVEX.EXE, the 7plus folder keeper\r\n"))) {
            // A message this user cannot read reads as empty: its mode tells that apart.
            struct stat st {};
            ::lstat((r.mail + "/" + name).c_str(), &st);
            char mode[8];
            std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
            fail("mail/receive/" + name + " is not a whole message (" +
                 std::to_string(text.size()) + " bytes read, mode " + mode + ")");
        }
    }

    // No leftover, but a claim waiting for its name, which a mutation took.
    const auto leftovers = [&](const std::string& label,
                               const std::map<std::string, std::string>& in) {
        for (const auto& [name, bytes] : in) {
            if (name.starts_with(".tarvex-claim-")) {
                const std::size_t equals = name.find('=');
                // A name the mutator gave something itself, or a claim waiting for its name.
                bool waits = m.Touched(label, name) || (equals != std::string::npos &&
                                                        m.Touched(label, name.substr(equals + 1)));
                std::string holding;
                if (bytes == "<dir>")
                    for (const auto& [inside, what] : Contents(r.decode + "/" + name)) {
                        waits = waits || m.Touched(label, inside);
                        holding += " " + inside + (what == "<dir>" ? "/" : "");
                    }
                if (!waits) fail(label + "/" + name + " is left, holding" + holding);
            } else if (name.find(".tarvex-") != std::string::npos) {
                fail(label + "/" + name + " is left");
            }
        }
    };
    leftovers("7decode", decode);
    leftovers("7plusold", old);
    leftovers("archive", archive);
    leftovers("mail/receive", mail);
    return found;
}

struct Totals {
    std::mutex lock;
    long long rounds = 0, kills = 0, changes = 0, claimedSince = 0;
    std::vector<std::string> failures;
};

// Where a failing round's steps are kept: TARVEX_CHAOS_RECORDS, or the temporary folder.
std::string StepsFile(std::uint64_t seed) {
    const char* folder = std::getenv("TARVEX_CHAOS_RECORDS");
    const fs::path base = folder && *folder ? fs::path(folder) : fs::temp_directory_path();
    return (base / ("tarvex-chaos-" + std::to_string(seed) + ".steps")).string();
}

// One round: made, run with its mutations (or the recorded ones of `replay`), run once more
// cleanly, checked; counted in `totals`. A failing round keeps its steps in StepsFile and tells
// when its kill fell.
void RunRound(std::uint64_t seed, Totals& totals, const std::vector<Step>* replay) {
    Round round(seed);
    round.Make();
    Mutator mutator(round, seed * 7919 + 1, replay);
    const bool kill = round.Chance(30);
    const auto killAfter = std::chrono::microseconds(kill ? round.random() % 40000 : 0);
    const Steady::time_point started = Steady::now();
    mutator.StartWriting();
    ProgramRun first({round.terminal + "/tarvex"});
    const pid_t run = first.pid();
    mutator.Start(run, started);
    long long killedAt = -1;
    if (kill) {
        std::this_thread::sleep_until(started + killAfter);
        ::kill(run, SIGKILL);
        killedAt =
            std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - started).count();
    }
    const int firstStatus = first.Finish(60s);
    mutator.Stop();
    // Whatever the mutator left unreadable is readable again for the clean run.
    for (const std::string& folder : {round.decode, round.old, round.archive}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            struct stat st {};
            if (::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1)
                ::chmod(entry.path().c_str(), 0644);
        }
    }
    ProgramRun second({round.terminal + "/tarvex"});
    const pid_t clean = second.pid();
    const int cleanStatus = second.Finish(60s);
    const std::vector<std::string> violations =
        Violations(round, mutator, firstStatus, cleanStatus);

    const std::lock_guard<std::mutex> hold(totals.lock);
    ++totals.rounds;
    totals.kills += kill ? 1 : 0;
    totals.changes += mutator.changes();
    totals.claimedSince += mutator.claimedSince();
    if (violations.empty()) return;
    std::string text =
        "round with TARVEX_CHAOS_SEED=" + std::to_string(seed) + " (switches " +
        std::to_string(round.switches.info2Message) + std::to_string(round.switches.killInfo) +
        std::to_string(round.switches.killUnDecoded) + std::to_string(round.switches.killDecoded) +
        std::to_string(round.switches.moveArchives) + ", first run " + std::to_string(run) + " " +
        std::to_string(firstStatus) + ", clean run " + std::to_string(clean) +
        (kill ? ", killed after " + std::to_string(killedAt) + " us" : "") + ", " +
        std::to_string(mutator.changes()) + " changes meanwhile):";
    for (const std::string& v : violations) text += "\n  " + v;
    // The changes to the runs' claims, the likeliest to explain a failure; all are in the file.
    int claimSteps = 0;
    for (const Step& step : mutator.steps())
        if ((step.name + step.arg).find(".tarvex-") != std::string::npos && ++claimSteps <= 12)
            text += "\n  step " + StepLine(step);
    const std::string steps = StepsFile(seed);
    mutator.SaveSteps(steps);
    text +=
        "\n  the steps of its changes (microseconds after the start, change, folder, name, "
        "argument) are in " +
        steps + "; TARVEX_CHAOS_SEED=" + std::to_string(seed) +
        " TARVEX_CHAOS_ROUNDS=1 TARVEX_CHAOS_REPLAY=" + steps + " makes them again";
    totals.failures.push_back(text);
}

// Rounds side by side: most of a round is spent waiting for the clock's next second, which
// names the next message.
TEST(Chaos, NothingIsLostHiddenOrFollowedWhateverHappensMeanwhile) {
    // A recorded round's changes, made again at their times instead of random ones.
    const char* replayFile = std::getenv("TARVEX_CHAOS_REPLAY");
    const std::vector<Step> replaySteps =
        replayFile && *replayFile ? LoadSteps(replayFile) : std::vector<Step>{};
    const std::vector<Step>* replay = replayFile && *replayFile ? &replaySteps : nullptr;
    Totals totals;
    const std::uint64_t first =
        RunChaosRounds(8, [&](std::uint64_t seed) { RunRound(seed, totals, replay); });
    for (const std::string& failure : totals.failures) ADD_FAILURE() << failure;
    std::printf(
        "%lld rounds from seed %llu, %lld killed, %lld changes made meanwhile (%lld files moved "
        "with a claim folder they went into after it was chosen to be renamed), %zu failed, as "
        "user %d\n",
        totals.rounds, static_cast<unsigned long long>(first), totals.kills, totals.changes,
        totals.claimedSince, totals.failures.size(), static_cast<int>(::geteuid()));
}

}  // namespace
}  // namespace tarvex::test
