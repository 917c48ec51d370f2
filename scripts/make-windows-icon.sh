#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes src/win32/resources/quorvel-sudoku.ico (16, 24, 32, 48 and 256 px) from the program's icon,
# data/quorvel-sudoku.svg: rsvg-convert (librsvg2-bin) draws each size, ImageMagick's convert
# packs them. The .ico is committed; run this only when the icon changes.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 16 24 32 48 256; do
  rsvg-convert -w "$size" -h "$size" -o "$work/$size.png" "$root/data/quorvel-sudoku.svg"
done
convert "$work/16.png" "$work/24.png" "$work/32.png" "$work/48.png" "$work/256.png" \
  "$root/src/win32/resources/quorvel-sudoku.ico"
