// SPDX-License-Identifier: GPL-3.0-or-later
#include "housekeeping/ListedFileRule.h"

#include <iterator>

namespace tarvex {
namespace {

// One line of the rules: when the pattern equals the settings pattern `named` (and, in a pass,
// the file is old where that is asked and the conversion switch is as asked), `action` is done
// and the file counts as `kind`.
struct Rule {
    std::string Settings::*named;
    bool inPass;
    bool onDoubleClick;
    bool onlyOld;      // in a pass
    int info2Message;  // in a pass: the switch's value asked for, or -1 for any
    ListedFileAction action;
    ListedFileKind kind;
};

using A = ListedFileAction;
using K = ListedFileKind;

// 7plusold is listed with SplitPattern: OldPattern only marks the pass and never names a list.
// A double-clicked information file is deleted, whatever the conversion switch says.
constexpr Rule kRules[] = {
    {&Settings::OldPattern, true, false, true, -1, A::Delete, K::DecodedPart},
    {&Settings::SplitPattern, true, true, true, -1, A::Delete, K::UndecodedPart},
    {&Settings::ArchPattern, true, true, false, -1, A::Move, K::Archive},
    {&Settings::InfoPattern, true, false, false, 1, A::Convert, K::InfoFile},
    {&Settings::InfoPattern, true, false, true, 0, A::Delete, K::InfoFile},
    {&Settings::InfoPattern, false, true, false, -1, A::Delete, K::InfoFile},
};

bool Holds(const Rule& rule, const std::string& pattern, const Settings& settings,
           ListedFileAge age) {
    if (pattern != settings.*rule.named) return false;
    if (age == ListedFileAge::DoubleClicked) return rule.onDoubleClick;
    return rule.inPass && (!rule.onlyOld || age == ListedFileAge::Old) &&
           (rule.info2Message == -1 || settings.Info2Message == rule.info2Message);
}

}  // namespace

ListedFileDecision DecideListedFile(const std::string& pattern, const Settings& settings,
                                    ListedFileAge age) {
    for (const Rule& rule : kRules)
        if (Holds(rule, pattern, settings, age)) return {rule.action, rule.kind};
    return {};
}

ListedFileKind ListedKindAfterDoubleClick(const std::string& pattern, const Settings& settings) {
    for (auto rule = std::rbegin(kRules); rule != std::rend(kRules); ++rule)
        if (Holds(*rule, pattern, settings, ListedFileAge::DoubleClicked)) return rule->kind;
    return ListedFileKind::None;
}

bool PassOnlyDeletesOldFiles(const std::string& pattern, const Settings& settings,
                             ListedFileKind* kind) {
    const ListedFileDecision old = DecideListedFile(pattern, settings, ListedFileAge::Old);
    if (old.action != A::Delete) return false;
    if (DecideListedFile(pattern, settings, ListedFileAge::Young).action != A::Leave) return false;
    *kind = old.kind;
    return true;
}

}  // namespace tarvex
