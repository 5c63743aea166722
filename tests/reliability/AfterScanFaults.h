// SPDX-License-Identifier: GPL-3.0-or-later
// One catalogue of the faults a listed file or its folder meets between the scan and the work
// on it, for the three kinds of work: the archive mover, the conversion of information files and
// the deletions of old files. Each fault tells, per kind it applies to, what becomes of the three
// listed files and why the work tells a file was not done; each kind's test runs the rows that
// name it, in a pass and, for the mover and the deletions, as a double-click.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/Terminal.h"

namespace tarvex::test {

constexpr int kOld = 200;  // days; older than every limit of the terminal's settings
// What the older B.ARJ in the archive folder holds, which the mover's faults meet.
inline const std::string kOldB = "B.ARJ as the user archived it last year";

// The three files of one kind of work, listed in its folder in this order, and a file beside them
// that the scan does not list. A fault on one file acts on the second, the one a double-click
// takes.
struct Listed {
    std::string Settings::*folder;
    Names names;
    Names contents;  // what each holds before the scan
    std::string bystander;
    std::string bystanderContent;

    std::string Folder(const Terminal& t) const { return t.settings.*folder; }
    std::string Path(const Terminal& t, std::size_t i) const {
        return JoinPath(Folder(t), names[i]);
    }
    std::string Second(const Terminal& t) const { return Path(t, 1); }
};

// What becomes of the listed files of one kind under a fault.
struct Outcome {
    // One letter per listed file, in the kind's own words (see its test).
    std::string files = {};
    // Why a file the work did not do is not done, as the work tells it (the mover's report, the
    // double-click's message box); empty where the test asks only that it is told.
    std::string reason = {};
    bool reportWritten = true;  // the mover writes its report
    char doubleClick = 0;       // a deletion's double-click on the second, where it differs
    // What the second file holds when the work begins, where the fault changes it: the bytes a
    // move takes, the lines a message carries.
    std::optional<std::string> movedBytes = {};
    std::optional<Names> convertedLines = {};
    std::function<void(const Terminal&, const Listed&)> extra = nullptr;
};

struct AfterScanFault {
    const char* name;
    bool real = false;  // needs root
    std::function<void(Terminal&, const Listed&, Mounts&)> before = nullptr;
    std::function<void(Terminal&, const Listed&)> between = nullptr;  // after the scan
    std::optional<Outcome> move = {};
    std::optional<Outcome> conversion = {};
    std::optional<Outcome> deletion = {};
    bool asNobody = false;
};

const std::vector<AfterScanFault>& AfterScanFaults();

// Dates the entry itself `kOld` days before the clock's date, a link too, so that its age test
// holds whatever it points to.
void DateOld(const Terminal& t, const std::string& path);

}  // namespace tarvex::test
