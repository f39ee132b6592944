#!/bin/sh
# Runs a test (its program and arguments) inside a D-Bus session of its own, with GNOME Keyring's
# secret service started and unlocked there, in a home of its own that is removed afterwards: the
# secret store the program uses on a desktop, real but private to the test.
set -eu
hjem=$(mktemp -d)
trap 'rm -rf "$hjem"' EXIT
export HOME="$hjem" XDG_DATA_HOME="$hjem/.local/share" XDG_CONFIG_HOME="$hjem/.config" XDG_RUNTIME_DIR="$hjem/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The keyring's own password only unlocks this throwaway keyring (an empty one would make the
# daemon ask on screen before it creates the keyring).
dbus-run-session -- sh -c '
  printf "testnokkelring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  "$@"' sh "$@"
