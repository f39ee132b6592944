#!/usr/bin/env bash
# Configures (once) and builds Kornavik in build/: with no argument everything (program, tests,
# benchmarks), otherwise only the targets named ("kornavik" for the program alone).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  echo "Bygger Kornavik (første gang tar det noen minutter)..."
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
mal=()
for m in "$@"; do mal+=(--target "$m"); done
cmake --build build --parallel "$(nproc)" "${mal[@]}"
