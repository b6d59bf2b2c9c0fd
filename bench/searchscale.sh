#!/usr/bin/env bash
# The search at chromosome scale, on generated templates (bench/gentemplate.cpp): the default search
# on all cores against the floor (vardelo_search_floor: Tm and G+C of every candidate, one core) at
# 5 Mb and 100 Mb; "Check primer uniqueness" against the default at 100 Mb; the default at 250 Mb.
# Prints wall and CPU time (user + system), peak memory and bytes a base, with the load average,
# since a shared machine inflates wall times.
#
# Usage: bench/searchscale.sh [--cli PATH] [--floor PATH] [--repeat N] [--sizes "5 100 250"]
#   --cli     vardelo-cli to time (default: build/bin/vardelo-cli, beside its Config.ini)
#   --floor   the floor program (default: vardelo_search_floor beside vardelo-cli)
#   --sizes   which of the rows' templates to run, in megabases
# Templates and outputs are kept in $BENCH_WORK (default /tmp/vardelo-bench-scale).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cli=$repo/build/bin/vardelo-cli
floor=""
repeat=1
sizes="5 100 250"
work=${BENCH_WORK:-/tmp/vardelo-bench-scale}

source "$repo/bench/searchbench.sh"
while [[ $# -gt 0 ]]; do
  search_option "$@"
  shift "$taken"
done
check_search_programs

printf 'vardelo-cli: %s\nmachine: %s cores\n\n' "$cli" "$(nproc)"
printf '%-34s %8s %8s %8s %8s %8s  %s\n' run "wall s" "cpu s" "peak MB" "B/base" ratio "load average"
# row RUN BASES [RATIO]: one line with the last measure.
row() {
  printf '%-34s %8s %8s %8s %8s %8s  %s\n' "$1" "$wall" "$cpu" "$peak" \
    "$(awk "BEGIN { printf \"%.1f\", $peak * 1048576 / $2 }")" "${3:-}" "$(cut -d' ' -f1-3 /proc/loadavg)"
}

for mb in $sizes; do
  n=$((mb * 1000000))
  fasta=$(template_path "$n")
  measure "$work/default_$n.txt" "$repeat" -- "$cli" search "$fasta"
  defaultWall=$wall defaultCpu=$cpu
  row "$mb Mb default" "$n"
  [[ $mb == 250 ]] && continue
  measure "$work/floor_$n.txt" "$repeat" -- "$floor" "$fasta"
  row "$mb Mb floor (1 core)" "$n"
  printf '%-34s %8s %8s\n' "$mb Mb default / floor" "$(ratio "$defaultWall" "$wall")" "$(ratio "$defaultCpu" "$cpu")"
  [[ $mb == 100 ]] || continue
  measure "$work/unique_$n.txt" "$repeat" -- "$cli" search "$fasta" --set CBUniqPrimer=1
  row "$mb Mb primer uniqueness" "$n"
  printf '%-34s %8s %8s\n' "$mb Mb uniqueness / default" "$(ratio "$wall" "$defaultWall")" "$(ratio "$cpu" "$defaultCpu")"
done
