// SPDX-License-Identifier: GPL-3.0-or-later
// Chaos rounds of the Windows program (run under Wine): a seeded random terminal directory
// (parts, archives and information files of every age, names with blanks, a leading "-", long
// ones and two that differ only in letter case, settings in their ranges, an archive folder with
// namesakes), a hidden run of tarvex.exe while a second thread makes files read-only and
// writable again, holds them open without sharing their deletion, holds them open and writes,
// renames, creates and deletes, the run killed with TerminateProcess at a random moment in some
// rounds; then one clean run, and the invariants:
// - every file no mutation renamed, wrote or deleted is where it was with its bytes, moved byte
//   for byte into the archive folder, or rightly gone (aged out, or converted into a message that
//   names it, once unless a run was killed between the message and the deletion): every archive
//   is in exactly one place with its bytes, and nothing young is deleted;
// - no half file in the archive folder, every message whole;
// - no leftover after the clean run;
// - the clean run's mover report tells the truth: an archive it names as moved is in the archive
//   folder with the size it gives and no longer in 7decode, one not moved is still there.
//
// TARVEX_CHAOS_SECONDS sets how long it runs (30 by default), and TARVEX_CHAOS_SEED the first
// round's seed (random by default); a failing round prints its seed, so that
// TARVEX_CHAOS_SEED=S TARVEX_CHAOS_ROUNDS=1 runs it again (scripts/chaos.sh --windows says how).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/SystemFiles.h"
#include "support/ChaosRounds.h"
#include "support/NamesAndAttributes.h"
#include "support/SettingsFile.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

// The built program as the system names it: under Wine the build tree's Unix path lies on the
// Z: drive, Wine's view of the Unix root.
std::string ProgramPath() {
    std::string path = std::string(TARVEX_BINARY_DIR) + "\\bin\\tarvex.exe";
    for (char& c : path)
        if (c == '/') c = '\\';
    if (path.front() == '\\') path = "Z:" + path;
    return path;
}

std::string Utf8(const wchar_t* wide) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    return text;
}

