#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program in a made-up terminal directory on a virtual X server, in a D-Bus
# session of its own with the AT-SPI bus, and reads its windows there as a screen reader does
# (accessibility_client.py): the file list's name, the status line's and the version line's
# texts, the announcement of a new status line, On Top checked and unchecked, and the setup
# dialog's text boxes named after their labels.
#
# Usage: accessibility_test.sh PATH_TO_TARVEX
# Exits 77 (skipped) when a tool it needs is not installed or no AT-SPI bus starts.
set -euo pipefail
here=$(dirname "$0")
. "$here/../support/xvfb.sh"
# shellcheck source=scripts/tarvex-ini.sh
. "$here/../../scripts/tarvex-ini.sh"

program=${1:?usage: accessibility_test.sh PATH_TO_TARVEX}

skip_without Xvfb xdotool dbus-run-session dbus-daemon
# The system's Python, where its packages install pyatspi, is the one to ask first.
python=""
for candidate in /usr/bin/python3 python3; do
    if command -v "$candidate" >/dev/null &&
        "$candidate" -c 'import importlib.util as u, sys; sys.exit(not u.find_spec("pyatspi"))'
    then
        python=$candidate
        break
    fi
done
if [ -z "$python" ]; then
    echo "skipped: no python3 with pyatspi (python3-pyatspi) is installed"
    exit 77
fi

use_work_folder
start_x

# Two undecoded parts in 7decode for the start-up run's listing, one in 7plusold for the
# listing that changes the status line.
term="$work/terminal"
mkdir -p "$term/7decode" "$term/7plusold" "$term/mail/receive"
write_tarvex_ini "$term" RunMode=2
for name in linux.7pl linux.p01; do echo "7PLUS part" >"$term/7decode/$name"; done
echo "7PLUS part" >"$term/7plusold/photo.7pl"
ln -s "$(readlink -f "$program")" "$term/tarvex"

# The session ends with the client, and the AT-SPI bus that the session started with it. An
# AT-SPI bus of the desktop the test is run from must not be taken instead.
unset AT_SPI_BUS_ADDRESS
dbus-run-session -- "$python" "$here/accessibility_client.py" "$term" "$work/tarvex.log"
