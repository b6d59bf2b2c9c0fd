#!/usr/bin/env bash
# Installs every Debian package that building, testing and benchmarking Vardelo needs.
# Safe to run again: packages already present are skipped. `install-deps.sh fuzz` adds clang and its
# libFuzzer runtime for `make fuzz`.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev libsimpleini-dev libdivsufsort-dev libfmt-dev zlib1g-dev libcurl4-openssl-dev python3
  xvfb xauth fonts-liberation imagemagick poppler-utils
  dpkg-dev desktop-file-utils appstream
  snakemake
)
if [[ ${1:-} == fuzz ]]; then
  PACKAGES+=(clang libclang-rt-dev)
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
