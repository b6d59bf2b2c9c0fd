#!/usr/bin/env bash
# Times the default search on a generated template started from a document window (offscreen, from the
# press of Search to the end) against `vardelo-cli search` on the same file; prints wall and CPU time
# of each run, the best-of ratios and the machine's load, which matters on a shared machine.
#
# Usage: bench/windowsearch.sh [--size N] [--repeat N]
# The template comes from bench/search.sh's generator, kept in $BENCH_WORK (default
# /tmp/vardelo-bench-search).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
size=5000000
repeat=3
work=${BENCH_WORK:-/tmp/vardelo-bench-search}
while [[ $# -gt 0 ]]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
window=$repo/build/bin/vardelo_windowsearch
cli=$repo/build/bin/vardelo-cli
for program in "$window" "$cli"; do
  [[ -x $program ]] || { echo "$program not found (build it first)" >&2; exit 1; }
done
fasta=$work/template_$size.fst
[[ -s $fasta ]] || BENCH_WORK=$work "$repo/bench/search.sh" --sizes "$size" --repeat 1 --no-primer3 >/dev/null

printf 'template %s, %s cores, load average %s\n' "$fasta" "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s %9s %9s %8s\n' run "wall s" "cpu s" pairs
bestWindow="" bestWindowCpu="" bestCli="" bestCliCpu=""
for ((i = 0; i < repeat; i++)); do
  read -r wall cpu pairs < <("$window" "$fasta" 2>/dev/null)
  printf '%-8s %9.2f %9.2f %8s\n' window "$wall" "$cpu" "$pairs"
  if [[ -z $bestWindow ]] || awk "BEGIN { exit !($wall < $bestWindow) }"; then bestWindow=$wall bestWindowCpu=$cpu; fi
  /usr/bin/time -f '%e %U %S' -o "$work/cli_time.txt" "$cli" search "$fasta" >"$work/cli_out.txt"
  read -r wall user system <"$work/cli_time.txt"
  cpu=$(awk "BEGIN { printf \"%.2f\", $user + $system }")
  pairs=$(awk '/^  Accepted primer pairs/ { print $NF }' "$work/cli_out.txt")
  printf '%-8s %9.2f %9.2f %8s\n' cli "$wall" "$cpu" "${pairs:-?}"
  if [[ -z $bestCli ]] || awk "BEGIN { exit !($wall < $bestCli) }"; then bestCli=$wall bestCliCpu=$cpu; fi
done
awk -v w="$bestWindow" -v wc="$bestWindowCpu" -v c="$bestCli" -v cc="$bestCliCpu" 'BEGIN {
  printf "\nbest window/cli: wall %.2f, cpu %.2f (target: wall at most 1.2)\n", w / c, wc / cc }'
printf 'load average afterwards %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
