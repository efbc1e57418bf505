#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: in a window when a display exists,
# otherwise the headless autoplay demo. Arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
bin=${BUILD_DIR:-$root/build}/starsail
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
echo "starsail: no display found, running the headless autoplay demo (four minutes of play)."
exec "$bin" --headless --autoplay --seconds 240 "$@"
