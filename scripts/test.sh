#!/usr/bin/env bash
# Sets up, checks the sources' formatting, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test with CTest but the long ones
# (label "long": ctest -L long runs them). The live video and its windows are
# built once more without sanitizers, and their tests run there, beside the
# others, with glibc's heap checks: a write past a heap block made inside FFmpeg
# or Qt, which the sanitizers do not see, aborts there.
# Usage: scripts/test.sh [extra ctest arguments, for the sanitized tests]
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
# Formatting first: a file clang-format would change fails the run before any build.
./scripts/check-format.sh
ROOT=$(pwd)
BUILD=${KOVA_TEST_BUILD_DIR:-build-test}
PLAIN=${KOVA_PLAIN_TEST_BUILD_DIR:-build-test-plain}
JOBS=$(nproc)
# The folder libraries are shared libraries here: two hundred test programs link
# against them instead of each holding a copy.
COMMON=(-G Ninja -DKOVA_SHARED_FOLDER_LIBS=ON
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

# -g1 keeps the line tables the sanitizers' reports need and builds a quarter faster.
# Each test folder's tests are one program, compiled as one file (cmake/KovaTestBundle.cmake):
# building the tests takes half the time it did, and CTest still runs each test alone.
cmake -S . -B "$BUILD" "${COMMON[@]}" -DCMAKE_BUILD_TYPE=Debug -DKOVA_SANITIZE=ON \
      -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKOVA_TEST_BUNDLES=ON

# The plain build: only what the live-video, playback and screen tests need.
# glibc's heap checks live in libc_malloc_debug, which must be preloaded.
PLAIN_TESTS=(tst_videogridlive tst_telvovideo tst_telvoplayback tst_telvoplaybackfaults
             tst_mainframescreen tst_floatwindowsscreen)
# A Debug build without sanitizers: Qt's assertions stay on; -O1 keeps the live video
# at its pace. Its files are compiled as every build but the test build compiles them:
# without precompiled headers, and each test a program of its own. It is configured
# while the sanitized build runs (one core for a few seconds).
mkdir -p "$PLAIN"
PLAIN_CONFIGURE_LOG="$ROOT/$PLAIN/configure.log"
cmake -S . -B "$PLAIN" "${COMMON[@]}" -DCMAKE_BUILD_TYPE=Debug -DKOVA_SANITIZE=OFF \
      -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
      -DKOVA_PRECOMPILED_HEADERS=OFF -DKOVA_TEST_BUNDLES=OFF \
      -DKOVA_BUILD_BENCH=OFF > "$PLAIN_CONFIGURE_LOG" 2>&1 &
configure_pid=$!
# With the build, every test file is compiled on its own (cmake/KovaIncludeCheck.cmake):
# in the test build a file may use a class that only the precompiled header or another
# test of its bundle includes, and the builds without them would fail.
cmake --build "$BUILD" -j "$JOBS" --target all kova_include_check_tests
configure_status=0
wait "$configure_pid" || configure_status=$?
cat "$PLAIN_CONFIGURE_LOG"
[ "$configure_status" -eq 0 ] || exit "$configure_status"
# The programs too: every product file is compiled there without a precompiled header.
cmake --build "$PLAIN" -j "$JOBS" --target kova_program_data KOVA RestartKova kova-devsim \
      "${PLAIN_TESTS[@]}"

# The plain tests run beside the sanitized ones, in a process group of their own:
# they are few and mostly wait on their emulators, and the longest takes as long
# alone as all six together. Their output follows the sanitized tests' output.
MALLOC_DEBUG=$(ls /lib/x86_64-linux-gnu/libc_malloc_debug.so.0 /usr/lib/x86_64-linux-gnu/libc_malloc_debug.so.0 \
               2>/dev/null | head -n 1)
PLAIN_LOG="$ROOT/$PLAIN/plain-tests.log"
set -m
(cd "$ROOT/$PLAIN" &&
 LD_PRELOAD=$MALLOC_DEBUG GLIBC_TUNABLES=glibc.malloc.check=3 QT_QPA_PLATFORM=offscreen \
     exec ctest --output-on-failure -j "$JOBS" -R "^($(IFS='|'; echo "${PLAIN_TESTS[*]}"))\$") \
    > "$PLAIN_LOG" 2>&1 &
plain_pid=$!
set +m
# However the script ends, the plain tests do not outlive it (and their end changes
# nothing of the script's status).
end_plain_tests() {
    kill -- -"$plain_pid" 2>/dev/null || true
}
trap end_plain_tests EXIT

status=0
(cd "$BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS" -LE long "$@") ||
    status=$?
plain_status=0
wait "$plain_pid" || plain_status=$?
echo "Plain build (glibc's heap checks):"
cat "$PLAIN_LOG"
[ "$plain_status" -eq 0 ] || status=$plain_status

# Checks that ran another way on this machine say so.
grep -h "^KOVA-NOTE:" "$ROOT/$BUILD/Testing/Temporary/LastTest.log" 2>/dev/null | sort -u || true
exit "$status"
