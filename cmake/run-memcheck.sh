#!/usr/bin/env bash
# Runs a test under valgrind's memcheck: a read or write outside a buffer fails
# the run, also one made inside FFmpeg or Qt, which AddressSanitizer cannot see.
#
#     run-memcheck.sh <valgrind> <test executable> [test arguments...]
#
# Some machines cannot run every system library under valgrind: valgrind
# refuses an instruction the processor does not announce (libhwy, loaded with
# libavcodec, reads the time stamp counter with RDTSCP at load on processors
# whose announced features lack it). A short first run, which only loads the
# test and lists its functions, tells. Where valgrind stops there, in a library
# that is not ours, the test runs instead with glibc's heap checks
# (libc_malloc_debug, check=3): a write past the end of any heap block, from any
# library, aborts the run when the block is freed. The output says which check
# ran, in a line that starts with "KOVA-NOTE:". Where neither can run, the test
# ends with 77, which CTest reports as skipped.
set -u

valgrind=$1
test=$2
shift 2

# A test that a check aborts ends here with a plain failing status, so that CTest
# judges it by its output where a test asks for that (a crash would fail it anyway).
exit_as_plain_status() {
    if [ "$1" -gt 128 ]; then
        echo "run-memcheck: the test was ended by signal $(($1 - 128))" >&2
        exit 1
    fi
    exit "$1"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/kova-memcheck.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

"$valgrind" --tool=memcheck --leak-check=no -q "$test" -functions >"$work/probe.out" 2>"$work/probe.err"
if ! grep -qE 'Illegal opcode|unhandled instruction bytes' "$work/probe.err"; then
    "$valgrind" --tool=memcheck --error-exitcode=1 --leak-check=no -q "$test" "$@"
    exit_as_plain_status $?
fi

# Valgrind stopped at an instruction it cannot run. Fall back only where that
# happened in a library of the system: in our own code it is a failure.
stopped_in=$(grep -A1 -E 'Illegal opcode|unhandled instruction bytes' "$work/probe.err" |
             grep -oE '\(in [^)]+\)' | head -n 1 | sed -e 's/^(in //' -e 's/)$//')
case "$stopped_in" in
/usr/lib/* | /lib/* | /usr/lib64/* | /lib64/*) ;;
*)
    echo "run-memcheck: valgrind stopped at an instruction it cannot run, outside the system's libraries:" >&2
    cat "$work/probe.err" >&2
    exit 1
    ;;
esac

malloc_debug=""
for candidate in /lib/x86_64-linux-gnu/libc_malloc_debug.so.0 /usr/lib/x86_64-linux-gnu/libc_malloc_debug.so.0 \
                 /lib64/libc_malloc_debug.so.0 /usr/lib64/libc_malloc_debug.so.0; do
    if [ -e "$candidate" ]; then
        malloc_debug=$candidate
        break
    fi
done
if [ -z "$malloc_debug" ]; then
    echo "KOVA-NOTE: $(basename "$test"): valgrind cannot run $stopped_in on this machine and glibc's" \
         "glibc's libc_malloc_debug is missing: no check of writes inside FFmpeg ran (skipped)." >&2
    exit 77
fi

echo "KOVA-NOTE: $(basename "$test"): valgrind cannot run $stopped_in on this processor" \
     "($(grep -m1 -oE 'Illegal opcode at address [0-9A-Fa-fx]+|unhandled instruction bytes: [^=]*' "$work/probe.err"))." \
     "Checked with glibc's heap checks instead (libc_malloc_debug, check=3): writes past heap blocks fail the run," \
     "reads outside them are not seen."
LD_PRELOAD=$malloc_debug${LD_PRELOAD:+:$LD_PRELOAD} GLIBC_TUNABLES=glibc.malloc.check=3 "$test" "$@"
exit_as_plain_status $?
