#!/usr/bin/env bash
# Two seeded headless runs of two matches each, over the same fresh data folder path: every printed line
# but the wall-clock summary is equal, each match's lines come in their order, and the second match's
# coin and key totals build on the first's.
set -euo pipefail
murlo="$1"
work=$(mktemp -d "${TMPDIR:-/tmp}/murlo-determinism-XXXXXX")
trap 'rm -rf "$work"' EXIT
run() {
  rm -rf "$work/data"
  mkdir "$work/data"
  "$murlo" --headless --seed 7 --matches 2 --data-dir "$work/data" 2>"$work/stderr-$1" >"$work/out-$1" || {
    echo "run $1 exited $?" >&2; cat "$work/out-$1" "$work/stderr-$1" >&2; exit 1; }
}
run 1
run 2
grep -v '^summary: ' "$work/out-1" >"$work/lines-1"
grep -v '^summary: ' "$work/out-2" >"$work/lines-2"
if ! diff "$work/lines-1" "$work/lines-2" >&2; then
  echo "the two runs printed different lines" >&2
  exit 1
fi
out="$work/out-1"
cat "$out"

fail() { echo "$1" >&2; exit 1; }
for n in 1 2; do
  # The kinds of this match's lines in their order: entry, count-down 3 2 1, progress and clean-ups as the
  # song goes, the outcome, the end.
  kinds=$(grep -E "^match $n[ :]" "$out" | sed -E \
    -e "s/^match $n entry: .*/E/" -e "s/^match $n count-down ([0-9]+)$/C\1/" -e "s/^match $n at [0-9]+ s: .*/P/" \
    -e "s/^match $n clean-up [0-9]+ at .*/U/" -e "s/^match $n outcome: .*/O/" -e "s/^match $n: success$/S/" | tr '\n' ' ')
  [[ "$kinds" =~ ^E\ C3\ C2\ C1\ ([PU]\ )+O\ S\ $ ]] || fail "match $n lines out of order: $kinds"
  # Progress every 10 s of song time, clean-ups by index from 0.
  seconds=$(grep -E "^match $n at [0-9]+ s: " "$out" | sed -E 's/^match [0-9]+ at ([0-9]+) s: .*/\1/' | tr '\n' ' ')
  expected=""
  i=10
  for _ in $seconds; do expected+="$i "; i=$((i + 10)); done
  [ "$seconds" = "$expected" ] || fail "match $n progress times: $seconds"
  cleanups=$(grep -E "^match $n clean-up " "$out" | sed -E 's/^match [0-9]+ clean-up ([0-9]+) .*/\1/' | tr '\n' ' ')
  expected=""
  i=0
  for _ in $cleanups; do expected+="$i "; i=$((i + 1)); done
  [ "$cleanups" = "$expected" ] || fail "match $n clean-up indexes: $cleanups"
done
# The lines of match 1 all come before those of match 2.
last1=$(grep -nE '^match 1[ :]' "$out" | tail -1 | cut -d: -f1)
first2=$(grep -nE '^match 2[ :]' "$out" | head -1 | cut -d: -f1)
[ "$last1" -lt "$first2" ] || fail "match 2 began before match 1 ended"

# "coins R by rank, I by items, D by doubling; keys K; totals coins C, keys T"
field() { grep -E "^match $1 outcome: " "$out" | sed -E "s/.*$2.*/\1/"; }
rank2=$(field 2 'coins ([0-9]+) by rank')
items2=$(field 2 ', ([0-9]+) by items')
doubled2=$(field 2 ', ([0-9]+) by doubling')
keys2=$(field 2 '; keys ([0-9]+);')
coins1=$(field 1 'totals coins ([0-9]+),')
coins2=$(field 2 'totals coins ([0-9]+),')
keyTotal1=$(field 1 ', keys ([0-9]+)$')
keyTotal2=$(field 2 ', keys ([0-9]+)$')
[ "$coins2" -eq $((coins1 + rank2 + items2 + doubled2)) ] || fail "coins: $coins1 then $coins2 (+$rank2 +$items2 +$doubled2)"
[ "$keyTotal2" -eq $((keyTotal1 + keys2)) ] || fail "keys: $keyTotal1 then $keyTotal2 (+$keys2)"
[ "$rank2" -gt 0 ] || fail "the second match earned no coins by rank"
exit 0
