#!/usr/bin/env bash
# Refreshes docs/images/stage-in-play.png, the README's picture: the game itself in an offscreen window, a fixed
# seed and a fresh data folder, pressing play and walking the impostor a little across the first stage.
# Usage: tools/readme_picture.sh [path/to/crewfall]   (default: build/debug/src/crewfall)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/debug/src/crewfall}
[ -x "$game" ] || { echo "readme_picture: no game at $game (build it, or pass its path)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The window runs on the wall clock, so the menu may take a moment to appear: a press before it shows does nothing,
# and presses after the stage has started find the button hidden, so pressing a few times is harmless.
cat > "$work/input.txt" <<'SCRIPT'
150 press UIMainScreen/playButton
200 press UIMainScreen/playButton
250 press UIMainScreen/playButton
420 drag 640 500 780 430 150
SCRIPT
mkdir -p "$work/data" "$root/docs/images"
SDL_VIDEODRIVER=offscreen "$game" --data-dir "$work/data" --seed 1 --size 1280x720 --input "$work/input.txt" \
  --frames 540 --screenshot "$root/docs/images/stage-in-play.png" > "$work/log.txt" 2>&1 ||
  { cat "$work/log.txt" >&2; exit 1; }
grep -q 'game_state_play' "$work/log.txt" || { echo "readme_picture: the stage never started" >&2; exit 1; }
echo "wrote $root/docs/images/stage-in-play.png"