// Names as Windows takes them: without regard to letter case.
std::string Folded(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

// Every entry of a folder: name to bytes for files, "<dir>" for folders.
std::map<std::string, std::string> Contents(const std::string& folder) {
    std::map<std::string, std::string> found;
    WIN32_FIND_DATAW entry{};
    const HANDLE find = ::FindFirstFileW(NativePath(JoinPath(folder, "*")).c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return found;
    do {
        const std::string name = Utf8(entry.cFileName);
        if (name == "." || name == "..") continue;
        found[name] = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                          ? "<dir>"
                          : ReadFile(JoinPath(folder, name));
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    return found;
}

enum class Kind { Part, OldPart, Archive, Info, Other };

struct Original {
    std::string folder;  // "7decode" or "7plusold"
    std::string name;
    Kind kind;
    bool old;
    std::string bytes;
    bool twin = false;  // its name differs from another archive's only in letter case
};

// One round's terminal directory, its settings and what it was made of.
struct Round {
    explicit Round(std::uint64_t seed) : random(seed) {}

    std::mt19937_64 random;
    TempDir root;
    std::string terminal, decode, old, mail, archive;
    Switches switches;
    int limits[3] = {};  // decoded, undecoded, information files
    std::vector<Original> originals;
    std::map<std::string, std::string> namesakes;  // of the archive folder, before

    int Pick(int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }

    std::string Name(Kind kind, int i) {
        static const char* kPartExtensions[] = {".7pl", ".p01", ".P12"};
        static const char* kArchiveExtensions[] = {".zip", ".ARJ", ".exe"};
        std::string base = "f" + std::to_string(i);
        if (kind != Kind::Info) switch (Pick(8)) {
                case 0:
                    base = "- dash " + base;
                    break;
                case 1:
                    base = "Mixed Case " + base;
                    break;
                case 2:
                    base = std::string(150, 'L') + base;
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

    static LocalDateTime DaysAgo(int days) {
        SYSTEMTIME now{};
        ::GetLocalTime(&now);
        return AddSeconds({now.wYear, now.wMonth, now.wDay, 12, 0, 0}, -86400LL * days);
    }

    void Make() {
        terminal = root / "terminal";
        decode = terminal + "\\7decode";
        old = terminal + "\\7plusold";
        mail = terminal + "\\mail\\receive";
        archive = root / "archive";
        for (const std::string& folder : {decode, old, mail, archive}) MakeFolder(folder);
        // The program works in the folder of its own file.
        const std::string program = terminal + "\\tarvex.exe";
        if (!::CreateHardLinkW(NativePath(program).c_str(), NativePath(ProgramPath()).c_str(),
                               nullptr))
            ::CopyFileW(NativePath(ProgramPath()).c_str(), NativePath(program).c_str(), TRUE);

        switches = {.runMode = 0,
                    .info2Message = Pick(2),
                    .killInfo = Pick(2),
                    .killUnDecoded = Pick(2),
                    .killDecoded = Pick(2),
                    .moveArchives = Pick(2)};
        static const int kLimits[] = {2, 5, 30};
        for (int& limit : limits) limit = kLimits[Pick(3)];
        const auto flag = [](int value) { return std::to_string(value); };
        WriteFile(terminal + "\\Tarvex.ini",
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

        // Few information files: each message takes a second of the clock for its name.
        const int count = 8 + Pick(16);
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
                          std::string(static_cast<std::size_t>(1 + Pick(4096)),
                                      static_cast<char>('a' + Pick(26)))};
            if (kind == Kind::Info) file.bytes = "7PLUS information " + file.name + "\r\nline\r\n";
            const std::string path = terminal + "\\" + file.folder + "\\" + file.name;
            WriteFile(path, file.bytes);
            SetLastWrite(path, DaysAgo(days));
            if (kind == Kind::Archive && Chance(30)) {
                namesakes[file.name] = "the namesake of " + file.name;
                WriteFile(JoinPath(archive, file.name), namesakes[file.name]);
            }
            originals.push_back(std::move(file));
        }
        // Now and then two archives whose names differ only in letter case, as a 7decode folder
        // that tells letter case apart holds them.
        if (Chance(15)) {
            Original first{"7decode", "Twin.zip", Kind::Archive, false, "the first twin", true};
            Original second{"7decode", "twin.zip", Kind::Archive, false, "the second twin", true};
            WriteFile(JoinPath(decode, first.name), first.bytes);
            if (!WriteCaseTwin(JoinPath(decode, second.name), second.bytes)) {
                originals.push_back(first);
                originals.push_back(second);
            } else {
                originals.push_back({"7decode", "Twin.zip", Kind::Archive, false, first.bytes});
            }
        }
    }
};

// A hidden run of the program in the terminal directory. Wine refuses a start now and then on a
// loaded machine (ERROR_INTERNAL_ERROR), which the next try gets past.
PROCESS_INFORMATION StartRun(const std::string& terminal) {
    std::wstring command = L"\"" + NativePath(terminal + "\\tarvex.exe").wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    DWORD error = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                             nullptr, NativePath(terminal).c_str(), &startup, &process))
            return process;
        error = ::GetLastError();
        ::Sleep(100);
    }
    ADD_FAILURE() << "cannot start " << terminal << "\\tarvex.exe: " << error;
    return process;
}

// Waits up to two minutes: the exit status, -1 for a run that hangs, -2 for one never started.
int Finish(PROCESS_INFORMATION& process) {
    if (!process.hProcess) return -2;
    int status = -1;
    if (::WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0) {
        DWORD code = 0;
        ::GetExitCodeProcess(process.hProcess, &code);
        status = static_cast<int>(code);
    } else {
        ::TerminateProcess(process.hProcess, 9);
        ::WaitForSingleObject(process.hProcess, INFINITE);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    process = {};
    return status;
}

// The second thread: one random change after another in the folders the program works in,
// until told to stop; it remembers every name whose file it renamed, wrote or deleted, and
// every whole content it wrote.
class Mutator {
public:
    Mutator(Round& round, std::uint64_t seed) : round_(round), random_(seed) {}
    ~Mutator() { Stop(); }

    void Start() {
        thread_ = std::thread([this] {
            while (!stop_) {
                Mutate();
                ::Sleep(static_cast<DWORD>(random_() % 4));
            }
            for (const HANDLE held : held_) ::CloseHandle(held);
            held_.clear();
        });
    }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

    bool Touched(const std::string& folder, const std::string& name) const {
        return touched_.count(folder + "\\" + Folded(name)) != 0;
    }
    const std::set<std::string>& Written() const { return written_; }
    int changes() const { return changes_; }

private:
    std::string FolderPath(const std::string& folder) const {
        return folder == "archive" ? round_.archive : round_.terminal + "\\" + folder;
    }
    // A change to a run's hidden temporary (".NAME.tarvex-PID-N") is a change to NAME.
    void Touch(const std::string& folder, const std::string& name) {
        touched_.insert(folder + "\\" + Folded(name));
        if (const std::size_t at = name.rfind(".tarvex-");
            name.starts_with(".") && at != std::string::npos && at > 1)
            touched_.insert(folder + "\\" + Folded(name.substr(1, at - 1)));
    }
    // A name of the folder: one that is there, now and then a new one.
    std::string SomeName(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : Contents(FolderPath(folder)))
            if (bytes != "<dir>") names.push_back(name);
        if (names.empty() || random_() % 8 == 0)
            return "new" + std::to_string(random_() % 50) + (random_() % 2 ? ".zip" : ".7pl");
        return names[random_() % names.size()];
    }
    void SetReadOnly(const std::wstring& path, bool readOnly) {
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return;
        DWORD wanted =
            readOnly ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~FILE_ATTRIBUTE_READONLY;
        ::SetFileAttributesW(path.c_str(), wanted ? wanted : FILE_ATTRIBUTE_NORMAL);
    }

    void Mutate() {
        static const char* kFolders[] = {"7decode", "7decode", "7plusold", "archive"};
        const std::string folder = kFolders[random_() % 4];
        const std::string dir = FolderPath(folder);
        const std::string name = SomeName(folder);
        const std::wstring path = NativePath(JoinPath(dir, name)).wstring();
        ++changes_;
        switch (random_() % 10) {
            case 0: {  // rename, over another name now and then
                const std::string other = SomeName(folder);
                Touch(folder, name);
                Touch(folder, other);
                ::MoveFileExW(path.c_str(), NativePath(JoinPath(dir, other)).c_str(),
                              MOVEFILE_REPLACE_EXISTING);
                break;
            }
            case 1: {  // create
                Touch(folder, name);
                const std::string bytes = "created " + std::to_string(random_());
                const HANDLE file =
                    ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
                if (file == INVALID_HANDLE_VALUE) break;
                DWORD written = 0;
                ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                            nullptr);
                ::CloseHandle(file);
                written_.insert(bytes.substr(0, written));
                break;
            }
            case 2:  // delete
                Touch(folder, name);
                ::DeleteFileW(path.c_str());
                break;
            case 3:
            case 4:  // read-only, which a namesake in the archive folder keeps from being replaced
                if (folder == "archive") Touch(folder, name);
                SetReadOnly(path, true);
                break;
            case 5:
                SetReadOnly(path, false);
                break;
            case 6: {  // held open without sharing its writing or deletion, as a viewer might
                const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                  nullptr, OPEN_EXISTING, 0, nullptr);
                if (file != INVALID_HANDLE_VALUE) held_.push_back(file);
                break;
            }
            case 7: {  // held open and written, as the terminal writes a file it receives
                const HANDLE file =
                    ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
                if (file == INVALID_HANDLE_VALUE) break;
                Touch(folder, name);
                ::SetFilePointer(file, 0, nullptr, FILE_END);
                DWORD written = 0;
                ::WriteFile(file, "appended", 8, &written, nullptr);
                held_.push_back(file);
                written_.insert(ReadFile(JoinPath(dir, name)));
                break;
            }
            default:  // one held file let go
                if (!held_.empty()) {
                    const std::size_t i = random_() % held_.size();
                    ::CloseHandle(held_[i]);
                    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
                }
                break;
        }
    }

    Round& round_;
    std::mt19937_64 random_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::set<std::string> touched_;
    std::set<std::string> written_;
    std::vector<HANDLE> held_;
    int changes_ = 0;
};

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

bool IsReadOnlyNow(const std::string& path) {
    return PathExists(path) && IsReadOnly(path);
}

// Everything that breaks an invariant, one line each. `cleanMessages`: what the clean run wrote.
std::vector<std::string> Violations(Round& r, const Mutator& m, bool killed, int firstStatus,
                                    int cleanStatus,
                                    const std::map<std::string, std::string>& cleanMessages) {
    std::vector<std::string> found;
    const auto fail = [&found](const std::string& what) { found.push_back(what); };
    if (firstStatus == -1) fail("the chaos run hung");
    if (firstStatus == -2 || cleanStatus == -2) fail("a run could not be started");
    if (cleanStatus != 0 && cleanStatus != 1)
        fail("the clean run ended with " + std::to_string(cleanStatus));

    const auto decode = Contents(r.decode);
    const auto old = Contents(r.old);
    const auto archive = Contents(r.archive);
    const auto mail = Contents(r.mail);
    std::string messages;
    for (const auto& [name, text] : mail) messages += text;
    // The archive folder's entries by name as it takes names, without regard to letter case.
    std::map<std::string, std::string> archived;
    for (const auto& [name, bytes] : archive) archived[Folded(name)] = bytes;
    const auto archivedAs = [&](const std::string& name) {
        const auto at = archived.find(Folded(name));
        return at == archived.end() ? std::optional<std::string>() : at->second;
    };

    for (const Original& f : r.originals) {
        const auto& now = f.folder == "7plusold" ? old : decode;
        if (m.Touched(f.folder, f.name) ||
            (f.kind == Kind::Archive && m.Touched("archive", f.name)))
            continue;
        const auto there = now.find(f.name);
        const bool stays = there != now.end() && there->second == f.bytes;
        const bool gone = there == now.end();
        const std::string what = f.folder + "\\" + f.name;
        const std::string path = JoinPath(f.folder == "7plusold" ? r.old : r.decode, f.name);
        switch (f.kind) {
            case Kind::Part:
            case Kind::OldPart: {
                const bool pass = f.kind == Kind::OldPart ? r.switches.killDecoded == 1
                                                          : r.switches.killUnDecoded == 1;
                // A read-only file is one the user keeps from deletion (as Windows' own del
                // does): it may stay, told.
                if (pass && f.old ? !gone && !(stays && IsReadOnlyNow(path)) : !stays)
                    fail(what + (gone ? " is gone" : " is still there or changed"));
                break;
            }
            case Kind::Archive: {
                const std::optional<std::string> moved = archivedAs(f.name);
                const bool inArchive = moved && *moved == f.bytes;
                if (r.switches.moveArchives == 1) {
                    // Exactly one place: moved. A twin, whose name the archive folder takes for
                    // the other's, stays where it was in the run that moved the other, and a later
                    // run moves it over the other as over any namesake: one of the two is there.
                    const bool one = f.twin ? (inArchive && gone) || (stays && !inArchive) ||
                                                  (gone && moved && !decode.count(f.name))
                                            : inArchive && gone;
                    if (!one)
                        fail(what + " is not in exactly one place with its bytes: " +
                             (gone ? "gone from 7decode, " : "still in 7decode, ") +
                             (!moved      ? "not in the archive folder"
                              : inArchive ? "in the archive folder"
                                          : "other bytes in the archive folder"));
                } else if (!stays) {
                    fail(what + " is gone or changed");
                } else if (r.namesakes.count(f.name) && moved != r.namesakes[f.name]) {
                    fail("the namesake of " + what + " changed");
                }
                break;
            }
            case Kind::Info:
                if (r.switches.info2Message == 1) {
                    const std::size_t told = Count(messages, "InfoFile:    " + f.name + "\r\n");
                    if (!gone || told == 0)
                        fail(what + " was not converted into a message");
                    else if (told > 1 && !killed)
                        fail(what + " was converted into " + std::to_string(told) + " messages");
                } else if (r.switches.killInfo == 1 && f.old
                               ? !gone && !(stays && IsReadOnlyNow(path))
                               : !stays) {
                    fail(what + (gone ? " is gone" : " is still there or changed"));
                }
                break;
            case Kind::Other:
                if (!stays) fail(what + " is gone or changed");
                break;
        }
    }

    // No half file in the archive folder: each holds what a whole file held. An archive the
    // mutator wrote to on its way is left out.
    std::set<std::string> whole(m.Written().begin(), m.Written().end());
    for (const Original& f : r.originals) whole.insert(f.bytes);
    for (const auto& [name, bytes] : r.namesakes) whole.insert(bytes);
    for (const auto& [name, bytes] : archive)
        if (!name.starts_with(".") && !m.Touched("archive", name) && !m.Touched("7decode", name) &&
            bytes != "<dir>" && !whole.count(bytes))
            fail("archive\\" + name + " holds bytes no whole file held: \"" + bytes.substr(0, 60) +
                 "\"");
    for (const auto& [name, text] : mail) {
        const bool report = text.find("TARVEX Files Killer Report") != std::string::npos ||
                            text.find("TARVEX Archives Mover Report") != std::string::npos;
        if (!text.starts_with("N\r\n") || !text.ends_with("\r\n") ||
            (report && !text.ends_with(" Generated by TARVEX.EXE, the 7plus folder keeper\r\n")))
            fail("mail\\receive\\" + name + " is not a whole message");
    }

    // The clean run's mover report: each line " NAME  Size: N" or " NAME  not moved: WHY".
    for (const auto& [file, text] : cleanMessages) {
        if (text.find("TARVEX Archives Mover Report") == std::string::npos) continue;
        std::size_t at = 0;
        for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
            const std::string line = text.substr(at, end - at);
            const std::size_t size = line.rfind("  Size: ");
            const std::size_t notMoved = line.find("  not moved: ");
            if (line.size() < 2 || line[0] != ' ' ||
                (size == std::string::npos && notMoved == std::string::npos))
                continue;
            const std::string name = line.substr(1, std::min(size, notMoved) - 1);
            if (m.Touched("7decode", name) || m.Touched("archive", name)) continue;
            if (size != std::string::npos && notMoved == std::string::npos) {
                const std::optional<std::string> moved = archivedAs(name);
                if (!moved || std::to_string(moved->size()) != line.substr(size + 8) ||
                    decode.count(name))
                    fail("the clean run's report says " + name + " was moved, of " +
                         line.substr(size + 8) + " bytes, but it is not so");
            } else if (!decode.count(name)) {
                fail("the clean run's report says " + name + " was not moved, but it is gone");
            }
        }
    }

    // No leftover: a dead run's temporary goes even where the mutator made it read-only.
    const std::pair<const std::map<std::string, std::string>*, const std::string*> folders[] = {
        {&decode, &r.decode}, {&old, &r.old}, {&archive, &r.archive}, {&mail, &r.mail}};
    for (const auto& [in, folder] : folders)
        for (const auto& [name, bytes] : *in)
            if (name.find(".tarvex-") != std::string::npos && !name.starts_with(".tarvex.lock"))
                fail(name + " is left");
    return found;
}

