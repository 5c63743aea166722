#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming the files, when a tracked C++ file is not as the repository's .clang-format
# leaves it. Run `git ls-files '*.cpp' '*.h' | xargs clang-format -i` to fix them.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h')
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "check-format.sh: the files above are not formatted; run clang-format -i on them" >&2
    exit 1
fi
