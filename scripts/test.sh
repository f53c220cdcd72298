#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# every test with CTest. Then builds the live video and its windows once more
# without sanitizers and runs their tests there with glibc's heap checks: a
# write past a heap block made inside FFmpeg or Qt, which the sanitizers do not
# see, aborts there. Usage: scripts/test.sh [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
ROOT=$(pwd)
BUILD=${KOVA_TEST_BUILD_DIR:-build-test}
PLAIN=${KOVA_PLAIN_TEST_BUILD_DIR:-build-test-plain}
JOBS=$(nproc)
# -g1 keeps the line tables the sanitizers' reports need and builds a quarter faster.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOVA_SANITIZE=ON \
      -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build "$BUILD" -j "$JOBS"
(cd "$BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS" "$@")

# The plain build: only what the live-video, playback and screen tests need.
PLAIN_TESTS=(tst_videogridlive tst_telvovideo tst_telvoplayback tst_mainframescreen
             tst_floatwindowsscreen)
cmake -S . -B "$PLAIN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVA_BUILD_BENCH=OFF \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build "$PLAIN" -j "$JOBS" --target kova_program_data "${PLAIN_TESTS[@]}"
cd "$ROOT/$PLAIN"
GLIBC_TUNABLES=glibc.malloc.check=3 QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j "$JOBS" -R "^($(IFS='|'; echo "${PLAIN_TESTS[*]}"))\$"
