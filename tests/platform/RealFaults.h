#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tarvex::test {

// The unprivileged user and group that RunAsNobody switches to.
inline constexpr unsigned kNobodyId = 65534;

bool RunningAsRoot();

// Runs `action` in a forked child that has dropped to user and group kNobodyId with no
// supplementary groups, and returns what the action returned. Nothing when the child could not
// be started or could not drop its rights. The action must not use GoogleTest assertions.
std::optional<bool> RunAsNobody(const std::function<bool()>& action);

// A tmpfs of a few kilobytes mounted on a new folder for the life of the object, to make a
// full disk for real. Mounting needs root; mounted() says whether it worked and reason() why not.
class TinyDisk {
  public:
    explicit TinyDisk(std::string folder);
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

}  // namespace tarvex::test
