#!/bin/sh
# Runs the demo under a virtual X server at 96 dpi and measures its screenshot; the
# screen is wide enough for the panels beside the main window.
# usage: check-demo.sh DEMO CHECKER WORKDIR
set -eu
demo=$1
checker=$2
work=$3
mkdir -p "$work"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1024x24 -dpi 96" \
    "$demo" --zoom 1 --unit cm --grid --screenshot "$work/demo.png" > "$work/demo.txt"
cat "$work/demo.txt"
"$checker" "$work/demo.png" "$work/demo.txt"
