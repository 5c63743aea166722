// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tarvex::test {

// What lies under a path, without following a link or opening a pipe: the bytes of a regular
// file, or "<missing>", "<folder>", "<fifo>", "<link to TARGET>", "<other>". Two equal
// descriptions taken before and after an operation mean it left that path alone.
std::string Describe(const std::string& path);

}  // namespace tarvex::test
