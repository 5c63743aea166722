#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The systemd user units are installed where systemd looks for them below the prefix, and the
# timer tarvex-setup --print-schedule names is a valid unit that starts the program through the
# terminal directory's link.
# Usage: units_test.sh BUILD_DIR
# shellcheck source=tests/packaging/lib.sh
. "$(dirname "$0")/lib.sh"
# shellcheck source=scripts/tarvex-ini.sh
. "$(dirname "$0")/../../scripts/tarvex-ini.sh"
build=$1

home_in_work
# Installed just for the user, as the user guide has it.
prefix=$HOME/.local
install_build "$build" "$prefix"
units=$prefix/share/systemd/user
expect_file "$units/tarvex@.service"
expect_file "$units/tarvex@.timer"
expect_line "$units/tarvex@.timer" "Persistent=true"
expect_line "$units/tarvex@.timer" "OnCalendar=daily"
expect_line "$units/tarvex@.timer" "RandomizedDelaySec=30min"
# The run's lines carry its name in the journal, and it gives way to everything else.
expect_line "$units/tarvex@.service" "SyslogIdentifier=tarvex"
expect_line "$units/tarvex@.service" "Nice=10"
expect_line "$units/tarvex@.service" "IOSchedulingClass=idle"
expect_file "$prefix/share/doc/tarvex/USER_GUIDE.md"

# A name with blanks, a quote, a "%", a "-" and a leading "." in it, each escaped its own way.
tnc="$work/my tnc's 100%/.x-y"
mkdir -p "$tnc/mail/receive"
"$prefix/bin/tarvex-setup" "$tnc" >"$work/out" 2>&1 || fail "tarvex-setup failed: $(cat "$work/out")"
expect_contains "$work/out" "--print-schedule '$work/my tnc'\''s 100%/.x-y'"
find "$tnc" -mindepth 1 -printf '%P\n' | sort >"$work/before"
"$prefix/bin/tarvex-setup" --print-schedule "$tnc" >"$work/schedule" 2>"$work/err" ||
    fail "--print-schedule failed: $(cat "$work/err")"
find "$tnc" -mindepth 1 -printf '%P\n' | sort | cmp -s - "$work/before" || fail "--print-schedule changed $tnc"

# The crontab line runs the program in the directory, % escaped as cron needs.
expect_line "$work/schedule" "30 3 * * * cd '$work/my tnc'\\''s 100\\%/.x-y' && ./tarvex"
# The systemctl line names the timer of the directory's instance.
timer=$(sed -n "s/^systemctl --user enable --now '\\(.*\\)'\$/\\1/p" "$work/schedule")
[ -n "$timer" ] || fail "no systemctl line in: $(cat "$work/schedule")"
instance=${timer#tarvex@}
instance=${instance%.timer}
if ! command -v systemd-analyze >/dev/null || ! command -v systemd-escape >/dev/null; then
    echo "SKIPPED: systemd-analyze or systemd-escape is not installed, so the units are not checked"
    exit 77
fi
[ "$instance" = "$(systemd-escape --path "$tnc")" ] ||
    fail "instance '$instance' is not systemd-escape's '$(systemd-escape --path "$tnc")'"
[ "/$(systemd-escape --unescape "$instance")" = "$tnc" ] || fail "%I of '$instance' is not $tnc"

# The units under the instance's names, checked as systemd would load them.
mkdir -p "$work/units" "$work/runtime"
cp "$units/tarvex@.service" "$work/units/tarvex@$instance.service"
cp "$units/tarvex@.timer" "$work/units/tarvex@$instance.timer"
(cd "$work/units" && XDG_RUNTIME_DIR=$work/runtime systemd-analyze --user verify --man=no \
    "./tarvex@$instance.service" "./tarvex@$instance.timer") >"$work/verify" 2>&1 ||
    fail "systemd-analyze verify failed: $(cat "$work/verify")"

# The service's command, with /%I as systemd fills it in and $$ as the $ it stands for, runs
# the program through the link: a hidden run there leaves its report in the directory.
write_tarvex_ini "$tnc" RunMode=0 SplitPattern='*.7*' KillUnDecoded=1
command=$(sed -n 's/^ExecStart=//p' "$units/tarvex@.service")
command=${command//\$\$/\$}
command=${command//\"\/%I\"/\"\$tnc\"}
(cd / && without_display bash -c "tnc=\$1; $command" bash "$tnc") >"$work/run" 2>&1 || fail "the service's command failed: $(cat "$work/run")"
reports=("$tnc"/mail/receive/*.TXT)
[ -f "${reports[0]}" ] || fail "the service's command left no report in $tnc/mail/receive"

# systemd's own list of the folders it reads user units from holds the folder they went to:
# below the home prefix, and below /usr/local as root installs them.
DESTDIR=$work/root install_build "$build" /usr/local
if ! env -u XDG_DATA_HOME -u XDG_DATA_DIRS -u XDG_CONFIG_HOME -u XDG_CONFIG_DIRS \
    XDG_RUNTIME_DIR="$work/runtime" systemd-analyze --user unit-paths >"$work/paths" 2>&1; then
    echo "SKIPPED: systemd-analyze --user unit-paths cannot run here: $(cat "$work/paths")"
    exit 77
fi
for installed in "$units" "$work/root/usr/local/lib/systemd/user"; do
    expect_file "$installed/tarvex@.timer"
    expect_line "$work/paths" "${installed#"$work/root"}"
done
echo "systemd units: all cases passed"
