#!/usr/bin/env bash
# Runs the command on $DISPLAY under openbox, which frames windows as a
# desktop's window manager does, once it manages the screen; ends openbox after.
set -euo pipefail
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    break
  fi
  sleep 0.05
done
"$@"
