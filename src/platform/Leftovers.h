// SPDX-License-Identifier: GPL-3.0-or-later
// The names a run gives its hidden files while it works, and how TidyLeftovers knows them again
// when the run died. Included by the file operations of this folder, never above it.
#pragma once

#include <string_view>

namespace tarvex::leftovers {

// A temporary file beside the file it becomes: ".NAME.tarvex-PID-N".
inline constexpr std::string_view kTemporaryMarker = ".tarvex-";
// A claim (POSIX only): a folder ".tarvex-claim-PID-N" that holds the file under its name, or on
// a full disk the file itself renamed to ".tarvex-claim-PID-N=NAME".
inline constexpr std::string_view kClaimMarker = ".tarvex-claim-";

// Whether a name is of a temporary's shape, or of a claim's. The process number only keeps the
// names of two runs apart; it says nothing of whether that run still lives, as numbers are
// reused.
bool NamedAsATemporary(std::string_view name);
bool NamedAsAClaim(std::string_view name);

}  // namespace tarvex::leftovers
