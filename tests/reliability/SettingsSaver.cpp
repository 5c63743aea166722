// SPDX-License-Identifier: GPL-3.0-or-later
// settings_saver FOLDER A|B|loop: saves settings record A or B into FOLDER/Tarvex.ini through
// SettingsStore::SaveSettings, as the setup dialog's "Save Setup" does; "loop" saves B, A, B, ...
// until the process is killed. The crash test kills it at random moments and checks that the
// file always holds one whole record.
#include <cstdio>
#include <cstring>
#include <string>

#include "model/SetupDialogModel.h"
#include "settings/SettingsStore.h"

namespace {

using tarvex::SetupField;

// Two records that differ in every stored field, in lengths too.
void Fill(tarvex::Settings& settings, tarvex::SetupDialogModel& dialog, bool b) {
    settings.YourCall = b ? "DL9XYZ-15 portable station" : "DL1ABC";
    settings.RunMode = b ? 0 : 2;
    settings.InfoPattern = b ? "*.inf;*.info" : "*.inf";
    settings.ArchPattern = b ? "*.zip;*.arj;*.lzh;*.exe" : "*.a*;*.zip;*.exe";
    settings.SplitPattern = b ? "*.7pl;*.p??" : "*.7*;*.p*;*.err;*.cor";
    settings.MovedPath = b ? "/srv/packet-radio/archive/downloads" : "/srv/arc";
    settings.Info2Message = b ? 1 : 0;
    settings.KillInfo = b ? 0 : 1;
    settings.KillUnDecoded = b ? 1 : 0;
    settings.KillDecoded = b ? 1 : 0;
    settings.MoveArchives = b ? 1 : 0;
    dialog.SetText(SetupField::Txt_InfoFilesDays, b ? "14" : "7");
    dialog.SetText(SetupField::Txt_UndecodedDays, b ? "365" : "90");
    dialog.SetText(SetupField::Txt_DecodedDays, b ? "30.5" : "3");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: settings_saver FOLDER A|B|loop\n");
        return 2;
    }
    tarvex::Settings settings;
    tarvex::DerivePaths(settings, argv[1]);
    tarvex::SetupDialogSlot dialog(settings);
    tarvex::SettingsStore store(settings);

    const std::string mode = argv[2];
    if (mode != "loop") {
        Fill(settings, dialog.Get(), mode == "B");
        return store.SaveSettings(dialog.Get().SettingsToSave()) ? 0 : 1;
    }
    for (bool b = true;; b = !b) {
        Fill(settings, dialog.Get(), b);
        if (!store.SaveSettings(dialog.Get().SettingsToSave())) return 1;
    }
}
