// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Leftovers.h"

namespace tarvex::leftovers {
namespace {

// "PID-N", what follows a leftover's marker.
bool IsRunNumber(std::string_view text) {
    const std::size_t dash = text.find('-');
    // Something must stand on both sides of the first dash: "12-3" passes, "-3" and "12-" do not.
    return dash != 0 && dash != std::string_view::npos && dash + 1 != text.size() &&
           text.find_first_not_of("0123456789-") == std::string_view::npos;
}

}  // namespace

bool NamedAsATemporary(std::string_view name) {
    // The last marker counts, as NAME may hold one itself.
    const std::size_t at = name.rfind(kTemporaryMarker);
    return name.starts_with('.') && at != std::string_view::npos &&
           IsRunNumber(name.substr(at + kTemporaryMarker.size()));
}

bool NamedAsAClaim(std::string_view name) {
    if (!name.starts_with(kClaimMarker)) return false;
    const std::string_view rest = name.substr(kClaimMarker.size());
    // Without "=" find gives npos and substr keeps all of rest, so a claim folder's name passes
    // too.
    return IsRunNumber(rest.substr(0, rest.find('=')));  // a claim beside the file: "PID-N=NAME"
}

}  // namespace tarvex::leftovers
