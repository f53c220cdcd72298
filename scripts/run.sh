#!/usr/bin/env bash
# Sets up, builds and starts KOVA against emulated devices.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
BUILD=${KOVA_BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVA_BUILD_TESTS=OFF \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build "$BUILD" -j "$(nproc)"
BIN="$BUILD/bin"

DEVSIM_PID=""
if [ -x "$BIN/kova-devsim" ]; then
    mkdir -p "$BUILD/devsim-state"
    "$BIN/kova-devsim" --devices "${KOVA_DEVICES:-4}" --channels "${KOVA_CHANNELS:-4}" \
        --state "$BUILD/devsim-state" &
    DEVSIM_PID=$!
    trap '[ -n "$DEVSIM_PID" ] && kill "$DEVSIM_PID" 2>/dev/null; wait 2>/dev/null || true' EXIT
fi

"$BIN/KOVA" "$@"
