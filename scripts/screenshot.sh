#!/usr/bin/env bash
# Starts the desktop program under Xvfb at 1280x800 on the bundled example and writes one PNG per
# main state into OUTDIR (the program steps through the states itself and quits).
set -euo pipefail

OUT=${1:?usage: scripts/screenshot.sh OUTDIR}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
# The program with its script hooks; the shipped vardelo has none.
BIN=$BUILD/bin/vardelo-scripted
EXAMPLE=${EXAMPLE:-$ROOT/data/examples/AF074388.fst}

if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null || ! command -v import >/dev/null; then
  bash "$ROOT/scripts/install-deps.sh"
fi
if [ ! -x "$BIN" ]; then
  cmake --build "$BUILD" --target vardelo-scripted
fi

# A settings folder of its own, so the run neither reads nor changes the user's placement.
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$ROOT/data/Config.ini" "$ROOT/data/Defaults.ini" "$WORK/"
mkdir -p "$WORK/Temp" "$WORK/tmp" "$OUT"
OUT=$(cd "$OUT" && pwd)

VARDELO_HOME="$WORK" TMPDIR="$WORK/tmp" VARDELO_SCREENSHOT_DIR="$OUT" \
  timeout 300 xvfb-run -a -s "-screen 0 1280x800x24" "$BIN" "$EXAMPLE"
ls -1 "$OUT"/*.png
