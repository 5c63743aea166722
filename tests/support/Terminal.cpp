// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Terminal.h"

#include <algorithm>
#include <climits>
#include <filesystem>

namespace tarvex::test {

// The body runs after every member is built, so hk and fileActions are constructed while settings
// is not yet filled in.
Terminal::Terminal(LocalDateTime now) : clock(now) {
    SetUpTerminal(settings, dir.path(), dir / "archive");
    MakeFolder(dir / "outside");
}

void Terminal::Put(const std::string& path, std::string_view bytes, long long daysAgo) {
    WriteFile(path, bytes);
    const LocalDateTime now = clock.Now();
    // With the clock at 20 May 1996 10:30, daysAgo 1 gives 19 May 12:00, and 0 gives noon of the
    // same day, which is later than the clock.
    SetLastWrite(path, AddSeconds({now.year, now.month, now.day, 12, 0, 0}, -86400LL * daysAgo));
}

void Terminal::ScanFor(const std::string& pattern, const std::string& days,
                       void (Housekeeping::*scan)()) {
    // The scan takes no arguments, so pattern and days must be in hk before it is called.
    hk.CurrentPattern = pattern;
    hk.CurrentDays = days;
    (hk.*scan)();
}

Names Terminal::MailFiles() const {
    Names messages = VisibleEntries(settings.MailPath);
    std::erase(messages, TinyDisk::kFillerName);  // what fills a full mail disk is no message
    return messages;
}

std::string Terminal::OnlyMessage() const {
    const Names messages = MailFiles();
    // Any other count gives a text such as "<0 message files>", so a failed comparison shows how
    // many there were.
    return messages.size() == 1 ? ReadFile(Mail(messages[0]))
                                : "<" + std::to_string(messages.size()) + " message files>";
}

Names HiddenEntries(const std::string& folder) {
    Names hidden;
    for (const std::string& name : FolderEntries(folder))
        if (name.starts_with(".")) hidden.push_back(name);
    return hidden;
}

Names VisibleEntries(const std::string& folder) {
    Names visible;
    // FolderEntries sorts the names and filtering keeps that order; a folder that cannot be opened
    // gives an empty list.
    for (const std::string& name : FolderEntries(folder))
        if (!name.starts_with(".")) visible.push_back(name);
    return visible;
}

std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    // An empty view adds a bare CR LF, so {"N", ""} becomes "N\r\n\r\n".
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

::testing::AssertionResult IsWholeMessage(const std::string& text, std::string_view title) {
    if (text.empty() || !text.ends_with("\r\n"))
        return ::testing::AssertionFailure() << "does not end with CR LF: [" << text << "]";
    std::vector<std::string_view> lines;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        if (end == rest.npos) break;
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 2);
    }
    // The size is tested first so that lines[5] exists; a message of just the six header lines
    // passes.
    if (lines.size() < 6 || lines[0] != "N" || lines[1].empty() || lines[2] != "SYSTEM" ||
        !lines[3].empty() || lines[4] != title || !lines[5].empty())
        return ::testing::AssertionFailure()
               << "has no whole header titled " << title << ": [" << text << "]";
    return ::testing::AssertionSuccess();
}

void PutInPlaceOf(const std::string& path, const std::function<void(const std::string&)>& make) {
    std::error_code error;
    // remove also returns false when nothing is there. The ASSERT then leaves only this function,
    // before make runs, and the caller carries on.
    ASSERT_TRUE(std::filesystem::remove(NativePath(path), error))
        << path << ": " << error.message();
    make(path);
}

}  // namespace tarvex::test
