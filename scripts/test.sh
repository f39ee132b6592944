#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
# The printing tests print to a real queue.
scripts/testskriver.sh
export QT_QPA_PLATFORM=offscreen
# Most tests wait on child programs, the print queue or the disk rather than the processor:
# three at a time per core finish the run in about half the time of one per core.
ctest --test-dir build --output-on-failure --parallel "$(( $(nproc) * 3 ))"
