// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tarvex::test {

// The unprivileged user and group that RunAsNobody switches to.
inline constexpr unsigned kNobodyId = 65534;

bool RunningAsRoot();

// The number of a process that has ended, as a run that died leaves it in its leftovers' names.
long EndedProcess();

// Runs `action` in a forked child that has dropped to user and group kNobodyId with no
// supplementary groups, and returns what the action returned. Nothing when the child could not
// be started or could not drop its rights. The action must not use GoogleTest assertions.
std::optional<bool> RunAsNobody(const std::function<bool()>& action);

// Gives this process (and the children it starts afterwards) mounts of its own, once: a mount
// made by a test is then seen by no other process and goes away with the process, even when
// the test dies. False when the process may not (not root).
bool PrivateMounts();

// A tmpfs of a few kilobytes mounted on a folder (made when missing) for the life of the object, to
// make a full disk for real. Mounting needs root; mounted() says whether it worked and reason() why
// not.
class TinyDisk {
public:
    explicit TinyDisk(std::string folder, std::string size = "16k");
    ~TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    const std::string& folder() const { return folder_; }
    // Writes the file kFillerName until the disk has no byte left.
    void Fill() const;

    static constexpr const char* kFillerName = "filler";

private:
    std::string folder_;
    bool mounted_ = false;
    std::string reason_;
};

// An existing folder made read-only in place for the life of the object, by a read-only bind
// mount of the folder onto itself (what `mount --bind -o ro` does): a write fails with EROFS
// even for root. Needs root; mounted() and reason() as for TinyDisk.
class ReadOnlyView {
public:
    explicit ReadOnlyView(std::string folder);
    ~ReadOnlyView();
    ReadOnlyView(const ReadOnlyView&) = delete;
    ReadOnlyView& operator=(const ReadOnlyView&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string reason_;
};

// A FAT file system of a few megabytes mounted through FUSE on a folder (made when missing) for
// the life of the object, as a terminal program on an SD card or a USB stick has its folders: an
// image file made by mkfs.vfat beside the folder, served by fusefat. There a rename that must
// not replace fails with EINVAL, a second link with EPERM and permission bits with ENOSYS, and
// letter case is not told apart. Needs root, /dev/fuse, fusefat and mkfs.vfat (dosfstools);
// mounted() and reason() as for TinyDisk.
class FatCard {
public:
    explicit FatCard(std::string folder, int megabytes = 8);
    ~FatCard();
    FatCard(const FatCard&) = delete;
    FatCard& operator=(const FatCard&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::string image_;
    int server_ = -1;  // the process number of fusefat, which serves the mount
    bool mounted_ = false;
    std::string reason_;
};

// The mounts one test case makes, released when the case ends.
struct Mounts {
    std::optional<TinyDisk> disk;
    std::optional<ReadOnlyView> readOnly;
    std::optional<FatCard> fat;
};

}  // namespace tarvex::test
