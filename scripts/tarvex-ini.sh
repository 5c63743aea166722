# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the scripts and the shell tests that make a terminal directory, so that its
# Tarvex.ini is written in one place: all fourteen keys in their sections and in the order the
# setup dialog saves them, each line ending in CR LF as a Windows editor leaves it.
#
# write_tarvex_ini DIR [KEY=VALUE...]: writes DIR/Tarvex.ini. A key not given has the value of
# the C++ tests' SettingsFileText: the first-run one, but callsign DL1ABC and no archive folder.
# A value is written byte for byte as given (a Windows test gives MovedPath in the ANSI code
# page). A KEY that is none of the fourteen fails the call, naming it, and writes nothing.
write_tarvex_ini() {
    local dir=$1 setting key
    shift
    local -A value=(
        [YourCall]=DL1ABC [RunMode]=2
        [InfoPattern]='*.inf' [ArchPattern]='*.a*;*.zip;*.exe'
        [SplitPattern]='*.7*;*.p*;*.err;*.cor' [MovedPath]=''
        [Info2Message]=0 [KillInfo]=0 [KillUnDecoded]=0 [KillDecoded]=0 [MoveArchives]=0
        [KillInfoTime]=7 [KillUnDecTime]=90 [KillDecodedTime]=3
    )
    for setting in "$@"; do
        key=${setting%%=*}
        if [[ $setting != *=* ]] || [[ ! -v value[$key] ]]; then
            echo "write_tarvex_ini: '$setting' does not set a key of Tarvex.ini" >&2
            return 2
        fi
        value[$key]=${setting#*=}
    done
    printf '%s\r\n' \
        '[Options]' "YourCall=${value[YourCall]}" "RunMode=${value[RunMode]}" \
        '[Files Options]' "InfoPattern=${value[InfoPattern]}" "ArchPattern=${value[ArchPattern]}" \
        "SplitPattern=${value[SplitPattern]}" "MovedPath=${value[MovedPath]}" \
        '[Kill Options]' "Info2Message=${value[Info2Message]}" "KillInfo=${value[KillInfo]}" \
        "KillUnDecoded=${value[KillUnDecoded]}" "KillDecoded=${value[KillDecoded]}" \
        "MoveArchives=${value[MoveArchives]}" \
        '[Kill Times]' "KillInfoTime=${value[KillInfoTime]}" "KillUnDecTime=${value[KillUnDecTime]}" \
        "KillDecodedTime=${value[KillDecodedTime]}" >"$dir/Tarvex.ini"
}
