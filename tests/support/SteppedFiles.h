// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/FileSystem.h"

namespace tarvex::test {

// The system's file system of one SteppedFiles, made before the wrapper that forwards to it.
struct OwnSystemFiles {
    SystemFileSystem system;
};

// The system's file system with the steps of its operations handed to the test: what a test does
// as another program would at a step, or a step made to fail as a failing disk would.
class SteppedFiles final : private OwnSystemFiles, public FileSystemWrapper {
public:
    // Called at every step: 0 to go on, or the errno that the step then fails with.
    using Step = std::function<int(FileStep step, const std::string& path)>;

    SteppedFiles() : FileSystemWrapper(system) {}

    // From now on every step goes to `step`; none for the system's own.
    void OnStep(Step step) { step_ = std::move(step); }
    // Calls `act` once, at the first `step` on `path`, which then fails with `error` (0: goes on);
    // every other step goes on.
    void OnceAt(FileStep step, std::string path, std::function<void()> act, int error = 0) {
        OnStep([=, path = std::move(path), done = false](FileStep s, const std::string& p) mutable {
            if (s != step || p != path || done) return 0;
            done = true;
            if (act) act();
            return error;
        });
    }

    int AtStep(FileStep step, const std::string& path) const override {
        return step_ ? step_(step, path) : FileSystemWrapper::AtStep(step, path);
    }

private:
    Step step_;
};

}  // namespace tarvex::test
