// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <iterator>

#include "platform/PosixFiles.h"
#include "platform/SystemReasons.h"
#include "platform/Translation.h"

namespace tarvex {
namespace {

// The errors a file operation of the program can meet, in the C library's English words.
constexpr SystemReason kReasons[] = {
    {EPERM, TrMark("Operation not permitted")},
    {ENOENT, TrMark("No such file or directory")},
    {EINTR, TrMark("Interrupted system call")},
    {EIO, TrMark("Input/output error")},
    {ENXIO, TrMark("No such device or address")},
    {EBADF, TrMark("Bad file descriptor")},
    {EAGAIN, TrMark("Resource temporarily unavailable")},
    {ENOMEM, TrMark("Cannot allocate memory")},
    {EACCES, TrMark("Permission denied")},
    {EFAULT, TrMark("Bad address")},
    {EBUSY, TrMark("Device or resource busy")},
    {EEXIST, TrMark("File exists")},
    {EXDEV, TrMark("Invalid cross-device link")},
    {ENODEV, TrMark("No such device")},
    {ENOTDIR, TrMark("Not a directory")},
    {EISDIR, TrMark("Is a directory")},
    {EINVAL, TrMark("Invalid argument")},
    {ENFILE, TrMark("Too many open files in system")},
    {EMFILE, TrMark("Too many open files")},
    {ETXTBSY, TrMark("Text file busy")},
    {EFBIG, TrMark("File too large")},
    {ENOSPC, TrMark("No space left on device")},
    {EROFS, TrMark("Read-only file system")},
    {EMLINK, TrMark("Too many links")},
    {EPIPE, TrMark("Broken pipe")},
    {ENAMETOOLONG, TrMark("File name too long")},
    {ENOSYS, TrMark("Function not implemented")},
    {ENOTEMPTY, TrMark("Directory not empty")},
    {ELOOP, TrMark("Too many levels of symbolic links")},
    {EOVERFLOW, TrMark("Value too large for defined data type")},
    {EOPNOTSUPP, TrMark("Operation not supported")},
    {ENOTCONN, TrMark("Transport endpoint is not connected")},
    {ETIMEDOUT, TrMark("Connection timed out")},
    {ESTALE, TrMark("Stale file handle")},
    {EDQUOT, TrMark("Disk quota exceeded")},
    {ECANCELED, TrMark("Operation canceled")},
};

}  // namespace

// The shared interface carries the code as unsigned long so that a Win32 code fits as well. An
// errno is a small positive int, so the cast back keeps its value: ENOENT passed in as 2 arrives
// as 2.
std::string SystemReasonText(unsigned long code) {
    return posix::ErrorText(static_cast<int>(code));
}

// The table is constant and lasts for the whole run, so callers may keep the pointer and free
// nothing. TranslatedSystemReason scans from here, and each entry's English text is both what it
// hands to Tr and what it compares the answer with. Where two errno names share a number, as
// EAGAIN and EWOULDBLOCK do on Linux, one entry serves both.
const SystemReason* SystemReasonsBegin() {
    return std::begin(kReasons);
}

// One past the last entry: a bound to compare with, never to read through. It follows from the
// array's size, so a new row is found without a count or a closing marker to keep up.
const SystemReason* SystemReasonsEnd() {
    return std::end(kReasons);
}

}  // namespace tarvex
