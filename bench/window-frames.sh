#!/usr/bin/env bash
# Times the game's own views in a real window on a virtual X display, the
# picture copied to the window as a player's is, and prints per view the
# median and the 95th percentile of 240 frames, as the frame benchmark does
# offscreen (bench/FrameBench.cpp runs the same views, bench/views/*.txt):
#
#   bench/window-frames.sh [GAME]     GAME: build/release/dodududur unless given
#
# Each view runs twice on a fresh store: at full scale with multisampled
# edges and low shadows (vsync off, so the frames are not paced), and as the
# first start on this driver tunes it. Needs scripts/install-deps --bench
# (Xvfb); LP_NUM_THREADS and taskset are the caller's, as for the benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release/dodududur}"
[ $# -le 1 ] || { echo "usage: bench/window-frames.sh [GAME]" >&2; exit 2; }
[ -x "$game" ] || { echo "bench/window-frames.sh: no game at $game (build the release preset)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "bench/window-frames.sh: Xvfb is missing; run scripts/install-deps --bench" >&2; exit 1; }

work=$(mktemp -d)
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1

for view in walking desk computer; do
  for setting in scale1 tuned; do
    store="$work/$view-$setting.db"
    if [ "$setting" = scale1 ]; then
      printf '%s\n' "set store graphics.shadows string low" "set store graphics.smoothedges int 1" \
        "set store graphics.renderscale float 1" "set store graphics.vsync int 0" \
        "set store graphics.framecap int 0" "quit" >"$work/keys.txt"
      "$game" --headless --store "$store" --script "$work/keys.txt" >/dev/null
      settle=""
    else
      # The first start tunes the settings over its first frames.
      settle="wait 12"
    fi
    { echo "$settle"; cat "bench/views/$view.txt"; echo "frametimes 240"; echo "quit"; } >"$work/run.txt"
    figures=$(DISPLAY="$display" SDL_AUDIODRIVER=dummy "$game" --windowed --size 1280x720 \
      --store "$store" --scene Main --script "$work/run.txt" | grep '^frames=' || true)
    printf '%-9s %-7s %s\n' "$view" "$setting" "${figures:-no figures: the script of the view failed}"
  done
done
