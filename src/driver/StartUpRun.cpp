// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/Program.h"
#include "platform/PrintedName.h"
#include "platform/ProgramLocation.h"
#include "platform/Translation.h"

namespace tarvex {

void Program::SetDayBox(SetupControl box, SetupControl label, bool enabled) {
    SetupDialogModel& dialog = setupDialog.Get();
    dialog.SetEnabled(box, enabled);
    dialog.SetEnabled(label, enabled);
}

namespace {

// A word the shell takes as it stands, in single quotes where it needs them.
std::string ShellWord(const std::string& text) {
    if (!text.empty() &&
        text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                               "0123456789/._-+") == std::string::npos)
        return text;
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What to do instead of a run with root rights (from root's crontab, say): run it as the user
// the terminal directory belongs to, from that user's own schedule.
std::string RootRemedy(const std::string& programDir) {
    const std::optional<std::string> owner = OwnerOtherThanRoot(programDir);
    if (owner)
        return Fill(Tr("; run it as %1 instead, from %1's own crontab or systemd user timer, not "
                       "root's (tarvex-setup --print-schedule %2, as %1, prints both)"),
                    {*owner, ShellWord(programDir)});
    return Fill(Tr("; run it as the user whose terminal directory it is instead, from that "
                   "user's own crontab or systemd user timer, not root's (tarvex-setup "
                   "--print-schedule %1, as the user whose terminal directory it is, prints "
                   "both)"),
                {ShellWord(programDir)});
}

}  // namespace

bool Program::GuardedForRoot() {
    const FileStatus guarded = housekeeping.GuardFolders();
    if (!guarded && guarded.error() != 0) {
        // A folder that could not be opened at all is judged neither trusted nor untrusted:
        // the run fails there, as any file operation does.
        housekeeping.Actions().CouldNotOpen(guarded.path(), guarded.reason());
        EndRun(StatusAtTheEnd());
        return false;
    }
    std::optional<std::string> why;
    if (!guarded) why = guarded.reason();
    if (!why) why = housekeeping.UntrustedForRoot();
    if (!why) return true;
    errors_.Tell(Priority::Error, Fill(Tr("tarvex: will not run with root rights: %1"), {*why}) +
                                      RootRemedy(settings.ProgramDir));
    EndRun(ExitStatus::UntrustedForRoot);
    return false;
}

bool Program::ReadSettingsForStartUp() {
    if (!dryRun_) {
        LoadSettings();
        return !Ended();  // a first-run message nothing could show ends the run
    }
    if (ReadSettingsFile(IniFilePath(settings), settings)) return true;
    // The first-run path would open the setup dialog and switch every pass off.
    WriteText(out_, Fill(Tr("no readable Tarvex.ini in %1: a start would open the setup dialog "
                            "with the defaults and run no pass"),
                         {PrintedName(settings.ProgramDir)}) +
                        '\n');
    return false;
}

bool Program::ShowWindowAndTakeLock(int runMode) {
    mainWindow.window.SetMinimized(runMode == 1 || runMode == 3);
    if (runMode != 0) mainWindow.window.SetVisible(true);
    windows_.ProcessPendingEvents();
    if (Ended()) return false;  // closed as soon as it showed

    instanceLock_ = std::make_unique<InstanceLock>(settings.ProgramDir);
    if (instanceLock_->anotherInstanceRuns()) {
        anotherInstanceRuns_ = true;
        // No failure: the running one does the housekeeping (the service counts it success).
        errors_.Tell(Priority::Info,
                     Fill(Tr("tarvex: another TARVEX is running in %1, so this one ends without "
                             "doing anything"),
                          {PrintedName(settings.ProgramDir)}));
        // Started where windows show (not from cron): the user sees the running one.
        if (runMode != 0 || HiddenStartsAskToBringToFront()) AskToBringToFront(settings.ProgramDir);
        ShutDown();
        return false;
    }
    if (runMode != 0) raiseRequests_ = std::make_unique<RaiseRequests>(settings.ProgramDir);
    // What a run that died left is put back only by the run that holds the lock.
    housekeeping.TidyLeftovers();
    return true;
}

void Program::RunPasses(const Settings& loaded) {
    Housekeeping& work = housekeeping;
    // One pass: the pattern that names its kind, its age limit, its scan, the per-file work.
    // A run that has ended (its window closed) starts no further pass.
    auto pass = [&](const std::string& pattern, const std::string& days,
                    void (Housekeeping::*scan)()) {
        if (Ended()) return;
        work.CurrentPattern = pattern;
        work.CurrentDays = days;
        (work.*scan)();
        if (!Ended()) work.ProcessListedFiles();
        ++passCount_;
    };
    if (loaded.Info2Message == 1) pass(settings.InfoPattern, "0", &Housekeeping::ScanInfoFiles);
    if (loaded.MoveArchives == 1) pass(settings.ArchPattern, "0", &Housekeeping::ScanArchives);

    const bool killDecoded = loaded.KillDecoded == 1;
    if (killDecoded)
        pass(settings.OldPattern, settings.KillDecodedTime, &Housekeeping::ScanOldFiles);
    SetDayBox(SetupControl::Txt_DecodedDays, SetupControl::Label7, killDecoded);

    const bool killUndecoded = loaded.KillUnDecoded == 1;
    if (killUndecoded)
        pass(settings.SplitPattern, settings.KillUnDecTime, &Housekeeping::ScanUndecodedFiles);
    SetDayBox(SetupControl::Txt_UndecodedDays, SetupControl::Label8, killUndecoded);

    const bool killInfo = loaded.KillInfo == 1 && loaded.Info2Message == 0;
    if (killInfo) pass(settings.InfoPattern, settings.KillInfoTime, &Housekeeping::ScanInfoFiles);
    SetDayBox(SetupControl::Txt_InfoFilesDays, SetupControl::Label6, killInfo);

    // A report of deletions only; the archive and message passes leave messages of their own.
    if (loaded.MoveArchives == 0 && loaded.Info2Message == 0 && passCount_ >= 1 && !Ended())
        work.WriteKillerReport(settings.YourCall);
}

void Program::StartUpRun() {
    mainWindow.SetOnTopFlag(0);
    passCount_ = 0;
    housekeeping.DeletedInfo = housekeeping.DeletedUndecoded = housekeeping.DeletedOld = 0;

    if (!ReadSettingsForStartUp()) return;
    // Root trusts nothing another user can change: not the settings, not a folder it writes.
    if (RunsWithRootRights() && !GuardedForRoot()) return;

    // The passes, the report and the exit go by the switches as the file held them: setting up
    // the hidden dialog's day boxes checks a box for any switch not 0 and writes 1 back.
    const Settings loaded = settings;
    const int runMode = windowWhateverRunMode_ ? 2 : loaded.RunMode;
    // A dry run shows no window, and needs no lock since it changes nothing.
    if (!dryRun_ && !ShowWindowAndTakeLock(runMode)) return;

    RunPasses(loaded);
    if (dryRun_) return ForeseeLaterFailures(loaded);
    // A run whose window was closed while it worked ends here.
    if (Ended()) return;

    // Run mode 4 ends the run as run mode 3 does: its exit test is "at least no pass", the same
    // "at least" that asks for one pass before a deletion report.
    if (runMode == 0 || runMode == 3 || (runMode == 4 && passCount_ >= 0)) return ShutDown();

    mainWindow.SetButtonsEnabled(true);
    // The scan points the list at 7decode with SplitPattern itself, reading the folder once.
    housekeeping.ScanUndecodedFiles();
}

}  // namespace tarvex
