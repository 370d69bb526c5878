#!/usr/bin/env bash
# Runs the save reader's fuzz target for a given time, looking for new inputs (not part of tools/test.sh, which
# only replays the seeds through replay.sh: a new find must not fail an unrelated change).
# Usage: tools/fuzz/run.sh BUILD_DIR SECONDS   (BUILD_DIR configured with the fuzz preset, e.g. build/fuzz)
# The corpus grows in BUILD_DIR/fuzz/save-reader/corpus (seeded by the game's writer); a crash leaves its input in
# BUILD_DIR/fuzz/save-reader/artifacts and makes this script fail.
set -euo pipefail
build=${1:?usage: run.sh BUILD_DIR SECONDS}
seconds=${2:?usage: run.sh BUILD_DIR SECONDS}
fuzzer="$build/tools/fuzz/crewfall_fuzz_save_reader"
seeds="$build/tools/fuzz/crewfall_fuzz_make_seeds"
for exe in "$fuzzer" "$seeds"; do
  [ -x "$exe" ] || { echo "run.sh: $exe is missing; build the fuzz preset first" >&2; exit 2; }
done
work="$build/fuzz/save-reader"
mkdir -p "$work/corpus" "$work/artifacts"
"$seeds" "$work/corpus"
# -rss_limit_mb: a reader that allocates more than a file can justify fails the run.
"$fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=1024 -malloc_limit_mb=512 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus"
