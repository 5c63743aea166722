// SPDX-License-Identifier: GPL-3.0-or-later
// Windows implementation of the file operations. Names are UTF-8 inside the program and UTF-16
// at every Win32 call. Only plain files are acted on: a directory, a device or a reparse point
// (a symbolic link or a junction) is opened as itself, never followed, and refused. A folder
// handle is held open without FILE_SHARE_DELETE, so the folder cannot be renamed or removed
// while the program works in it; a file being copied is held without FILE_SHARE_WRITE and
// FILE_SHARE_DELETE, so nobody changes, replaces or removes it until its copy is whole.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/EntryFacts.h"
#include "platform/FileSystem.h"
#include "platform/Leftovers.h"
#include "platform/SystemFiles.h"
#include "platform/Translation.h"
#include "platform/WinFiles.h"

namespace tarvex {

using namespace win;

namespace {

// The longest name of a folder entry, in UTF-16 units; the temporary names are kept shorter.
constexpr std::size_t kNameMax = 255;

// A folder, opened so that it stays where it is while the handle lives.
HANDLE OpenFolder(const std::string& folder) {
    return ::CreateFileW(SystemPath(folder.empty() ? "." : folder).c_str(), FILE_LIST_DIRECTORY,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

bool SameContentStamp(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return SizeOf(a) == SizeOf(b) && ::CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) == 0;
}

std::optional<FolderIdentity> IdentityOf(HANDLE folder) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(folder, &info)) return std::nullopt;
    return FolderIdentity{
        info.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

FileTime FileTimeOf(const FILETIME& when) {
    const std::int64_t ticks = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(when.dwHighDateTime) << 32) | when.dwLowDateTime);
    // Rounded down to the second: a day begins on a whole second, so the date stays the same.
    std::int64_t seconds = ticks / kTicksPerSecond;
    if (ticks % kTicksPerSecond < 0) --seconds;
    return FileTime{seconds - kSecondsFrom1601To1970};
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return {".", path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// Whether a new file may be renamed over the entry `path`: it is missing, or a plain file without
// the read-only attribute (the system would refuse that one, too). *existing tells whether it is
// there.
FileStatus CheckReplaceable(const std::string& path, bool* existing) {
    const DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
    *existing = attributes != INVALID_FILE_ATTRIBUTES;
    if (!*existing) return FileStatus::Ok();
    if (!IsPlainFile(attributes))
        return FileStatus::Failure(path, TrMark("not a regular file"), EINVAL);
    if (attributes & FILE_ATTRIBUTE_READONLY) return Win32Failure(path, ERROR_ACCESS_DENIED);
    return FileStatus::Ok();
}

}  // namespace

// The C runtime's texts are English in every language; the catalogue has them in the user's.
FileStatus FileStatus::PosixError(std::string path, int error) {
    return Failure(std::move(path), Tr(std::strerror(error)), std::strerror(error), error);
}

// A hidden temporary file beside the file `path`, which gets that name on Commit only once it
// is whole and on the disk, and is removed again when it never gets there.
class TemporaryFile {
public:
    enum class Naming { Replace, NeverReplace };

