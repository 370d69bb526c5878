#!/usr/bin/env bash
# Measures the game in its window: frame times and peak memory while the autoplay bot plays normal stages with the
# crewmates' overhead HUDs up and the map item's off-screen markers on, through the offscreen video driver on two
# cores (0 and 1), uncapped. Prints the window's report line, e.g.
#   [Window] 3000 frames in 24.1 s: median 7.9 ms, 95th percentile 10.2 ms, 124 frames a second after start-up;
#   peak memory 96 MB
# Usage: tools/window_perf.sh [FRAMES]            (default 3000 frames)
# Environment: BUILD_DIR (default build/release, configured Release when missing), CORES (default 0,1),
# BUILD_CORES (default 2-14: the build stays off the measured cores), KEEP=1 keeps the work folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
frames=${1:-3000}
build=${BUILD_DIR:-$root/build/release}
cores=${CORES:-0,1}
build_cores=${BUILD_CORES:-2-14}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
grep -q 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" ||
  { echo "window_perf: $build is not a Release build" >&2; exit 1; }
work=$(mktemp -d)
if [ "${KEEP:-0}" = 1 ]; then echo "window_perf: work folder $work"; else trap 'rm -rf "$work"' EXIT; fi

taskset -c "$build_cores" cmake --build "$build" --target crewfall -- -j4 > "$work/build.txt" 2>&1 ||
  { tail -30 "$work/build.txt" >&2; exit 1; }
game=$build/src/crewfall

# The map item is offered from the seventh stage on, so a save that has got that far comes first: the bot plays its
# way there headless, a few attempts at a time, until the last one lost a normal stage past the sixth (the next
# attempt, the window's, retries that normal stage).
mkdir -p "$work/data"
for batch in $(seq 1 60); do
  taskset -c "$build_cores" "$game" --headless --autoplay --stages 3 --seed "$batch" --data-dir "$work/data" \
    > "$work/prepare.txt" 2>&1 || { tail -20 "$work/prepare.txt" >&2; exit 1; }
  line=$(grep '^attempt=' "$work/prepare.txt" | tail -1)
  if [[ $line =~ mode=normal\ stage=([0-9]+)\ result=lost ]] && [ "${BASH_REMATCH[1]}" -ge 6 ]; then
    prepared=${BASH_REMATCH[1]}
    break
  fi
done
[ -n "${prepared:-}" ] || { echo "window_perf: the bot never reached a normal stage past the sixth" >&2; exit 1; }
echo "window_perf: the window plays from normal stage $prepared on"

# The bot plays; the script uses the map item the way a player does: the map button opens the map (the game clock
# stands still while it is open), its close button shuts it, and the markers then show for the item's time. Presses
# that land while the button is hidden or busy do nothing but log a line, so pressing on a fixed beat is harmless.
awk -v frames="$frames" 'BEGIN { for (f = 200; f < frames; f += 600) { print f, "press UIInGame/mapButton";
  print f + 30, "press PopupMap/closeButton" } }' > "$work/map.txt"

SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null taskset -c "$cores" "$game" --autoplay --seed 1 --fps 0 \
  --frames "$frames" --data-dir "$work/data" --input "$work/map.txt" > "$work/window.txt" 2>&1 ||
  { tail -20 "$work/window.txt" >&2; exit 1; }

grep '^attempt=' "$work/window.txt" || true
report=$(grep -F '[Window]' "$work/window.txt" | grep -F 'frames in' || true)
[ -n "$report" ] || { echo "window_perf: no report line" >&2; tail -20 "$work/window.txt" >&2; exit 1; }
echo "$report"
