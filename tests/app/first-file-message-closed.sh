#!/usr/bin/env bash
# A first start on a file that does not open says so in its window; closed by
# the window's close button (as a window manager sends it) rather than by OK,
# the start still ends with 1. Run on $DISPLAY.
#   first-file-message-closed.sh <program> <file that does not open>
set -uo pipefail
program=$1
file=$2
here=$(dirname "$0")
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
QT_QPA_PLATFORM=xcb "$program" "$file" 2>"$errors" &
pid=$!
# Written once the read has failed, as the window's message comes.
for _ in $(seq 600); do
  grep -q "is not a kyx file" "$errors" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q "is not a kyx file" "$errors"; then
  echo "the start did not say the file does not open:"
  cat "$errors"
  kill "$pid" 2>/dev/null
  exit 1
fi
# The message drawn; then the window's close button.
sleep 2
"$here/close-window.py" "$pid"
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the window's close button did not end the start"
  kill "$pid"
  wait "$pid"
  exit 1
fi
wait "$pid"
code=$?
echo "the start ended with $code"
[[ $code == 1 ]]
