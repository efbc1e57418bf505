#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/). Extra arguments go to cmake.
# STARSAIL_WERROR=ON in the environment makes warnings errors (CI sets it); off otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DSTARSAIL_WERROR="${STARSAIL_WERROR:-OFF}" "$@" >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
