// SPDX-License-Identifier: GPL-3.0-or-later
// A file that another program still writes or holds locked, as the terminal's decoder that
// pauses between bursts: it is neither moved nor converted in this run but left whole under its
// name for the next one, told as such, and no failure. What the program writes after the run
// is all there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "platform/FileSystem.h"
#include "support/Snapshot.h"
#include "support/Terminal.h"

namespace tarvex::test {
namespace {

const std::string kFirstBurst(6000, 'a');
const std::string kSecondBurst(7000, 'b');

// How the other program holds the file.
enum class Hold {
    OpenForWriting,   // opened it for writing before the run
    ExclusiveFlock,   // holds an exclusive flock on it, opened for reading
    OpensTheClaimed,  // opens it for writing once the run has claimed it
};

struct InUseCase {
    const char* name;
    Hold hold;
    bool writes;  // writes its second burst after the run
};

const InUseCase kCases[] = {
    {"a writer that opened it", Hold::OpenForWriting, true},
    {"an exclusive flock", Hold::ExclusiveFlock, false},
    {"a writer that opens it after the claim", Hold::OpensTheClaimed, true},
};

// The other program's descriptor of the file, closed when it goes.
class OtherProgram {
public:
    OtherProgram(Hold hold, const std::string& path) {
        if (hold == Hold::OpenForWriting) fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND);
        if (hold == Hold::ExclusiveFlock) {
            fd_ = ::open(path.c_str(), O_RDONLY);
            EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
        }
        if (hold != Hold::OpensTheClaimed) {
            EXPECT_GE(fd_, 0) << path;
        }
    }
    ~OtherProgram() {
        if (fd_ >= 0) ::close(fd_);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    void OpenForWriting(const std::string& path) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND);
        EXPECT_GE(fd_, 0) << path;
    }
    void WriteSecondBurst() const {
        EXPECT_EQ(::write(fd_, kSecondBurst.data(), kSecondBurst.size()),
                  static_cast<ssize_t>(kSecondBurst.size()));
    }

private:
    int fd_ = -1;
};

// What a file holds, in bursts: "6000 a, 7000 b".
std::string Bursts(const std::string& path) {
    const std::string text = Describe(path);
    if (text.starts_with('<')) return text;  // missing, or no file
    const auto count = [&text](char c) { return std::count(text.begin(), text.end(), c); };
    return std::to_string(count('a')) + " a, " + std::to_string(count('b')) + " b, " +
           std::to_string(static_cast<long>(text.size()) - count('a') - count('b')) + " other";
}

struct Pass {
    const char* name;  // the file in 7decode
    void (Housekeeping::*scan)();
};

void LeavesTheFileInUse(const InUseCase& held, const Pass& pass) {
    SCOPED_TRACE(std::string(held.name) + ", " + pass.name);
    Terminal t;
    t.settings.Info2Message = 1;
    const std::string& pattern =
        pass.scan == &Housekeeping::ScanArchives ? t.settings.ArchPattern : t.settings.InfoPattern;
    const std::string path = t.Decode(pass.name);
    t.Put(path, kFirstBurst);
    std::optional<OtherProgram> other(std::in_place, held.hold, path);
    if (held.hold == Hold::OpensTheClaimed)
        t.fileSystem.OnStep([&](FileStep step, const std::string& claimed) {
            if (step == FileStep::Claimed && claimed == path) {
                const Names claims = HiddenEntries(t.settings.DecodePath);
                if (claims.size() == 1)
                    other->OpenForWriting(t.Decode(claims[0] + "/" + pass.name));
            }
            return 0;
        });

    ::testing::internal::CaptureStderr();
    t.Pass(pattern, "0", pass.scan);
    const std::string told = ::testing::internal::GetCapturedStderr();
    t.fileSystem.OnStep(nullptr);
    if (held.writes) other->WriteSecondBurst();

    const std::string whole = held.writes ? "6000 a, 7000 b, 0 other" : "6000 a, 0 b, 0 other";
    EXPECT_EQ(Bursts(path), whole);
    EXPECT_EQ(HiddenEntries(t.settings.DecodePath), Names{});
    EXPECT_EQ(VisibleEntries(t.settings.MovedPath), Names{});
    EXPECT_EQ(t.fileActions.Failures(), 0);
    EXPECT_EQ(told, "tarvex: left 7decode/" + std::string(pass.name) +
                        " for the next run: in use by another program\n");
    if (pass.scan == &Housekeeping::ScanArchives) {
        EXPECT_NE(t.OnlyMessage().find("\r\n A.ZIP  not moved: in use by another program\r\n"),
                  std::string::npos)
            << t.OnlyMessage();
    } else {
        EXPECT_EQ(t.MailFiles(), Names{});
        EXPECT_EQ(t.hk.DeletedInfo, 0);
    }

    // Once the other program is done with it, the next run takes it whole.
    other.reset();
    t.Pass(pattern, "0", pass.scan);
    EXPECT_FALSE(PathExists(path));
    if (pass.scan == &Housekeeping::ScanArchives)
        EXPECT_EQ(Bursts(t.Moved(pass.name)), whole);
    else
        EXPECT_EQ(t.hk.DeletedInfo, 1);
}

TEST(InUse, AFileAnotherProgramWritesOrHoldsLockedIsLeftForTheNextRun) {
    for (const InUseCase& held : kCases)
        for (const Pass& pass : {Pass{"A.ZIP", &Housekeeping::ScanArchives},
                                 Pass{"b.inf", &Housekeeping::ScanInfoFiles}})
            LeavesTheFileInUse(held, pass);
}

}  // namespace
}  // namespace tarvex::test
