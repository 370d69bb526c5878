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

passed=0
failed=0

run_preset() {
  local preset=$1
  step "$preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  step "$preset: tests"
  local log
  log=$(mktemp)
  local rc=0
  ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$log" || rc=$?
  # "100% tests passed, 0 tests failed out of 480"
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
  rm -f "$log"
  if [ -n "$line" ]; then
    bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  if [ "$rc" -ne 0 ]; then
    printf '\ntests: %d passed, %d failed\n' "$passed" "$((failed > 0 ? failed : 1))"
    exit "$rc"
  fi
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
printf 'tests: %d passed, %d failed\n' "$passed" "$failed"
