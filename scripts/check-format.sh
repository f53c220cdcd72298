#!/usr/bin/env bash
# Checks that every C and C++ source of the project is formatted as .clang-format
# says, and names the lines that are not. Only files git tracks are read: build
# folders are never among them. To format a file: clang-format -i <file>.
# Usage: scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.c' '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror
