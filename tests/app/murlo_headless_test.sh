#!/usr/bin/env bash
# Runs murlo headless for one match and checks its exit code and the order of its state changes.
set -euo pipefail
murlo="$1"
# A fresh data folder of its own: never the user's.
data=$(mktemp -d "${TMPDIR:-/tmp}/murlo-headless-XXXXXX")
trap 'rm -rf "$data"' EXIT
out=$("$murlo" --headless --matches 1 --seed 7 --data-dir "$data" 2>/dev/null)
echo "$out"
expected=("Lobby / OutsideGamePlay" "Gaming / Playing" "Gaming / Result" "Gaming / Playing" "Lobby / OutsideGamePlay")
mapfile -t seen < <(echo "$out" | grep -E '^frame [0-9]+ t=' | sed -E 's/^frame [0-9]+ t=[0-9.]+: //')
if [ "${seen[*]}" != "${expected[*]}" ]; then
  echo "transitions: ${seen[*]}" >&2
  echo "expected:    ${expected[*]}" >&2
  exit 1
fi
echo "$out" | grep -q '^match 1: success$'
echo "$out" | grep -q '^summary: '
# A bad option exits 2; a frame limit that comes first exits 1.
set +e
"$murlo" --headless --data-dir "$data" --no-such-option >/dev/null 2>&1; [ $? -eq 2 ] || { echo "bad option did not exit 2" >&2; exit 1; }
"$murlo" --headless --data-dir "$data" --frames 10 >/dev/null 2>&1; [ $? -eq 1 ] || { echo "frame limit did not exit 1" >&2; exit 1; }
exit 0
