// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/NamesAndAttributes.h"
#include "support/RealFaults.h"
#include "support/TempDir.h"

namespace tarvex::test {
namespace {

// Runs a program with its output discarded; true when it ended with status 0.
bool Run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            ::_exit(126);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace

void SetReadOnly(const std::string& path, bool readOnly) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
    const mode_t mode = readOnly ? st.st_mode & ~0222 : st.st_mode | 0200;
    ASSERT_EQ(::chmod(path.c_str(), mode & 07777), 0) << path;
}

bool IsReadOnly(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

std::optional<std::string> WriteCaseTwin(const std::string& path, std::string_view bytes) {
    WriteFile(path, bytes);
    return std::nullopt;
}

// A FAT image beside the folder, mounted on it by fusefat.
CaseBlindFolder::CaseBlindFolder(std::string folder)
    : folder_(std::move(folder)), image_(folder_ + ".fat") {
    MakeFolder(folder_);
    if (!RunningAsRoot() || !PrivateMounts()) {
        reason_ = "a FAT file system through FUSE needs root here, with mounts of its own";
        return;
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        reason_ = std::string("no FUSE here: /dev/fuse: ") + std::strerror(errno);
        return;
    }
    if (!Run({"truncate", "-s", "8M", image_}) || !Run({"mkfs.vfat", image_})) {
        reason_ = "cannot make a FAT image (mkfs.vfat, from dosfstools)";
        return;
    }
    if (!Run({"fusefat", "-o", "rw+", image_, folder_})) {
        reason_ = "cannot mount a FAT image through FUSE (fusefat)";
        return;
    }
    mounted_ = true;
    ready_ = true;
}

CaseBlindFolder::~CaseBlindFolder() {
    if (mounted_ && ::umount2(folder_.c_str(), 0) != 0) ::umount2(folder_.c_str(), MNT_DETACH);
    if (!image_.empty()) ::unlink(image_.c_str());
}

}  // namespace tarvex::test
