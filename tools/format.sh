#!/usr/bin/env bash
# Formats the C++ sources of src, tests, bench and tools with the project's .clang-format (clang-format-14, the
# version the settings are written for).
# Usage: tools/format.sh            rewrites the files in place
#        tools/format.sh --check    changes nothing; lists the files that are not formatted and fails if there are any
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: tools/format.sh [--check]" >&2; exit 2 ;;
esac
formatter=$(command -v clang-format-14 || true)
[ -n "$formatter" ] || { echo "format.sh: clang-format-14 is missing (tools/deps.sh test installs it)" >&2; exit 2; }

mapfile -d '' existing < <(find $(ls -d src tests bench tools 2>/dev/null) -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
[ ${#existing[@]} -gt 0 ] || exit 0

if [ "$check" = 0 ]; then
  printf '%s\0' "${existing[@]}" | xargs -0 -n 50 -P "$(nproc)" "$formatter" -i
  exit 0
fi
# The dry run names each place that would change; each batch reduces its report to file names before printing.
unformatted=$(printf '%s\0' "${existing[@]}" | xargs -0 -n 50 -P "$(nproc)" sh -c \
  '"$0" --style=file --dry-run "$@" 2>&1 | sed -nE "s/^([^:]+):[0-9]+:[0-9]+: (warning|error): .*/\1/p" | sort -u' \
  "$formatter" | sort -u)
if [ -n "$unformatted" ]; then
  echo "Not formatted (run tools/format.sh):"
  sed 's/^/  /' <<<"$unformatted"
  exit 1
fi
echo "format: ${#existing[@]} files formatted"
