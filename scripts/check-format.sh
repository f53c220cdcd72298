#!/usr/bin/env bash
# Checks that every C and C++ source of the project is formatted as .clang-format
# says, and names the lines that are not. Only files git tracks are read: build
# folders are never among them. To format a file: clang-format -i <file>.
# Usage: scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# One group of files per core: the check takes a second instead of four.
# Without git the list below would be empty, and the check would pass unread.
git rev-parse --is-inside-work-tree > /dev/null 2>&1 || {
    echo "check-format: the sources are listed through git: run it in a git checkout" >&2
    exit 1
}
mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cpp' '*.h')
cores=$(nproc)
[ "${#files[@]}" -eq 0 ] ||
    printf '%s\0' "${files[@]}" |
    xargs -0 -n $(((${#files[@]} + cores - 1) / cores)) -P "$cores" clang-format --dry-run -Werror
