#!/usr/bin/env bash
# Installs every Debian 12 package KOVA needs to build, run and test.
# The only place that lists them. Idempotent and non-interactive.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache
    qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools
    libqt5sql5-sqlite qtmultimedia5-dev libqt5multimedia5-plugins
    libqwt-qt5-dev
    libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
    libxcb1-dev libxcb-shm0-dev libxcb-randr0-dev
    libgcrypt20-dev libsqlite3-dev libicu-dev
    clang-14 libclang-rt-14-dev lld
    clang-format git procps
    xvfb xauth openbox
    fonts-dejavu-core
    valgrind
    ffmpeg
    bindfs
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo > /dev/null || {
        echo "setup-debian: these packages are missing: ${missing[*]}" >&2
        echo "setup-debian: install them as root, or install sudo and run this again" >&2
        exit 1
    }
    SUDO=(sudo)
fi
# sudo starts apt-get with a clean environment: the frontend goes on its command line.
APT=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
"${APT[@]}" update -q
"${APT[@]}" install -y -q --no-install-recommends "${missing[@]}"
