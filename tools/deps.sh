#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, checking first so that a warm
# machine goes on in a moment. Run as root it installs; otherwise it prints the apt-get line.
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++ ccache
  libsdl2-dev libsdl2-ttf-dev libbullet-dev libphysfs-dev libsqlite3-dev libglm-dev
  nlohmann-json3-dev libtinygltf-dev libstb-dev libepoxy-dev libcairo2-dev libvorbis-dev
  libmeshoptimizer-dev libimagequant-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comfortaa fonts-lobster fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri glslang-tools zip
  clang libclang-rt-14-dev
  libharfbuzz-dev libzopfli-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "missing packages; install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
