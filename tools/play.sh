#!/usr/bin/env bash
# Builds the game (release) and plays it. Extra arguments go to the game, e.g. --headless --frames 600.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh play
cmake --preset release >/dev/null
cmake --build --preset release --target crewfall
exec build/release/src/crewfall "$@"