    TemporaryFile(const FileSystem& files, std::string path)
        : files_(files), path_(std::move(path)) {
        static unsigned counter = 0;
        const auto [folder, name] = SplitPath(path_);
        for (int attempt = 0; attempt < 100 && !file_.valid(); ++attempt) {
            const std::string suffix = std::string(leftovers::kTemporaryMarker) +
                                       std::to_string(::GetCurrentProcessId()) + "-" +
                                       std::to_string(++counter);
            std::string tempName(1, '.');
            tempName.append(name, 0, kNameMax - 1 - suffix.size()).append(suffix);
            tempPath_ = JoinPath(folder, tempName);
            file_.Reset(::CreateFileW(SystemPath(tempPath_).c_str(), GENERIC_WRITE | DELETE, 0,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!file_.valid() && ::GetLastError() != ERROR_FILE_EXISTS) break;
        }
        if (!file_.valid()) {
            status_ = LastFailure(path_);
            tempPath_.clear();
        }
    }
    ~TemporaryFile() { Discard(); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    HANDLE handle() const { return file_.get(); }
    const FileStatus& status() const { return status_; }

    // Records the first failure of any step on the file; later ones keep it.
    const FileStatus& Fail(DWORD error) {
        if (status_) status_ = Win32Failure(path_, error);
        return status_;
    }

    const FileStatus& Write(std::string_view bytes) {
        if (status_ && !WriteAll(file_.get(), bytes)) Fail(::GetLastError());
        return status_;
    }

    // The tail every written file shares: flush, close, rename with the rename on the disk.
    FileStatus Commit(Naming naming) {
        if (const int hooked = status_ ? files_.ReportStep(FileStep::FlushFile, path_) : 0;
            hooked != 0)
            status_ = StepFailure(path_, hooked);
        if (status_ && !::FlushFileBuffers(file_.get())) Fail(::GetLastError());
        if (status_ && !file_.Close()) Fail(::GetLastError());
        if (!status_) {
            Discard();
            return status_;
        }
        const DWORD flags =
            MOVEFILE_WRITE_THROUGH | (naming == Naming::Replace ? MOVEFILE_REPLACE_EXISTING : 0);
        if (!::MoveFileExW(SystemPath(tempPath_).c_str(), SystemPath(path_).c_str(), flags)) {
            const DWORD error = ::GetLastError();
            Discard();
            return Fail(error);
        }
        tempPath_.clear();
        return status_;
    }

private:
    void Discard() {
        // Still open, the file goes with its handle; closed, by its name.
        if (file_.valid() && DeleteByHandle(file_.get())) tempPath_.clear();
        file_.Close();
        if (!tempPath_.empty()) ::DeleteFileW(SystemPath(tempPath_).c_str());
        tempPath_.clear();
    }

    const FileSystem& files_;  // what the steps are reported to
    std::string path_;
    std::string tempPath_;
    Handle file_;
    FileStatus status_;
};

bool FolderExists(const std::string& folder) {
    const DWORD attributes = ::GetFileAttributesW(SystemPath(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

// The path the system resolves an open folder to, links and junctions followed; empty when it
// cannot tell.
std::wstring FinalPath(const std::string& folder) {
    Handle handle(OpenFolder(folder));
    if (!handle.valid()) return {};
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetFinalPathNameByHandleW(handle.get(), path.data(), static_cast<DWORD>(path.size()),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

bool FolderIsWithin(const std::string& folder, const std::string& outer) {
    const std::wstring inner = FinalPath(folder);
    std::wstring prefix = FinalPath(outer);
    if (inner.empty() || prefix.empty()) return false;
    if (EqualIgnoringCase(inner, prefix)) return true;
    if (prefix.back() != L'\\') prefix.push_back(L'\\');
    return inner.size() > prefix.size() &&
           EqualIgnoringCase(std::wstring_view(inner).substr(0, prefix.size()), prefix);
}

std::optional<EntryFacts> FactsOf(const std::string& path) {
    Handle entry(OpenEntry(path, FILE_READ_ATTRIBUTES, kShareAll));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!entry.valid() || !::GetFileInformationByHandle(entry.get(), &info)) return std::nullopt;
    const auto ticks = [](const FILETIME& t) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                                         t.dwLowDateTime);
    };
    return EntryFacts{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
                      SizeOf(info), ticks(info.ftLastWriteTime), ticks(info.ftCreationTime)};
}

bool PathExists(const std::string& path) {
    return ::GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string NameInFolder(const std::string&, const std::string& name,
                         std::vector<std::string>* variants) {
    if (variants) variants->clear();
    return name;
}

// The folder is there, a folder, and on a volume that takes writes; what its access rules say
// is learnt when a file is made there.
FileStatus CanCreateFilesIn(const std::string& folder) {
    const std::wstring wide = Widen(folder);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Win32Failure(folder, ::GetLastError());
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Win32Failure(folder, ERROR_DIRECTORY);
    wchar_t volume[MAX_PATH + 1] = {};
    DWORD flags = 0;
    if (::GetVolumePathNameW(wide.c_str(), volume, MAX_PATH + 1) &&
        ::GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
        (flags & FILE_READ_ONLY_VOLUME))
        return Win32Failure(folder, ERROR_WRITE_PROTECT);
    return FileStatus::Ok();
}

FileStatus ForEachRegularFile(const std::string& folder,
                              const std::function<void(std::string_view name)>& visit,
                              std::optional<FolderIdentity>* listed) {
    if (listed) listed->reset();
    // A missing folder lists nothing; any other folder that cannot be read is a failure.
    const auto failure = [&folder](DWORD error) {
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? FileStatus::Ok()
                   : Win32Failure(folder, error);
    };
    Handle folderHandle(OpenFolder(folder));
    if (!folderHandle.valid()) return failure(::GetLastError());
    if (listed) *listed = IdentityOf(folderHandle.get());
    WIN32_FIND_DATAW entry{};
    HANDLE find =
        ::FindFirstFileExW(SystemPath(JoinPath(folder, "*")).c_str(), FindExInfoBasic, &entry,
                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return failure(::GetLastError());
    constexpr DWORD kHidden = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    do {
        if (entry.cFileName[0] == L'.') continue;  // hidden, and "." and ".."
        if (IsPlainFile(entry.dwFileAttributes) && !(entry.dwFileAttributes & kHidden))
            visit(win::Narrow(entry.cFileName));
    } while (::FindNextFileW(find, &entry));
    const DWORD error = ::GetLastError();
    ::FindClose(find);
    return error == ERROR_NO_MORE_FILES ? FileStatus::Ok() : Win32Failure(folder, error);
}

int UsefulUnlinkThreads() {
    return 1;
}

std::optional<FileTime> LastWriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return FileTimeOf(data.ftLastWriteTime);
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data) ||
        !IsPlainFile(data.dwFileAttributes))
        return std::nullopt;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool ChangeDirectory(const std::string& folder) {
    return ::SetCurrentDirectoryW(Widen(folder).c_str()) != 0;
}

FileStatus DeleteFileIn(const std::string& folder, const std::string& name,
                        const std::optional<FolderIdentity>& listed) {
    return DeleteFileIn(SystemFiles(), folder, name, listed);
}

FileStatus DeleteFileIn(const FileSystem& files, const std::string& folder, const std::string& name,
                        const std::optional<FolderIdentity>& listed) {
    return FolderHandle(files, folder, listed).Delete(name);
}

FolderHandle::FolderHandle(const FileSystem& files, const std::string& folder,
                           const std::optional<FolderIdentity>& listed)
    : files_(&files), folder_(folder), open_(std::make_unique<Open>()) {
    open_->handle.Reset(OpenFolder(folder));
    if (!open_->handle.valid()) {
        open_->error = static_cast<int>(::GetLastError());
        return;
    }
    // A path that names another folder now than when it was listed: a deletion there would
    // hit files that nobody listed.
    if (listed && IdentityOf(open_->handle.get()) != listed) {
        open_->handle.Close();
        open_->error = kNotTheListedFolder;
    }
}

FolderHandle::~FolderHandle() = default;

std::optional<FileTime> FolderHandle::SystemLastWriteTime(const std::string& name) const {
    if (!open_->handle.valid()) return std::nullopt;
    return tarvex::LastWriteTime(JoinPath(folder_, name));
}

FileStatus FolderHandle::SystemRead(const std::string& name, std::string* content,
                                    std::uint64_t maxBytes) const {
    if (!open_->handle.valid()) {
        content->clear();
        return OpenFailure(folder_, open_->error);
    }
    return ReadRegularFile(*files_, JoinPath(folder_, name), content, maxBytes);
}

FileStatus FolderHandle::SystemDelete(const std::string& name) const {
    if (!open_->handle.valid()) return OpenFailure(folder_, open_->error);
    const std::string path = JoinPath(folder_, name);
    // A file another program holds open without sharing its deletion cannot be opened so.
    Handle file(OpenEntry(path, DELETE | FILE_READ_ATTRIBUTES, kShareAll));
    if (!file.valid()) return LastFailure(path);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info)) return LastFailure(path);
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileStatus::Failure(path, TrMark("is a directory"), EISDIR);
    if (!DeleteByHandle(file.get())) return LastFailure(path);
    return FileStatus::Ok();
}

FileStatus MoveFileTo(const std::string& folder, const std::string& name,
                      const std::string& targetFolder, const std::optional<FolderIdentity>& listed,
                      std::uint64_t* movedBytes) {
    return MoveFileTo(SystemFiles(), folder, name, targetFolder, listed, movedBytes);
}

FileStatus MoveFileTo(const FileSystem& files, const std::string& folder, const std::string& name,
                      const std::string& targetFolder, const std::optional<FolderIdentity>& listed,
                      std::uint64_t* movedBytes) {
    if (movedBytes) *movedBytes = 0;
    const std::string sourcePath = JoinPath(folder, name);
    const std::string targetPath = JoinPath(targetFolder, name);
    const FolderHandle sourceDir(files, folder, listed);
    ClaimedFile claim(sourceDir, name);
    if (!claim.status()) return claim.status();
    const HANDLE source = claim.open_->file.get();
    BY_HANDLE_FILE_INFORMATION sourceInfo{};
    if (!::GetFileInformationByHandle(source, &sourceInfo)) return LastFailure(sourcePath);

    if (!FolderExists(targetFolder)) return Win32Failure(targetFolder, ERROR_PATH_NOT_FOUND);
    bool targetExists = false;
    if (FileStatus replaceable = CheckReplaceable(targetPath, &targetExists); !replaceable)
        return replaceable;
    if (targetExists) {
        // Moving a file onto itself would rename the copy over it and then remove the only file.
        Handle target(OpenEntry(targetPath, FILE_READ_ATTRIBUTES, kShareAll));
        BY_HANDLE_FILE_INFORMATION targetInfo{};
        if (target.valid() && ::GetFileInformationByHandle(target.get(), &targetInfo) &&
            SameFile(targetInfo, sourceInfo))
            return FileStatus::Failure(targetPath, TrMark("source and target are the same file"));
    }
    TemporaryFile temp(files, targetPath);
    if (!temp.status()) return temp.status();

    static char buffer[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(source, buffer, sizeof buffer, &got, nullptr))
            return LastFailure(sourcePath);
        if (got == 0) break;
        if (!temp.Write(std::string_view(buffer, got))) return temp.status();
    }
    if (!::SetFileTime(temp.handle(), nullptr, &sourceInfo.ftLastAccessTime,
                       &sourceInfo.ftLastWriteTime))
        temp.Fail(::GetLastError());
    if (const int hooked = files.ReportStep(FileStep::Copied, sourcePath); hooked != 0)
        return StepFailure(sourcePath, hooked);
    // What was copied is what is removed: the source must not have changed meanwhile.
    BY_HANDLE_FILE_INFORMATION copiedInfo{};
    if (!::GetFileInformationByHandle(source, &copiedInfo)) return LastFailure(sourcePath);
    if (!SameContentStamp(sourceInfo, copiedInfo))
        return FileStatus::Failure(sourcePath, TrMark("changed while it was copied"));
    // An archive is in one place after its move: a source that cannot then be removed (a
    // read-only one) is found before the copy gets its name, and stays as the only one.
    if (FileStatus removable = claim.MakeRemovable(); !removable) return removable;
    BY_HANDLE_FILE_INFORMATION copyInfo{};
    const bool copyKnown = ::GetFileInformationByHandle(temp.handle(), &copyInfo) != 0;
    if (FileStatus committed = temp.Commit(TemporaryFile::Naming::Replace); !committed)
        return committed;
    if (FileStatus removed = claim.Remove(); !removed)
        return removed.WithContext(sourcePath,
                                   TrMark("copied, but the original could not be removed: "));
    // A move keeps the read-only attribute: given back to the copy, if that is still the file
    // under the name.
    if (claim.open_->readOnly && copyKnown) {
        Handle copy(OpenEntry(targetPath, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, kShareAll));
        BY_HANDLE_FILE_INFORMATION placedInfo{};
        if (copy.valid() && ::GetFileInformationByHandle(copy.get(), &placedInfo) &&
            SameFile(placedInfo, copyInfo))
            SetReadOnly(copy.get(), true);
    }
    if (movedBytes) *movedBytes = SizeOf(sourceInfo);
    return FileStatus::Ok();
}

FileStatus ReadRegularFile(const std::string& path, std::string* content, std::uint64_t maxBytes) {
    return ReadRegularFile(SystemFiles(), path, content, maxBytes);
}

FileStatus ReadRegularFile(const FileSystem& files, const std::string& path, std::string* content,
                           std::uint64_t maxBytes) {
    content->clear();
    Handle file;
    BY_HANDLE_FILE_INFORMATION info{};
    if (FileStatus opened = OpenPlainFile(path, GENERIC_READ, kShareAll, &file, &info); !opened)
        return opened;
    static char buffer[1 << 16];
    while (content->size() < maxBytes) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return LastFailure(path);
        if (got == 0) break;
        content->append(buffer, got);
    }
    if (content->size() > maxBytes) content->resize(maxBytes);
    if (const int hooked = files.ReportStep(FileStep::Read, path); hooked != 0)
        return StepFailure(path, hooked);
    return FileStatus::Ok();
}

FileStatus ReplaceFileAtomically(const std::string& path, std::string_view content) {
    return ReplaceFileAtomically(SystemFiles(), path, content);
}

FileStatus ReplaceFileAtomically(const FileSystem& files, const std::string& path,
                                 std::string_view content) {
    const auto [folder, name] = SplitPath(path);
    if (!FolderExists(folder)) return Win32Failure(folder, ERROR_PATH_NOT_FOUND);
    bool existing = false;
    if (FileStatus replaceable = CheckReplaceable(path, &existing); !replaceable)
        return replaceable;
    TemporaryFile temp(files, path);
    temp.Write(content);
    return temp.Commit(TemporaryFile::Naming::Replace);
}

// Windows files have no permission bits: a message is as readable as its folder lets it be.
NewFile::NewFile(const FileSystem& files, std::string path, unsigned /*permissions*/)
    : files_(files), path_(std::move(path)) {
    const auto [folder, name] = SplitPath(path_);
    if (!FolderExists(folder)) {
        status_ = Win32Failure(folder, ERROR_PATH_NOT_FOUND);
        return;
    }
    if (PathExists(path_)) {
        status_ = Win32Failure(path_, ERROR_FILE_EXISTS);
        return;
    }
    temp_ = std::make_unique<TemporaryFile>(files_, path_);
    status_ = temp_->status();
    if (!status_) temp_.reset();
}

NewFile::~NewFile() = default;

FileStatus NewFile::Write(std::string_view bytes) {
    if (!temp_) return status_;
    return temp_->Write(bytes);
}

FileStatus NewFile::Commit() {
    if (!temp_) return status_;
    if (const int hooked = files_.ReportStep(FileStep::Written, path_); hooked != 0) {
        temp_.reset();
        return StepFailure(path_, hooked);
    }
    const FileStatus committed = temp_->Commit(TemporaryFile::Naming::NeverReplace);
    temp_.reset();
    return committed;
}

// A run with root rights is a POSIX matter: Windows has no user whose rights pass over every
// file's access list, and the program never asks for elevation, so nothing is guarded.
FileStatus GuardFolders(const std::vector<std::string>& /*folders*/) {
    return FileStatus::Ok();
}

std::optional<std::string> WritableByOthers(const std::string& /*path*/) {
    return std::nullopt;
}

}  // namespace tarvex
