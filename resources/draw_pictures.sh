#!/bin/sh
# Redraws the pictures in images/ from draw_pictures.cpp. The results are committed,
# so this is only needed after changing a drawing.
set -e
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++17 -fPIC -O1 "$here/draw_pictures.cpp" -o "$tmp/draw_pictures" \
    $(pkg-config --cflags --libs Qt5Gui)
QT_QPA_PLATFORM=offscreen "$tmp/draw_pictures" "$here/images"
