// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/RealFaults.h"
#include "support/Terminal.h"

namespace tarvex::test {

// Sets up real processes, accounts and mounts that make file operations fail as they would outside
// a test. Each mounting constructor calls PrivateMounts before it mounts, so that the mount stays
// within this process's namespace, and a step that fails leaves mounted_ false with the cause in
// reason_. The destructors unmount what was mounted. FatCard also depends on two outside programs,
// run through Start and Wait, and recognises a finished mount by a changed device number.
bool RunningAsRoot() {
    return ::geteuid() == 0;
}

long EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The child has been reaped by now, so its number belongs to no process, not even a zombie,
    // until the kernel hands it out again.
    return child;
}

std::optional<bool> RunAsNobody(const std::function<bool()>& action) {
    // Exit statuses of the child: the action's result, or that it never ran.
    constexpr int kTrue = 0, kFalse = 1, kNoRights = 2;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        // Groups go first, because the process loses the right to change them once it gives up
        // root's user id. Setting the real, effective and saved ids together leaves none to switch
        // back to.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobodyId, kNobodyId, kNobodyId) != 0 ||
            ::setresuid(kNobodyId, kNobodyId, kNobodyId) != 0)
            ::_exit(kNoRights);
        ::_exit(action() ? kTrue : kFalse);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return std::nullopt;
    // An action that crashes the child yields nothing, not false.
    if (!WIFEXITED(status)) return std::nullopt;
    switch (WEXITSTATUS(status)) {
        case kTrue:
            return true;
        case kFalse:
            return false;
        default:
            return std::nullopt;
    }
}

bool PrivateMounts() {
    // The static runs unshare once and later calls get the first result, so all the mounts share
    // one namespace.
    static const bool made = [] {
        if (::unshare(CLONE_NEWNS) != 0) return false;
        // Mounts below "/" must not spread back into the namespace we came from.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return made;
}

TinyDisk::TinyDisk(std::string folder, std::string size) : folder_(std::move(folder)) {
    if (::mkdir(folder_.c_str(), 0755) != 0 && errno != EEXIST) {
        reason_ = "cannot make " + folder_ + ": " + std::strerror(errno);
        return;
    }
    if (!PrivateMounts()) {
        reason_ = std::string("cannot have mounts of its own: ") + std::strerror(errno);
        return;
    }
    const std::string options = "size=" + size + ",mode=0755";
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        reason_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

TinyDisk::~TinyDisk() {
    // A busy mount refuses the plain unmount; MNT_DETACH then takes it out of the tree at once and
    // lets it go when its last user does.
    if (mounted_ && ::umount2(folder_.c_str(), 0) != 0) ::umount2(folder_.c_str(), MNT_DETACH);
}

void TinyDisk::Fill() const {
    const std::string path = folder_ + "/" + kFillerName;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << "cannot create " << path;
    const std::string block(512, 'f');
    ssize_t written = 0;
    do {
        written = ::write(fd, block.data(), block.size());
    } while (written > 0);
    // Top up whatever part of a block is left.
    while (::write(fd, "f", 1) == 1) {
    }
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    ASSERT_EQ(error, ENOSPC) << "filling the tiny disk stopped for another reason";
}

ReadOnlyView::ReadOnlyView(std::string folder) : folder_(std::move(folder)) {
    if (!PrivateMounts()) {
        reason_ = std::string("cannot have mounts of its own: ") + std::strerror(errno);
        return;
    }
    // Binding the folder onto itself gives the same files a second mount, whose read-only flag
    // leaves the underlying file system as it was.
    if (::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        reason_ = std::string("cannot bind-mount ") + folder_ + ": " + std::strerror(errno);
        return;
    }
    // A bind mount takes its read-only flag only from a remount.
    if (::mount(nullptr, folder_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) !=
        0) {
        reason_ = std::string("cannot make the bind mount read-only: ") + std::strerror(errno);
        ::umount2(folder_.c_str(), MNT_DETACH);
        return;
    }
    mounted_ = true;
}

ReadOnlyView::~ReadOnlyView() {
    if (mounted_ && ::umount2(folder_.c_str(), 0) != 0) ::umount2(folder_.c_str(), MNT_DETACH);
}

namespace {

// Starts `argv` with the system folders on PATH (mkfs.vfat lies in /usr/sbin) and its output
// dropped; the child ends with the test process. The process number, or -1.
pid_t Start(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const char* path = std::getenv("PATH");
    const std::string searched = std::string(path ? path : "/usr/bin:/bin") + ":/usr/sbin:/sbin";
    ::setenv("PATH", searched.c_str(), 1);
    // The descriptor itself closes at exec, while its copies from dup2 do not inherit that flag
    // and stay open for output.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

// The exit status of a child, or -1 when it did not exit.
int Wait(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

dev_t DeviceOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_dev : 0;
}

}  // namespace

FatCard::FatCard(std::string folder, int megabytes)
    : folder_(std::move(folder)), image_(folder_ + ".img") {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        reason_ = std::string("no FUSE here: /dev/fuse: ") + std::strerror(errno);
        return;
    }
    if (!PrivateMounts()) {
        reason_ = std::string("cannot have mounts of its own: ") + std::strerror(errno);
        return;
    }
    if (::mkdir(folder_.c_str(), 0755) != 0 && errno != EEXIST) {
        reason_ = "cannot make " + folder_ + ": " + std::strerror(errno);
        return;
    }
    // mkfs.vfat counts in blocks of 1024 bytes, so 8 megabytes are passed as 8192.
    const int made = Wait(Start({"mkfs.vfat", "-C", image_, std::to_string(megabytes * 1024)}));
    if (made != 0) {
        reason_ =
            "mkfs.vfat (dosfstools) could not make a FAT image, status " + std::to_string(made);
        return;
    }
    // Taken before the server starts, since the mount shows itself only by a device number that
    // differs from this one.
    const dev_t before = DeviceOf(folder_);
    // In the foreground, as a child of the test that it does not outlive.
    server_ = Start({"fusefat", "-f", "-o", "rw+,allow_other", image_, folder_});
    // Up to 2000 looks with 10 ms between them allow about 20 seconds.
    for (int waited = 0; server_ > 0 && waited < 2000; ++waited) {
        if (DeviceOf(folder_) != before) {
            mounted_ = true;
            return;
        }
        int status = 0;
        if (::waitpid(server_, &status, WNOHANG) == server_) {
            // The server has just been reaped, so the destructor must neither signal nor await its
            // number, which another process may get.
            server_ = -1;
            // 127 is the status that Start's child ends with when exec fails.
            reason_ = WIFEXITED(status) && WEXITSTATUS(status) == 127
                          ? "fusefat is not installed"
                          : "fusefat could not mount the FAT image";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Reached after the time limit, with server_ still set so that the destructor stops the
    // program, or at once when the fork failed.
    reason_ = "fusefat did not mount the FAT image";
}

// The mount goes before its server, and the server before the image it reads. The image is deleted
// even when mounting failed.
FatCard::~FatCard() {
    if (mounted_ && ::umount2(folder_.c_str(), 0) != 0) ::umount2(folder_.c_str(), MNT_DETACH);
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        Wait(server_);
    }
    ::unlink(image_.c_str());
}

// Special files: what only a POSIX file system makes.
void MakeFifo(const std::string& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

void MakeLink(const std::string& target, const std::string& link) {
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
}

bool IsLink(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself, so one whose target is missing still counts.
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void GiveToNobody(const std::string& path) {
    ASSERT_EQ(::lchown(path.c_str(), kNobodyId, kNobodyId), 0) << path;
}

}  // namespace tarvex::test
