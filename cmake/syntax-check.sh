#!/bin/sh
# The compiler launcher of the include check (cmake/KovaIncludeCheck.cmake): runs the
# build's compiler command with the check's compiler in place of the build's, then
# leaves an empty file where the object would be (the command checks a file without
# making code, -fsyntax-only), so that the build tool takes the check as done until
# the file or a header it includes changes.
#
#     syntax-check.sh <build compiler> <check compiler> [launcher...] <build compiler> <arguments>
build_compiler=$1
check_compiler=$2
shift 2
output=
previous=
replaced=
for argument in "$@"; do
    shift
    if [ -z "$replaced" ] && [ "$argument" = "$build_compiler" ]; then
        argument=$check_compiler
        replaced=1
    fi
    [ "$previous" = "-o" ] && output=$argument
    previous=$argument
    set -- "$@" "$argument"
done
"$@" || exit
if [ -n "$output" ]; then
    : > "$output"
fi
