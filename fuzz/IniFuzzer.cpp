// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the profile functions: from each input it builds a settings file, a
// section, a key and a value, writes the value with WriteIniString and checks that
// - ReadIniString gives back what was written (blanks at the ends and one pair of enclosing
//   quotes left out, at most kIniValueMax bytes), and
// - every other line of the file is exactly as it was: one key line changed, one key line added
//   to its section, or the section and its key line appended at the end, nothing else.
// A failed check aborts, so libFuzzer keeps the input.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IniFile.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

char FlipCase(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

// What a reader must see after `value` was written: no blanks at the ends, ended at a NUL byte
// (and the blanks before it), one pair of matching enclosing quotes taken off, cut to the longest
// value the reader returns.
std::string ExpectedReadBack(std::string_view value) {
    std::string_view seen = Trimmed(value);
    if (const std::size_t nul = seen.find('\0'); nul != std::string_view::npos)
        seen = Trimmed(seen.substr(0, nul));
    if (seen.size() >= 2 && (seen.front() == '"' || seen.front() == '\'') &&
        seen.back() == seen.front())
        seen = seen.substr(1, seen.size() - 2);
    return std::string(seen.substr(0, tarvex::kIniValueMax));
}

struct Line {
    std::string text;  // without its end
    std::string end;   // "\r\n", "\n", "\r" or "" (last line only)
};

// Lines as the profile functions split them: at CR LF, at LF and at a CR alone.
std::vector<Line> SplitLines(std::string_view bytes) {
    std::vector<Line> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        if (end == bytes.npos) {
            lines.push_back({std::string(bytes), ""});
            break;
        }
        const std::size_t endSize = bytes.substr(end).starts_with("\r\n") ? 2 : 1;
        lines.push_back(
            {std::string(bytes.substr(0, end)), std::string(bytes.substr(end, endSize))});
        bytes.remove_prefix(end + endSize);
    }
    return lines;
}

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "ini_fuzzer: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::abort();
}

void CheckOnlyTheKeyChanged(const std::vector<Line>& before, const std::vector<Line>& after,
                            std::string_view section, std::string_view key,
                            std::string_view value) {
    // The longest run of equal texts at the start, then at the end, of both versions.
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && before[head].text == after[head].text) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail].text == after[after.size() - 1 - tail].text)
        ++tail;
    const std::size_t removed = before.size() - head - tail;
    const std::size_t added = after.size() - head - tail;
    const std::string keyLine = std::string(key) + "=" + std::string(value);

    if (removed == 1 && added == 1) {
        // An existing key line: only the bytes of its value may differ.
        const std::string& oldText = before[head].text;
        const std::string& newText = after[head].text;
        const std::size_t equals = oldText.find('=');
        if (equals == oldText.npos) Fail("a line without \"=\" was changed", oldText);
        if (!SameNameIgnoringCase(Trimmed(std::string_view(oldText).substr(0, equals)), key))
            Fail("another key's line was changed", oldText + " -> " + newText);
        if (newText.compare(0, equals + 1, oldText, 0, equals + 1) != 0)
            Fail("the key's spelling changed", oldText + " -> " + newText);
        if (newText.find(value, equals + 1) == newText.npos)
            Fail("the changed line does not hold the value", newText);
    } else if (removed == 0 && added == 1) {
        if (after[head].text != keyLine) Fail("the added line is not key=value", after[head].text);
    } else if (removed == 0 && added == 2) {
        if (tail != 0) Fail("a new section was not put at the end");
        if (after[head].text != "[" + std::string(section) + "]" || after[head + 1].text != keyLine)
            Fail("the appended section is not [section] and key=value");
    } else if (removed != 0 || added != 0) {
        Fail("more than the key's line changed");
    }

    // Kept lines keep their ends too; only an old last line without one may gain CR LF.
    for (std::size_t i = 0; i < head; ++i) {
        const bool lastWithoutEnd = i + 1 == before.size() && before[i].end.empty();
        if (after[i].end != before[i].end && !(lastWithoutEnd && after[i].end == "\r\n"))
            Fail("a kept line's end changed", before[i].text);
    }
    for (std::size_t i = 1; i <= tail; ++i) {
        const Line& old = before[before.size() - i];
        const Line& now = after[after.size() - i];
        if (now.end != old.end && !(i == 1 && old.end.empty() && now.end == "\r\n"))
            Fail("a kept line's end changed", old.text);
    }
}

std::string g_folder;

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // One folder per process, in memory where there is a tmpfs for it.
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/tarvex-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a temporary folder");
    g_folder = pattern;
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Names as the settings use them: no blanks at their ends, nothing the file cannot hold.
    const std::string section(Trimmed(input.ConsumeRandomLengthString(40)));
    const std::string key(Trimmed(input.ConsumeRandomLengthString(40)));
    const std::string value = input.ConsumeRandomLengthString(300);
    if (HasLineBreak(section) || section.find(']') != section.npos) return -1;
    if (HasLineBreak(key) || key.find('=') != key.npos || key.starts_with('[') ||
        key.starts_with(';'))
        return -1;
    if (HasLineBreak(value)) return -1;

    // Optionally plant the section and the key in the file, in another letter case and with
    // blanks around them, so that the edit of an existing key is reached often.
    const std::uint8_t plant = input.ConsumeIntegral<std::uint8_t>();
    std::string file = input.ConsumeRemainingBytesAsString();
    if (plant & 1) {
        std::string planted = (plant & 2 ? " [ " : "[") + section + "]\r\n";
        if (plant & 4) {
            std::string spelling = key;
            if (plant & 8)
                for (char& c : spelling) c = FlipCase(c);
            planted += spelling + (plant & 16 ? " = " : "=") + "old" + (plant & 32 ? "\n" : "\r\n");
        }
        const std::size_t at = plant & 64 ? file.size() : file.find('\n');
        file.insert(at == file.npos ? file.size() : at + (plant & 64 ? 0 : 1), planted);
    }

    const std::string path = g_folder + "/Tarvex.ini";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        if (!out) Fail("cannot write the input file");
    }
    if (!tarvex::WriteIniString(section, key, value, path)) Fail("WriteIniString failed");

    const std::string readBack = tarvex::ReadIniString(section, key, "", path);
    if (readBack != ExpectedReadBack(value))
        Fail("read back another value", "[" + readBack + "] for [" + value + "]");
    // A byte-order mark at the start belongs to no line and stays where it is.
    std::string_view before = file;
    const std::string written = ReadAll(path);
    std::string_view after = written;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (before.starts_with(kByteOrderMark)) {
        if (!after.starts_with(kByteOrderMark)) Fail("the byte-order mark was lost");
        before.remove_prefix(kByteOrderMark.size());
        after.remove_prefix(kByteOrderMark.size());
    }
    CheckOnlyTheKeyChanged(SplitLines(before), SplitLines(after), section, key, value);
    return 0;
}
