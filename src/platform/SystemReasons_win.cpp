// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <iterator>

#include "platform/SystemReasons.h"
#include "platform/Translation.h"
#include "platform/WinText.h"

namespace tarvex {
namespace {

// The errors a file operation of the program can meet, in Windows' English words.
constexpr SystemReason kReasons[] = {
    {ERROR_FILE_NOT_FOUND, TrMark("The system cannot find the file specified.")},
    {ERROR_PATH_NOT_FOUND, TrMark("The system cannot find the path specified.")},
    {ERROR_TOO_MANY_OPEN_FILES, TrMark("The system cannot open the file.")},
    {ERROR_ACCESS_DENIED, TrMark("Access is denied.")},
    {ERROR_INVALID_HANDLE, TrMark("The handle is invalid.")},
    {ERROR_NOT_ENOUGH_MEMORY,
     TrMark("Not enough memory resources are available to process this command.")},
    {ERROR_NOT_SAME_DEVICE, TrMark("The system cannot move the file to a different disk drive.")},
    {ERROR_WRITE_PROTECT, TrMark("The media is write protected.")},
    {ERROR_SHARING_VIOLATION,
     TrMark("The process cannot access the file because it is being used by another process.")},
    {ERROR_LOCK_VIOLATION, TrMark("The process cannot access the file because another process "
                                  "has locked a portion of the file.")},
    {ERROR_HANDLE_DISK_FULL, TrMark("The disk is full.")},
    {ERROR_FILE_EXISTS, TrMark("The file exists.")},
    {ERROR_INVALID_PARAMETER, TrMark("The parameter is incorrect.")},
    {ERROR_DISK_FULL, TrMark("There is not enough space on the disk.")},
    {ERROR_INVALID_NAME,
     TrMark("The filename, directory name, or volume label syntax is incorrect.")},
    {ERROR_DIR_NOT_EMPTY, TrMark("The directory is not empty.")},
    {ERROR_ALREADY_EXISTS, TrMark("Cannot create a file when that file already exists.")},
    {ERROR_FILENAME_EXCED_RANGE, TrMark("The filename or extension is too long.")},
    {ERROR_DIRECTORY, TrMark("The directory name is invalid.")},
    {ERROR_CANT_ACCESS_FILE, TrMark("The file cannot be accessed by the system.")},
};

}  // namespace

// Takes a Win32 code, as GetLastError gives it, not an errno: the two number their errors
// differently, and EEXIST (17) would be read here as ERROR_NOT_SAME_DEVICE (17). DWORD is itself
// an unsigned long on Windows, so the cast changes no value.
std::string SystemReasonText(unsigned long code) {
    return win::ErrorText(static_cast<DWORD>(code));
}

// Conditions that look alike keep rows of their own because Windows gives them different codes and
// words: a full disk is either 39 (ERROR_HANDLE_DISK_FULL) or 112 (ERROR_DISK_FULL), and the scan
// matches the exact number only. The closing full stop belongs to each text handed to Tr.
const SystemReason* SystemReasonsBegin() {
    return std::begin(kReasons);
}

// The end of the half-open range that starts at SystemReasonsBegin; a scan that reaches it has
// found no entry for its code. Both pointers must come from this same array for the loop to end.
const SystemReason* SystemReasonsEnd() {
    return std::end(kReasons);
}

}  // namespace tarvex
