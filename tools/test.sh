#!/usr/bin/env bash
# Builds and runs every test: the format check; the AddressSanitizer build's tests (g++, unoptimised: every test,
# with the window tests through the offscreen video driver, the game played in an X window and the physics and
# navigation yardsticks); the release build with warnings as errors and a smoke run of the benchmarks; the
# clang-14/libc++ build of the phone toolchain under UndefinedBehaviorSanitizer; and the fuzz target over its seed
# corpus. Set CREWFALL_QUICK=1 to build and run only the plain debug build's tests, the quick loop while working.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh test
export ALSOFT_DRIVERS=null
jobs=$(nproc)

step() { printf '\n=== %s ===\n' "$*"; }

passed=0
failed=0

finish() {
  if [ "$failed" -eq 0 ]; then step "all test runs passed"; fi
  printf 'tests: %d passed, %d failed\n' "$passed" "$failed"
  [ "$failed" -eq 0 ]
}

# A check that is not a test suite (format, benchmark smoke, fuzz replay) counts as one test.
check() {
  local name=$1
  shift
  step "$name"
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}

# A build that does not compile leaves nothing to test: count it and stop (the next builds would fail the same way).
build_preset() {
  local preset=$1
  step "$preset: configure and build"
  if ! { cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j "$jobs"; }; then
    failed=$((failed + 1))
    finish
    exit 1
  fi
}

run_preset() {
  local preset=$1
  build_preset "$preset"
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
  # Failing tests do not stop the other builds: one run shows every build's failures.
  if [ "$rc" -ne 0 ] && [ -z "$line" ]; then failed=$((failed + 1)); fi
}

# Formatting first: it takes seconds, and a failure does not keep the builds from running.
check "format: src tests bench tools" tools/format.sh --check
if [ "${CREWFALL_QUICK:-0}" = 1 ]; then
  run_preset debug
else
  # The sanitizer build runs every test the plain debug build has, so a full run does not build that one as well:
  # five builds of the whole game on two cores is what a cold run cannot afford.
  run_preset asan
  # The benchmarks only mean something optimised, so their smoke run comes from the release build.
  build_preset bench
  check "bench: benchmark smoke run (release)" env SDL_VIDEODRIVER=offscreen build/bench/bench/crewfall_bench \
    --benchmark_min_time=0.01
  run_preset libcxx
  if [ -f tools/fuzz/CMakeLists.txt ]; then
    build_preset fuzz
    check "fuzz: save reader over its seed corpus" tools/fuzz/replay.sh build/fuzz
  fi
fi
finish
