#!/usr/bin/env bash
# Installs the Debian packages the build, the program and its tests need; only those missing.
set -euo pipefail

packages=(build-essential cmake ccache pkg-config qtbase5-dev libqt5svg5-dev libqwt-qt5-dev libqt5opengl5-dev
          qt5-style-plugins libftdi1-dev libbenchmark-dev clang libclang-rt-14-dev
          poppler-utils)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
