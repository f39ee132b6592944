#!/usr/bin/env bash
# Installs what is missing, builds Kornavik, makes its Debian package and installs that package,
# so that the program is in the desktop's menu and on the PATH like any other.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target kornavik --parallel "$(nproc)"
rm -rf build/pakke
cpack -G DEB --config build/CPackConfig.cmake -B build/pakke
pakke=("$PWD"/build/pakke/kornavik_*.deb)
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Trenger root eller sudo for å installere ${pakke[0]}" >&2; exit 1; }
  sudo="sudo"
fi
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "${pakke[0]}"
