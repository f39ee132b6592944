#!/usr/bin/env bash
# Draws the program icon for the desktop's launcher at the sizes of the hicolor theme: the white
# "K" on the blue of the side bar, as in kornavik.png. Drawn once at 256 pixels and scaled down,
# so that every size is the same picture. Run after changing the picture; the PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert -size 256x256 gradient:'#75A6F1-#003591' \
  \( -size 256x256 xc:none -fill white -draw "roundrectangle 10,10 245,245 44,44" \) \
  -compose DstIn -composite -compose Over \
  -fill none -stroke '#002A70' -strokewidth 6 -draw "roundrectangle 12,12 243,243 42,42" -stroke none \
  -font "$font" -pointsize 184 -fill white -gravity center -annotate +0-12 K \
  -draw "rectangle 64,196 192,206" \
  "$tmp/256.png"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  convert "$tmp/256.png" -filter Lanczos -resize "${size}x${size}" -strip \
    "PNG32:hicolor/${size}x${size}/apps/kornavik.png"
done
