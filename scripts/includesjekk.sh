#!/usr/bin/env bash
# Checks the include layering of src/: which folder may include which (a folder below never
# includes one above it, and folders side by side not each other), and that no two files include
# each other, a header and its .cpp counting as one file. Prints every fault and exits 1 when
# there is one; prints "ingen feil" and exits 0 otherwise.
set -euo pipefail
cd "$(dirname "$0")/../src"

# What each folder may include besides itself.
declare -A tillatt=(
  [platform]=""
  [core]="platform"
  [registers]="core platform"
  [printing]="core platform"
  [setup]="core platform"
  [orders]="registers printing core platform"
  [mainwindow]="orders setup registers printing core platform"
  [app]="mainwindow orders setup registers printing core platform"
)

feil=0
kanter=$(mktemp)
trap 'rm -f "$kanter"' EXIT

while IFS= read -r fil; do
  mappe=${fil%%/*}
  if [ -z "${tillatt[$mappe]+x}" ]; then
    echo "ukjent mappe: $fil"
    feil=1
    continue
  fi
  while IFS= read -r inkludert; do
    [ -n "$inkludert" ] || continue
    til=${inkludert%%/*}
    if [ "$til" != "$mappe" ] && [[ " ${tillatt[$mappe]} " != *" $til "* ]]; then
      echo "lag: $fil inkluderer $inkludert"
      feil=1
    fi
    # One node per file without its extension: a header and its .cpp are one.
    echo "${fil%.*} ${inkludert%.*}" >> "$kanter"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$fil")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

# Pairs of files that include each other.
while read -r a b; do
  echo "gjensidig: $a og $b inkluderer hverandre"
  feil=1
done < <(awk '$1 != $2 { kant[$1 " " $2] = 1 }
              END { for (k in kant) { split(k, d, " "); if ((d[2] " " d[1]) in kant && d[1] < d[2]) print d[1], d[2] } }' "$kanter" | sort)

[ "$feil" -eq 0 ] && echo "ingen feil"
exit "$feil"
