#!/usr/bin/env bash
# Makes sure the printing tests have a real printer: the CUPS scheduler running and a queue
# named KornavikTest that writes every job as a PDF file through cups-pdf. Starts the scheduler
# itself when it is not running (there may be no systemd), and leaves an existing queue alone,
# so it can run before every test run. Needs root (or sudo) only for what is missing.
set -euo pipefail

ko=KornavikTest
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
logg=/tmp/kornavik-cupsd.log

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo -n"
fi
trenger_root() {
  [ -z "$sudo" ] || command -v sudo >/dev/null \
    || { echo "Trenger root eller sudo for å $1" >&2; exit 1; }
}

for verktoy in cupsd lpstat lpadmin; do
  command -v "$verktoy" >/dev/null || { echo "Fant ikke $verktoy: kjør scripts/install-deps.sh" >&2; exit 1; }
done

kjorer() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

if ! kjorer; then
  trenger_root "starte CUPS"
  # setsid, so the scheduler outlives this script and the shell that ran it.
  $sudo mkdir -p /run/cups
  $sudo setsid cupsd -f </dev/null >>"$logg" 2>&1 &
  for _ in $(seq 1 50); do
    kjorer && break
    sleep 0.2
  done
  # Two test runs may start a scheduler at once; one of them wins, which is all that is needed.
  kjorer || { echo "CUPS startet ikke; se $logg" >&2; exit 1; }
fi

if ! lpstat -v "$ko" >/dev/null 2>&1; then
  [ -f "$ppd" ] || { echo "Fant ikke $ppd: kjør scripts/install-deps.sh" >&2; exit 1; }
  trenger_root "opprette skriverkøen $ko"
  # lpadmin warns that PPD files are deprecated; the queue is made all the same.
  $sudo lpadmin -p "$ko" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null \
    || lpstat -v "$ko" >/dev/null 2>&1 \
    || { echo "Kunne ikke opprette skriverkøen $ko" >&2; exit 1; }
fi
