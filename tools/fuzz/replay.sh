#!/usr/bin/env bash
# Runs the save reader's fuzz target once over its seed corpus and stops: the same inputs every time, so the result
# depends only on the code (tools/test.sh runs this; an open-ended search for new inputs is tools/fuzz/run.sh).
# Usage: tools/fuzz/replay.sh BUILD_DIR   (BUILD_DIR configured with the fuzz preset, e.g. build/fuzz)
set -euo pipefail
build=${1:?usage: replay.sh BUILD_DIR}
fuzzer="$build/tools/fuzz/crewfall_fuzz_save_reader"
seeds="$build/tools/fuzz/crewfall_fuzz_make_seeds"
for exe in "$fuzzer" "$seeds"; do
  [ -x "$exe" ] || { echo "replay.sh: $exe is missing; build the fuzz preset first" >&2; exit 2; }
done
work="$build/fuzz/save-reader"
rm -rf "$work/seeds"
mkdir -p "$work/seeds" "$work/artifacts"
"$seeds" "$work/seeds"
mapfile -t inputs < <(find "$work/seeds" -type f | sort)
[ ${#inputs[@]} -gt 0 ] || { echo "replay.sh: no seeds were written" >&2; exit 2; }
# Given files rather than a folder, libFuzzer runs each of them once and does not mutate anything.
"$fuzzer" -rss_limit_mb=1024 -malloc_limit_mb=512 -timeout=10 -artifact_prefix="$work/artifacts/" "${inputs[@]}"
echo "replay.sh: ${#inputs[@]} seeds read back without a fault"
