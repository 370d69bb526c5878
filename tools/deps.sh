#!/usr/bin/env bash
# Installs the Debian packages crewfall needs, only those that are missing.
# Usage: tools/deps.sh play|test
set -euo pipefail
kind=${1:-test}
play_pkgs=(cmake ninja-build g++ pkg-config libsdl2-dev libepoxy-dev libglm-dev libstb-dev nlohmann-json3-dev
  libopenal-dev fonts-dejavu-core fonts-wqy-microhei libcurl4-openssl-dev libgl1-mesa-dri libegl-mesa0)
test_pkgs=("${play_pkgs[@]}" clang-14 libc++-14-dev libc++abi-14-dev libclang-rt-14-dev libbullet-dev librecast-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth xdotool clang-format-14 ccache)
if [ "$kind" = play ]; then pkgs=("${play_pkgs[@]}"); else pkgs=("${test_pkgs[@]}"); fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then missing+=("$p"); fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
