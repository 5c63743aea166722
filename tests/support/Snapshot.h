// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

namespace tarvex::test {

// What lies under a path, without following a link or opening a pipe: the bytes of a regular
// file, or "<missing>", "<folder>", "<fifo>", "<link to TARGET>", "<other>". Two equal
// descriptions taken before and after an operation mean it left that path alone.
std::string Describe(const std::string& path);

// Every entry below `folder`, hidden ones included, by its path relative to the folder:
// what Describe says of it, its permission bits and its last-write time to the nanosecond.
// Two equal trees taken before and after a run mean the run changed nothing there.
std::map<std::string, std::string> DescribeTree(const std::string& folder);

}  // namespace tarvex::test
