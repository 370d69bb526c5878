#!/usr/bin/env bash
# Builds and runs every test: the debug build with benchmarks as a smoke test, the window tests through the
# offscreen video driver, the sanitizer build, the clang-14/libc++ build of the phone toolchain, and a short fuzz run.
# Set CREWFALL_QUICK=1 to run only the debug build.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test
export ALSOFT_DRIVERS=null
jobs=$(nproc)

step() { printf '\n=== %s ===\n' "$*"; }

run_preset() {
  local preset=$1
  step "$preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  step "$preset: tests"
  ctest --preset "$preset" -j "$jobs"
}

run_preset debug
if [ "${CREWFALL_QUICK:-0}" != 1 ]; then
  run_preset asan
  run_preset libcxx
  if [ -f tools/fuzz/CMakeLists.txt ]; then
    step "fuzz: save reader, bounded run"
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$jobs"
    tools/fuzz/run.sh build/fuzz 30
  fi
fi
step "all test runs passed"
