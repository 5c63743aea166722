#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fetches and unpacks Debian's own qt6-base source, the version of the installed host Qt, into
# DIR (fetch-qt-source.sh DIR; prints the unpacked source folder). The deb-src entries come from
# the machine's own apt sources and live with their package lists in a private apt configuration
# inside DIR, so the system's apt setup stays as it is.
set -euo pipefail
dir=$(realpath -m "$1")
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
apt_dir="$dir/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

# Keeps an entry only when one of its suites belongs to this release (bookworm, bookworm-updates,
# bookworm-security), so third-party repositories without sources do not break the update.
release_suites() {
    local s
    for s in "$@"; do
        [[ -n $codename && ($s == "$codename" || $s == "$codename"-*) ]] && return 0
    done
    return 1
}

# One-line format: "deb [options] URI SUITE COMPONENTS..." becomes "deb-src ...".
derive_list() {
    local line fields
    while IFS= read -r line; do
        [[ $line =~ ^[[:space:]]*deb[[:space:]]+(.*)$ ]] || continue
        fields=${BASH_REMATCH[1]}
        local rest=$fields
        [[ $rest == \[* ]] && rest=${rest#*]}
        read -r -a words <<<"$rest"
        release_suites "${words[1]:-}" && echo "deb-src $fields"
    done <"$1"
}

# deb822 format: each stanza whose Types hold "deb" is repeated with "Types: deb-src".
derive_sources() {
    awk -v codename="$codename" '
        function flush(   i, n, s, keep) {
            if (types ~ /(^|[ \t])deb([ \t]|$)/) {
                n = split(suites, s, /[ \t]+/)
                for (i = 1; i <= n; i++)
                    if (codename != "" && (s[i] == codename || index(s[i], codename "-") == 1)) keep = 1
                if (keep) printf "Types: deb-src\n%s\n\n", body
            }
            types = ""; suites = ""; body = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^Types:/ { types = $0; sub(/^Types:[ \t]*/, "", types); next }
        /^Suites:/ { suites = $0; sub(/^Suites:[ \t]*/, "", suites) }
        { body = body (body == "" ? "" : "\n") $0 }
        END { flush() }
    ' "$1"
}

: >"$apt_dir/sources.list"
[ -f /etc/apt/sources.list ] && derive_list /etc/apt/sources.list >>"$apt_dir/sources.list"
for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && derive_list "$f" >>"$apt_dir/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && derive_sources "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
if ! grep -qs '^deb-src\|^Types: deb-src' "$apt_dir/sources.list" "$apt_dir"/sources.list.d/*.sources; then
    echo "fetch-qt-source.sh: found no apt source for release '$codename' to take deb-src from" >&2
    exit 1
fi

apt_private=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list"
             -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
             -o "Dir::State::Lists=$apt_dir/lists"
             -o "Dir::Cache=$apt_dir/cache"
             -o "APT::Sandbox::User=root")
apt-get "${apt_private[@]}" update -q >&2
rm -rf "$dir/src"
mkdir -p "$dir/src"
(cd "$dir/src" && apt-get "${apt_private[@]}" source -q "qt6-base=$version" >&2)
src=("$dir/src"/qt6-base-*/)
[ -d "${src[0]}" ] || { echo "fetch-qt-source.sh: apt-get source unpacked nothing" >&2; exit 1; }
realpath "${src[0]}"
