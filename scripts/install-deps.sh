#!/usr/bin/env bash
# Installs the Debian packages Kornavik needs to build, run and test, but only those missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkgconf qt6-base-dev libsqlite3-dev libzip-dev libicu-dev libgl-dev
          fonts-liberation2 poppler-utils xvfb xauth imagemagick xdotool openbox zip unzip sqlite3
          cups printer-driver-cups-pdf default-jre-headless libsaxonhe-java libxml2-utils
          desktop-file-utils appstream dpkg-dev file qt6-l10n-tools lld fonts-ocr-b
          libcurl4-openssl-dev libcups2-dev qtkeychain-qt6-dev python3-aiosmtpd gnome-keyring dbus openssl
          libxcb-damage0-dev)
# One dpkg-query for all of them: run.sh passes through here on every start.
mapfile -t installed < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null \
                          | awk '$1 == "ii" { print $2 }')
missing=()
for p in "${packages[@]}"; do
  [[ " ${installed[*]} " == *" $p "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installerer manglende pakker: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Trenger root eller sudo for å installere: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
