// SPDX-License-Identifier: GPL-3.0-or-later
// The three message writers: deletion report, archive mover report, information message.
#include <string>

#include "housekeeping/Housekeeping.h"
#include "housekeeping/MessageFile.h"
#include "platform/Ascii.h"
#include "platform/PrintedName.h"
#include "platform/TextKinds.h"

// The program's own texts (folder paths, file names) and an information file's lines as read
// go into a message each with its kind; the message writer makes them the system's bytes. A
// reason is the system's English one, as the rest of a report is English.
namespace tarvex {

bool Housekeeping::WriteKillerReport(const std::string& callsign) {
    MessageLines body;
    const auto paragraph = [&body](std::int64_t count, const char* kind, const std::string& dir) {
        body.Add(" I have deleted " + std::to_string(count) + kind);
        body.Add(" " + VisibleName(dir));
    };
    paragraph(DeletedOld, " Old 7plus Files in Dir: ", settings_.OldPath);
    body.Add("");
    paragraph(DeletedUndecoded, " Undecoded 7plus Files in Dir: ", settings_.DecodePath);
    body.Add("");
    paragraph(DeletedInfo, " 7plus Info Files in Dir: ", settings_.DecodePath);
    return actions_
        ->WriteMessage(settings_.MailPath,
                       {callsign, "TARVEX Files Killer Report", std::move(body), true, {}})
        .ok();
}

bool Housekeeping::WriteMoverReport(const std::string& callsign,
                                    const std::vector<ArchiveMove>& moves) {
    MessageLines body;
    body.Add(" Files Succesfully Decoded");
    body.Add(" and Moved into the:");
    body.Add(VisibleName(settings_.MovedPath));
    body.Add("");
    for (const ArchiveMove& move : moves) {
        const std::string name = VisibleName(move.name);
        if (move.outcome)
            body.Add(" " + name + "  Size: " + std::to_string(move.size));
        else
            body.Add(" " + name + "  not moved: " + move.outcome.englishReason());
    }
    return actions_
        ->WriteMessage(settings_.MailPath,
                       {callsign, "TARVEX Archives Mover Report", std::move(body), true, {}})
        .ok();
}

bool Housekeeping::WriteInfoMessage(const std::string& callsign) {
    return WriteInfoMessageFor(callsign, SSFile1.SelectedName());
}

bool Housekeeping::WriteInfoMessageFor(const std::string& callsign, const std::string& infoFileName,
                                       unsigned permissions) {
    MessageLines body;
    body.Add("InfoFile:    " + VisibleName(infoFileName));
    body.Add("");
    for (const std::string& line : InfoLines) body.Add(SystemBytes(line));
    // As private as its information file, but always the owner's to read and remove: the
    // terminal program reads it as the user whose file it is, which an information file made
    // unreadable after it was opened would otherwise hide for good.
    return actions_
        ->WriteMessage(settings_.MailPath,
                       {callsign, "Text of 7Plus Info file", std::move(body), false,
                        JoinPath(SSFile1.Folder(), infoFileName), permissions | 0600u})
        .ok();
}

}  // namespace tarvex
