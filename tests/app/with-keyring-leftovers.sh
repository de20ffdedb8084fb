#!/usr/bin/env bash
# scripts/with-keyring ends what its command left running in the background
# (as bus daemons started by autolaunch detach from the command).
set -euo pipefail
with_keyring=$1
pidfile=$(mktemp)
trap 'rm -f "$pidfile"' EXIT
"$with_keyring" sh -c "setsid sleep 600 </dev/null >/dev/null 2>&1 & echo \$! >'$pidfile'"
pid=$(cat "$pidfile")
for _ in $(seq 20); do
  if ! kill -0 "$pid" 2>/dev/null || [[ $(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) == Z ]]; then
    echo "nothing left running"
    exit 0
  fi
  sleep 0.1
done
kill "$pid"
echo "left running: $pid"
exit 1
