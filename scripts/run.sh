#!/usr/bin/env bash
# Installs what is missing, builds and starts Kornavik in the current working directory.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
# Only the program: the tests and benchmarks are built by scripts/test.sh.
"$here/scripts/build.sh" kornavik
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Kornavik trenger en skjerm (ingen DISPLAY er satt). Start uten skjerm slik: xvfb-run -a $here/scripts/run.sh" >&2
  exit 1
fi
exec "$here/build/kornavik" "$@"
