#!/usr/bin/env bash
# Times `vardelo-cli search` with the nearest-neighbour (TmMethod=2) and the SantaLucia (TmMethod=3) Tm
# method on a template of bench/search.sh: with the default parameters, with both count limits at
# 10000, and a scan in which no count limit stops the candidate loop (Tm window 65 .. 65 °C), so the Tm of
# every candidate that ends in G or C is computed. Prints the best wall time of each and the ratio.
#
# Usage: bench/tmmethods.sh [--cli PATH] [--size N] [--repeat N]
# Templates are kept in $BENCH_WORK (default /tmp/vardelo-bench-search), as bench/search.sh keeps them.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cli=$repo/build/bin/vardelo-cli
size=5000000
repeat=3
work=${BENCH_WORK:-/tmp/vardelo-bench-search}

while [[ $# -gt 0 ]]; do
  case $1 in
    --cli) cli=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

fasta=$work/template_$size.fst
if [[ ! -s $fasta ]]; then
  BENCH_WORK=$work bash "$repo/bench/search.sh" --cli "$cli" --sizes "$size" --repeat 1 --no-primer3 >/dev/null
fi

# best RUN-ARGS...: the best wall time in seconds of $repeat runs; the two methods alternate.
best() {
  local fastest="" t0 t1 s
  for ((i = 0; i < repeat; i++)); do
    t0=$(date +%s.%N)
    "$cli" search "$fasta" "$@" >"$work/tmmethods_out.txt" 2>/dev/null || true
    t1=$(date +%s.%N)
    s=$(awk "BEGIN { printf \"%.3f\", $t1 - $t0 }")
    if [[ -z $fastest ]] || awk "BEGIN { exit !($s < $fastest) }"; then fastest=$s; fi
  done
  echo "$fastest"
}

printf 'vardelo-cli: %s\ntemplate: %s bases; %s cores, load average %s\n\n' "$cli" "$size" "$(nproc)" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-22s %10s %10s %8s\n' run "NN wall s" "SL wall s" "SL/NN"
run() {
  local name=$1
  shift
  local nn sl
  nn=$(best --set TmMethod=2 "$@")
  sl=$(best --set TmMethod=3 "$@")
  printf '%-22s %10s %10s %8s\n' "$name" "$nn" "$sl" "$(awk "BEGIN { printf \"%.2f\", $sl / $nn }")"
}
run default
run "limits 10000" --set PrimerCountLimit=10000 --set PrimerPairCountLimit=10000
run "full Tm scan" --set PrimerLowestTm=65 --set PrimerHighestTm=65 --set PrimerCountLimit=2000000000 \
  --set PrimerPairCountLimit=1
