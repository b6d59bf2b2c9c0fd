#!/usr/bin/env bash
# Times `vardelo-cli tile` on references of its own making and judges the 30 kb scheme's pools by both
# dimer models (bench/pooldimers.py: Vardelo's and primer3's ntthal). Usage: bench/tile.sh [VARDELO_CLI] [--no-5mb]
set -euo pipefail
cli=${1:-build/bin/vardelo-cli}
large=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VARDELO_HOME=$work

genome() {  # NAME LENGTH SEED
  python3 - "$@" >"$work/$1.fa" <<'PY'
import random, sys
name, n, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
r = random.Random(seed)
s = ''.join(r.choice('ACGT') for _ in range(n))
print('>' + name)
for i in range(0, n, 70):
    print(s[i:i + 70])
PY
}

# Wall seconds, CPU seconds and peak memory of one run, from GNU time.
timed() {  # LABEL ARGS...
  local label=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$cli" "$@" >"$work/report"
  read -r wall user sys kb <"$work/time"
  printf '%-28s wall %6.2f s  CPU %6.2f s  peak %5d MB\n' "$label" "$wall" "$(echo "$user + $sys" | bc)" $((kb / 1024))
}

genome ref30k 30000 30
timed "30 kb, 380-420 bp, 2 pools" tile "$work/ref30k.fa" --amplicon 380-420 --overlap 50 --pools 2 --out "$work/s30"
grep -E '^(Coverage|Amplicon lengths|Pool [0-9]+ worst)' "$work/report"

"$(dirname "$0")/pooldimers.py" "$cli" "$work/s30.primer.bed"

if [[ $large != --no-5mb ]]; then
  genome ref5m 5000000 50
  timed "5 Mb, 950-1050 bp, 2 pools" tile "$work/ref5m.fa" --amplicon 950-1050 --overlap 50 --pools 2 --out "$work/s5m"
  grep -E '^(Tiling|Coverage|Amplicon lengths|Pool [0-9]+ worst)' "$work/report"
fi
