#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/). Extra arguments go to cmake.
# STARSAIL_TARGET=starsail builds that target alone (the game without its tests and benchmarks).
# STARSAIL_WERROR=ON in the environment makes warnings errors (CI sets it). Unset, the build
# folder keeps its setting, off for a new one, so CI and the README's commands can share build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja ${STARSAIL_WERROR:+"-DSTARSAIL_WERROR=$STARSAIL_WERROR"} "$@" >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" ${STARSAIL_TARGET:+--target "$STARSAIL_TARGET"}
