// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has neither mounts of a process's own nor a switch to another user that a test can
// make, and no FIFOs: the tests of real faults skip there with the reason. Links are Windows'
// symbolic links.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "support/RealFaults.h"
#include "support/TempDir.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

constexpr const char* kNoMounts = "tmpfs and bind mounts are Linux-only";

}  // namespace

bool RunningAsRoot() {
    return false;
}

std::optional<bool> RunAsNobody(const std::function<bool()>&) {
    return std::nullopt;
}

bool PrivateMounts() {
    return false;
}

TinyDisk::TinyDisk(std::string folder, std::string)
    : folder_(std::move(folder)), reason_(kNoMounts) {}
TinyDisk::~TinyDisk() = default;
void TinyDisk::Fill() const {}

ReadOnlyView::ReadOnlyView(std::string folder) : folder_(std::move(folder)), reason_(kNoMounts) {}
ReadOnlyView::~ReadOnlyView() = default;

FatCard::FatCard(std::string folder, int)
    : folder_(std::move(folder)), reason_("FAT through FUSE is Linux-only") {}
FatCard::~FatCard() = default;

void MakeFifo(const std::string& path) {
    FAIL() << "Windows has no FIFO to make at " << path;
}

void MakeLink(const std::string& target, const std::string& link) {
    const std::filesystem::path to = NativePath(target);
    const DWORD flags = (std::filesystem::is_directory(to) ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) |
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    ASSERT_TRUE(::CreateSymbolicLinkW(NativePath(link).c_str(), to.c_str(), flags))
        << link << ": error " << ::GetLastError();
}

bool IsLink(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(NativePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void GiveToNobody(const std::string& path) {
    FAIL() << "Windows has no user " << kNobodyId << " to give " << path << " to";
}

}  // namespace tarvex::test
