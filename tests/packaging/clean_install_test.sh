#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package installs with apt on a clean Debian 12, pulling in what it depends on, and the
# installed program works there without a display: a hidden run in a terminal directory prepared by
# tarvex-setup ages out an old undecoded part and leaves its report.
# Usage: clean_install_test.sh DEB_DIR VERSION (the package packaging.deb_build made)
# Needs root and the Debian mirror the machine's apt uses; skips (77) without them.
set -eu
here=$(dirname "$0")
skip_now() {
    printf 'SKIPPED: %s\n' "$*" >&2
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip_now "building and entering a chroot needs root"

# Run in a mount namespace of our own where the kernel allows it: whatever is mounted into the
# chroot then goes away with this process even if it is killed before its cleanup runs.
if [ -z "${TARVEX_CLEAN_INSTALL_NS:-}" ] && unshare --mount --propagation private true 2>/dev/null; then
    TARVEX_CLEAN_INSTALL_NS=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

# shellcheck source=tests/packaging/lib.sh
. "$here/lib.sh"
# shellcheck source=tests/packaging/deb.sh
. "$here/deb.sh"
# shellcheck source=scripts/tarvex-ini.sh
. "$here/../../scripts/tarvex-ini.sh"
debs=$1 version=$2
suite=bookworm
root=$work/root
started=$(date +%s)
say() { printf '[%4ss] %s\n' "$(($(date +%s) - started))" "$*"; }

# mounts_below: the mount points inside the chroot folder, deepest first.
mounts_below() {
    findmnt -rn -o TARGET | awk -v root="$root" '$0 == root || index($0, root "/") == 1' | sort -r
}

# Removes the temporary folder only once nothing is mounted below it any more, so that rm never
# reaches the machine's own /dev or /proc through the chroot.
cleanup() {
    local status=$? mount_point left
    while read -r mount_point; do
        [ -n "$mount_point" ] || continue
        umount "$mount_point" 2>/dev/null || umount -l "$mount_point" ||
            echo "could not unmount $mount_point" >&2
    done <<<"$(mounts_below)"
    left=$(mounts_below)
    if [ -n "$left" ]; then
        printf 'FAILED: still mounted below %s, so it was left in place:\n%s\n' "$root" "$left" >&2
        exit 1
    fi
    rm -rf --one-file-system "$work"
    [ "$status" -ne 0 ] || say "removed the chroot folder"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The mirror the machine's apt uses for the suite itself (not its security or updates suites).
mirror=
sources=/etc/apt/sources.list.d/debian.sources
if [ -f "$sources" ]; then
    mirror=$(awk -v suite="$suite" '
        /^[ \t]*$/ { if (uris != "" && found) { print uris; exit } uris = ""; found = 0; next }
        /^URIs:/ { uris = $2 }
        /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) found = 1 }
        END { if (uris != "" && found) print uris }' "$sources" | head -n 1)
fi
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
release_url=${mirror%/}/dists/$suite/Release
if command -v curl >/dev/null; then
    curl -fsS --max-time 30 -o /dev/null "$release_url" 2>"$work/reach.log" ||
        skip "the Debian mirror $mirror cannot be reached: $(cat "$work/reach.log")"
    say "the mirror $mirror answers"
elif command -v wget >/dev/null; then
    wget -q -T 30 -O /dev/null "$release_url" 2>"$work/reach.log" ||
        skip "the Debian mirror $mirror cannot be reached: $(cat "$work/reach.log")"
    say "the mirror $mirror answers"
else
    say "neither curl nor wget is here to try the mirror first; debootstrap tries it"
fi

if ! command -v debootstrap >/dev/null; then
    say "installing debootstrap"
    # Through deps.sh, as every package is installed; its logs stay in the temporary folder,
    # and a failure here skips this test rather than counting as a failed stage of a test script.
    env -u TARVEX_RESULTS TARVEX_LOGS="$work/logs" "$here/../../scripts/deps.sh" debootstrap \
        >"$work/apt.log" 2>&1 || skip "debootstrap cannot be installed: $(tail -n 5 "$work/apt.log")"
fi

built_deb "$debs" "$version"

say "debootstrap --variant=minbase $suite from $mirror"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    skip "debootstrap cannot make a $suite system here: $(tail -n 5 "$work/debootstrap.log")"
# debootstrap mounts into the target while it works; start from nothing mounted there.
while read -r mount_point; do
    [ -z "$mount_point" ] || umount "$mount_point"
done <<<"$(mounts_below)"

mount -t proc proc "$root/proc"
# Read-only, so nothing done in the chroot or after it can delete the machine's device nodes.
mount --bind /dev "$root/dev"
mount -o remount,bind,ro "$root/dev"
# No service starts in the chroot while packages are installed.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
cp "$deb" "$root/root/"

# in_root COMMAND...: runs COMMAND in the chroot with a clean environment and no display.
in_root() {
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive chroot "$root" "$@"
}
# run_logged NAME COMMAND...: runs COMMAND in the chroot, failing with its output if it fails.
run_logged() {
    local name=$1
    shift
    in_root "$@" >"$work/$name.log" 2>&1 || fail "$* failed in the chroot: $(tail -n 30 "$work/$name.log")"
}

say "apt-get update in the chroot"
run_logged update apt-get update
package=$(basename "$deb")
say "apt-get install ./$package in the chroot"
# Without recommends: what the package names in Depends alone must be enough to run it.
run_logged install sh -c "cd /root && apt-get install -y --no-install-recommends ./$package"
expect_contains "$work/install.log" "Setting up tarvex ($version)"
grep -q '^Setting up libqt6core6' "$work/install.log" ||
    fail "apt did not pull in Qt: $(tail -n 30 "$work/install.log")"
say "installed $(grep -c '^Setting up' "$work/install.log") packages"
for program in tarvex tarvex-help tarvex-setup; do expect_program "$root/usr/bin/$program"; done

say "tarvex-setup /root/tnc in the chroot"
tnc=$root/root/tnc
mkdir -p "$tnc/mail/receive"
run_logged setup tarvex-setup /root/tnc
[ "$(readlink "$tnc/tarvex")" = /usr/bin/tarvex ] || fail "/root/tnc/tarvex links to '$(readlink "$tnc/tarvex")'"

write_tarvex_ini "$tnc" RunMode=0 KillUnDecoded=1
touch -d '200 days ago' "$tnc/7decode/old.7pl"
touch "$tnc/7decode/new.7pl"

say "a hidden run of /root/tnc/tarvex in the chroot"
status=0
in_root sh -c 'cd /root/tnc && timeout 120 ./tarvex' >"$work/run.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the hidden run exited with $status: $(cat "$work/run.log")"
[ ! -e "$tnc/7decode/old.7pl" ] || fail "the part dated 200 days ago was not deleted"
[ -e "$tnc/7decode/new.7pl" ] || fail "the new part was deleted"
reports=()
for message in "$tnc"/mail/receive/*; do [ -f "$message" ] && reports+=("$message"); done
[ "${#reports[@]}" -eq 1 ] || fail "expected one message in /root/tnc/mail/receive, found ${#reports[@]}"
expect_contains "${reports[0]}" "TARVEX Files Killer Report"
say "the run deleted old.7pl, kept new.7pl and wrote $(basename "${reports[0]}")"

# The windows come from a module of their own: what the package depends on must run them too.
say "a run with windows (run mode 3, off screen) of /root/tnc/tarvex in the chroot"
write_tarvex_ini "$tnc" RunMode=3
status=0
in_root sh -c 'cd /root/tnc && QT_QPA_PLATFORM=offscreen timeout 120 ./tarvex' >"$work/windowed.log" 2>&1 ||
    status=$?
[ "$status" -eq 0 ] || fail "the run with windows exited with $status: $(cat "$work/windowed.log")"

# Purged, the package leaves nothing of its own under /usr: every path it installed is gone,
# apart from folders that another package installed too.
say "apt-get purge tarvex in the chroot"
in_root dpkg-query -L tarvex >"$work/files.list"
run_logged purge apt-get purge -y tarvex
while read -r path; do
    case $path in /usr/*) ;; *) continue ;; esac
    [ -e "$root$path" ] || [ -L "$root$path" ] || continue
    [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1 && continue
    fail "$path is still there after apt-get purge tarvex"
done <"$work/files.list"
say "apt-get purge removed all $(grep -c '^/usr/' "$work/files.list") paths the package had under /usr"
say "clean install of $package on $suite passed"
