// SPDX-License-Identifier: GPL-3.0-or-later
// The three message writers: deletion report, archive mover report, information message.
#include <string>

#include "housekeeping/Housekeeping.h"
#include "housekeeping/MessageFile.h"
#include "platform/Ascii.h"
#include "platform/PrintedName.h"
#include "platform/TextKinds.h"

// The program's own texts (folder paths, file names) go into a message in the system's text, as
// the terminal program shows it; an information file's lines go in as read. A reason is the
// system's English one, as the rest of a report is English.
namespace tarvex {

bool Housekeeping::WriteKillerReport(const std::string& callsign) {
    std::string body;
    const auto paragraph = [&body](std::int64_t count, const char* kind, const std::string& dir) {
        AppendLine(body, " I have deleted " + std::to_string(count) + kind);
        AppendLine(body, std::string(" ").append(ToSystemBytes(VisibleName(dir)).bytes()));
    };
    paragraph(DeletedOld, " Old 7plus Files in Dir: ", settings_.OldPath);
    AppendLine(body, "");
    paragraph(DeletedUndecoded, " Undecoded 7plus Files in Dir: ", settings_.DecodePath);
    AppendLine(body, "");
    paragraph(DeletedInfo, " 7plus Info Files in Dir: ", settings_.DecodePath);
    return actions_
        ->WriteMessage(settings_.MailPath, {callsign, "TARVEX Files Killer Report", body, true, {}})
        .ok();
}

bool Housekeeping::WriteMoverReport(const std::string& callsign,
                                    const std::vector<ArchiveMove>& moves) {
    std::string body;
    AppendLine(body, " Files Succesfully Decoded");
    AppendLine(body, " and Moved into the:");
    AppendLine(body, ToSystemBytes(VisibleName(settings_.MovedPath)).bytes());
    AppendLine(body, "");
    for (const ArchiveMove& move : moves) {
        const std::string name = ToSystemBytes(VisibleName(move.name)).bytes();
        if (move.outcome) {
            AppendLine(body, " " + name + "  Size: " + std::to_string(move.size));
        } else {
            AppendLine(body, " " + name + "  not moved: " +
                                 ToSystemBytes(move.outcome.englishReason()).bytes());
        }
    }
    return actions_
        ->WriteMessage(settings_.MailPath,
                       {callsign, "TARVEX Archives Mover Report", body, true, {}})
        .ok();
}

bool Housekeeping::WriteInfoMessage(const std::string& callsign) {
    return WriteInfoMessageFor(callsign, SSFile1.SelectedName());
}

bool Housekeeping::WriteInfoMessageFor(const std::string& callsign, const std::string& infoFileName,
                                       unsigned permissions) {
    std::string body;
    AppendLine(body, "InfoFile:    " + ToSystemBytes(VisibleName(infoFileName)).bytes());
    AppendLine(body, "");
    for (const std::string& line : InfoLines) AppendLine(body, line);
    // As private as its information file, but always the owner's to read and remove: the
    // terminal program reads it as the user whose file it is, which an information file made
    // unreadable after it was opened would otherwise hide for good.
    return actions_
        ->WriteMessage(settings_.MailPath,
                       {callsign, "Text of 7Plus Info file", body, false,
                        JoinPath(SSFile1.Folder(), infoFileName), permissions | 0600u})
        .ok();
}

}  // namespace tarvex