struct Totals {
    std::mutex lock;
    long long rounds = 0, kills = 0, changes = 0;
    std::vector<std::string> failures;
};

// One round: made, run with its mutations, run once more cleanly, checked; counted in `totals`.
void RunRound(std::uint64_t seed, Totals& totals) {
    Round round(seed);
    round.Make();
    const bool kill = round.Chance(30);
    const DWORD killAfter = static_cast<DWORD>(round.Pick(1500));
    int firstStatus = 0;
    {
        Mutator mutator(round, seed * 7919 + 1);
        PROCESS_INFORMATION run = StartRun(round.terminal);
        mutator.Start();
        if (kill && run.hProcess && ::WaitForSingleObject(run.hProcess, killAfter) == WAIT_TIMEOUT)
            ::TerminateProcess(run.hProcess, 137);
        firstStatus = Finish(run);
        mutator.Stop();
        const auto before = Contents(round.mail);
        PROCESS_INFORMATION clean = StartRun(round.terminal);
        const int cleanStatus = Finish(clean);
        std::map<std::string, std::string> cleanMessages;
        for (const auto& [name, text] : Contents(round.mail))
            if (!before.count(name)) cleanMessages[name] = text;
        const std::vector<std::string> violations =
            Violations(round, mutator, kill, firstStatus, cleanStatus, cleanMessages);

        const std::lock_guard<std::mutex> hold(totals.lock);
        ++totals.rounds;
        totals.kills += kill ? 1 : 0;
        totals.changes += mutator.changes();
        if (!violations.empty()) {
            std::string text = "round with TARVEX_CHAOS_SEED=" + std::to_string(seed) +
                               " (switches " + std::to_string(round.switches.info2Message) +
                               std::to_string(round.switches.killInfo) +
                               std::to_string(round.switches.killUnDecoded) +
                               std::to_string(round.switches.killDecoded) +
                               std::to_string(round.switches.moveArchives) + ", first run " +
                               std::to_string(firstStatus) + (kill ? ", killed" : "") +
                               ", clean run " + std::to_string(cleanStatus) + "):";
            for (const std::string& v : violations) text += "\n  " + v;
            totals.failures.push_back(text);
        }
    }
    // What stays read-only is writable again, so that the round's folder can go.
    for (const std::string& folder : {round.decode, round.old, round.archive})
        for (const auto& [name, bytes] : Contents(folder))
            if (IsReadOnly(JoinPath(folder, name))) SetReadOnly(JoinPath(folder, name), false);
}

// Rounds side by side: most of a round is spent starting Wine's processes and waiting for the
// clock's next second, which names the next message.
TEST(WindowsChaos, EveryArchiveInOnePlaceNothingYoungDeletedWhateverHappensMeanwhile) {
    Totals totals;
    const std::uint64_t first =
        RunChaosRounds(4, [&](std::uint64_t seed) { RunRound(seed, totals); });
    for (const std::string& failure : totals.failures) ADD_FAILURE() << failure;
    std::printf(
        "%lld rounds from seed %llu, %lld killed, %lld changes made meanwhile, %zu failed\n",
        totals.rounds, static_cast<unsigned long long>(first), totals.kills, totals.changes,
        totals.failures.size());
}

}  // namespace
}  // namespace tarvex::test
