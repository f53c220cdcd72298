#!/usr/bin/env bash
# Sets up, builds and starts KOVA against emulated devices: kova-devsim serves
# 4 recorders of 4 channels on 127.0.0.2-5 (port 34567) while KOVA runs, with
# their state kept in <build>/devsim-state, and is stopped when KOVA ends. The
# devices come with KOVA_RECORD_DAYS (default 3) days of recordings, made on the
# first start and kept in the state folder, and go on recording while they run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh
BUILD=${KOVA_BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVA_BUILD_TESTS=OFF \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build "$BUILD" -j "${KOVA_BUILD_JOBS:-$(nproc)}"
BIN="$BUILD/bin"

# The device library searches the devices on this machine (loopback).
export TELVO_SEARCH_ADDRESSES=${TELVO_SEARCH_ADDRESSES:-127.255.255.255}

DEVSIM_PID=""
stop_devsim() {
    if [ -n "$DEVSIM_PID" ] && kill -0 "$DEVSIM_PID" 2>/dev/null; then
        kill -TERM "$DEVSIM_PID" 2>/dev/null || true
        wait "$DEVSIM_PID" 2>/dev/null || true
    fi
    DEVSIM_PID=""
}
trap stop_devsim EXIT INT TERM

if [ -x "$BIN/kova-devsim" ]; then
    mkdir -p "$BUILD/devsim-state"
    DEVSIM_LOG="$BUILD/devsim.log"
    # KOVA_DEVICE_PROFILE: kind:local:ip:inputs:outputs per device (kova-devsim --profile).
    "$BIN/kova-devsim" --devices "${KOVA_DEVICES:-4}" --channels "${KOVA_CHANNELS:-4}" \
        ${KOVA_DEVICE_PROFILE:+--profile "$KOVA_DEVICE_PROFILE"} \
        --record-days "${KOVA_RECORD_DAYS:-3}" \
        --state "$BUILD/devsim-state" >"$DEVSIM_LOG" 2>&1 &
    DEVSIM_PID=$!
    # Wait until the emulator listens (or gave up).
    for _ in $(seq 1 100); do
        grep -q "kova-devsim: ready" "$DEVSIM_LOG" 2>/dev/null && break
        kill -0 "$DEVSIM_PID" 2>/dev/null || { cat "$DEVSIM_LOG" >&2; exit 1; }
        sleep 0.1
    done
    cat "$DEVSIM_LOG"
fi

if [ -x "$BIN/KOVA" ]; then
    status=0
    "$BIN/KOVA" "$@" || status=$?
    # A restart (exit code 774, e.g. the scheduled one; the shell sees 774 % 256)
    # starts KOVA again by itself, through RestartKova: the emulated devices stay
    # until that KOVA has ended too.
    if [ "$status" -eq $((774 % 256)) ]; then
        PROGRAM_DIR="$(cd "$BIN" && pwd)"
        while sleep 2; pgrep -f -x "$PROGRAM_DIR/(KOVA|RestartKova)( .*)?" >/dev/null; do :; done
        status=0
    fi
    # KOVA's own status (128 + the signal when it crashed) is the script's.
    stop_devsim
    exit "$status"
else
    echo "KOVA is not built yet; the emulated devices run until Ctrl+C." >&2
    wait "$DEVSIM_PID"
fi
