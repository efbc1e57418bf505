#!/usr/bin/env bash
# Installs what is missing, builds the game alone (no tests or benchmarks), and starts it: in a
# window when a display exists, otherwise the headless autoplay demo. Arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
STARSAIL_TARGET=starsail bash "$root/scripts/build.sh"
bin=${BUILD_DIR:-$root/build}/starsail
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
echo "starsail: no display found, running the headless autoplay demo: the pilot flies four minutes of"
echo "play, simulated as fast as the machine goes (well under a second); its last line says how it went."
exec "$bin" --headless --autoplay --seconds 240 "$@"
