#!/usr/bin/env bash
# Checks that every C and C++ source of the project is formatted as .clang-format
# says, and names the lines that are not. Only files git tracks are read: build
# folders are never among them. To format a file: clang-format -i <file>.
# Usage: scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# One group of files per core: the check takes a second instead of four.
# The checkout may belong to another user (a CI runner's clone): git would
# refuse to read it, so it is named safe here, for this command only.
GIT=(git -c safe.directory="$(pwd)")
# Without git the list below would be empty, and the check would pass unread.
"${GIT[@]}" rev-parse --is-inside-work-tree > /dev/null || {
    echo "check-format: the sources are listed through git: run it in a git checkout" >&2
    exit 1
}
mapfile -d '' files < <("${GIT[@]}" ls-files -z -- '*.c' '*.cpp' '*.h')
cores=$(nproc)
[ "${#files[@]}" -eq 0 ] ||
    printf '%s\0' "${files[@]}" |
    xargs -0 -n $(((${#files[@]} + cores - 1) / cores)) -P "$cores" clang-format --dry-run -Werror
