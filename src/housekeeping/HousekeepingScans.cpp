// SPDX-License-Identifier: GPL-3.0-or-later
// The four folder scans and the file list's own actions (double-click, right button).
#include <string>

#include "housekeeping/Housekeeping.h"
#include "housekeeping/ListedFileRule.h"
#include "housekeeping/ListingTexts.h"
#include "platform/Ascii.h"
#include "platform/FileSystem.h"
#include "platform/PrintedName.h"
#include "platform/Translation.h"

namespace tarvex {
namespace {

// The viewer's text box takes this much of an information file; the rest is cut off.
constexpr std::uint64_t kViewerCapacity = 1024 * 1024;

}  // namespace

void Housekeeping::Scan(const std::string& folder, const std::string& pattern,
                        const ListingText& texts) {
    // The list and every later step use full paths, so a folder that cannot be entered
    // costs nothing but the current directory.
    files_.ChangeDirectory(folder);
    SSFile1.Show(folder, pattern);
    // A folder that is there but cannot be read is a failure, not a folder without files.
    if (const FileStatus& read = SSFile1.ReadStatus(); !read)
        actions_->CouldNotRead(folder, read.reason());
    LastIndex = SSFile1.Count() - 1;
    if (LastIndex == -1) {
        VSElastic2.SetText(Tr(texts.none));
    } else {
        SSFile1.Select(0);
        VSElastic2.SetText(CountedListing(texts.counted, LastIndex + 1));
    }
    windows_.ProcessPendingEvents();
}

void Housekeeping::ScanUndecodedFiles() {
    Scan(settings_.DecodePath, settings_.SplitPattern, kUndecodedListing);
}

void Housekeeping::ScanArchives() {
    Scan(settings_.DecodePath, settings_.ArchPattern, kArchiveListing);
}

void Housekeeping::ScanInfoFiles() {
    Scan(settings_.DecodePath, settings_.InfoPattern, kInfoListing);
}

void Housekeeping::ScanOldFiles() {
    // The 7plusold folder holds the same kind of parts, so it is listed with SplitPattern.
    Scan(settings_.OldPath, settings_.SplitPattern, kDecodedListing);
}

void Housekeeping::DeleteWithMessage(const std::string& folder, const std::string& name) {
    // Where the entry was listed, the folder must still be the listed one.
    const FileStatus deleted = files_.DeleteFileIn(
        folder, name, folder == SSFile1.Folder() ? SSFile1.ListedFolder() : std::nullopt);
    if (!deleted)
        windows_.ShowMessage(Fill(Tr("Could not delete %1: %2"),
                                  {VisibleName(JoinPath(folder, name)), deleted.reason()}));
}

void Housekeeping::DeleteListedFile() {
    const std::string name = SSFile1.SelectedName();
    if (name.empty()) return;
    const std::string pattern = SSFile1.Pattern();
    const bool listsDecodeFolder = EqualIgnoringAsciiCase(SSFile1.Folder(), settings_.DecodePath);

    const ListedFileDecision decision =
        DecideListedFile(pattern, settings_, ListedFileAge::DoubleClicked);
    if (decision.action == ListedFileAction::Move) {
        FileStatus moved = CheckArchiveFolder(files_, settings_, settings_.MovedPath);
        if (moved)
            moved = files_.MoveFileTo(settings_.DecodePath, name, settings_.MovedPath,
                                      listsDecodeFolder ? SSFile1.ListedFolder() : std::nullopt);
        if (!moved)
            windows_.ShowMessage(Fill(Tr("Could not move %1 to %2: %3"),
                                      {VisibleName(JoinPath(settings_.DecodePath, name)),
                                       VisibleName(settings_.MovedPath), moved.reason()}));
    } else if (decision.kind == ListedFileKind::InfoFile) {
        DeleteWithMessage(settings_.DecodePath, name);
    } else if (decision.action == ListedFileAction::Delete) {
        // Parts are listed in 7decode and in 7plusold alike.
        DeleteWithMessage(listsDecodeFolder ? settings_.DecodePath : settings_.OldPath, name);
    }

    SSFile1.Refresh();
    const int count = SSFile1.Count();
    switch (ListedKindAfterDoubleClick(pattern, settings_)) {
        case ListedFileKind::InfoFile:
            VSElastic2.SetText(CountedListing(kInfoListing.counted, count));
            break;
        case ListedFileKind::Archive:
            VSElastic2.SetText(CountedListing(kArchiveListing.counted, count));
            break;
        case ListedFileKind::UndecodedPart:
            VSElastic2.SetText(CountedListing(
                listsDecodeFolder ? kUndecodedListing.counted : kDecodedLeft, count));
            break;
        default:
            break;
    }
}

void Housekeeping::ViewInfoFile(int releasedButton) {
    if (releasedButton != 2 || SSFile1.Pattern() != settings_.InfoPattern) return;
    // A file that is gone or cannot be read leaves the viewer's text as it was.
    const std::string name = SSFile1.SelectedName();
    if (!name.empty()) {
        std::string text;
        const FolderHandle folder(files_, SSFile1.Folder(), SSFile1.ListedFolder());
        if (folder.Read(name, &text, kViewerCapacity)) viewer_.ReplaceText(text);
    }
    viewer_.Show();
}

}  // namespace tarvex
