#!/usr/bin/env bash
# Designs a tiled scheme with `vardelo-cli search` (a pair per ~430 bp window, windows 300 bp apart, on a
# random 30 kb template), writes it as a primer BED and times `vardelo-cli multiplex` on it: the fewest
# pools, then two pools. Usage: bench/multiplex.sh [VARDELO_CLI] [AMPLICONS]
set -euo pipefail
cli=${1:-build/bin/vardelo-cli}
amplicons=${2:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
length=$((amplicons * 300 + 130))
python3 - "$length" >"$work/template.fst" <<'PY'
import random, sys
random.seed(30)
n = int(sys.argv[1])
s = ''.join(random.choice('ACGT') for _ in range(n))
print('>tiled')
for i in range(0, n, 70):
    print(s[i:i + 70])
PY

bed=$work/scheme.bed
: >"$bed"
start_time=$(date +%s.%N)
for ((k = 0; k < amplicons; k++)); do
  from=$((k * 300 + 1))
  to=$((from + 429))
  "$cli" search "$work/template.fst" --region "$from-$to" --pairs "$work/pairs.tsv" \
    --set PCRLowestLength=200 --set PCRHighestLength=430 >/dev/null || continue
  # The pair with the longest product keeps neighbours overlapping; the lower primer's Pos is its 5' end.
  tail -n +2 "$work/pairs.tsv" | sort -t$'\t' -k10,10nr | awk -F'\t' -v k="$k" -v OFS='\t' '
    NR == 1 && NF == 10 {
      print "tiled", $3 - 1, $3 - 1 + $4, "amp" k "_LEFT", 1, "+", $2
      print "tiled", $6 - $7, $6, "amp" k "_RIGHT", 1, "-", $5
    }' >>"$bed"
done
design=$(echo "$(date +%s.%N) - $start_time" | bc)
pairs=$(($(wc -l <"$bed") / 2))
echo "scheme: $pairs pairs of $amplicons windows designed in ${design}s"

for pools in auto 2; do
  begin=$(date +%s.%N)
  "$cli" multiplex "$bed" --pools "$pools" >"$work/report.txt"
  took=$(echo "$(date +%s.%N) - $begin" | bc)
  echo "== --pools $pools: ${took}s in all"
  grep -E '^(Pools|Pool [0-9]+|  worst|Conflicts in pools|Overlapping|Time)' "$work/report.txt"
done
