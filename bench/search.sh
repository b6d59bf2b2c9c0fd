#!/usr/bin/env bash
# Times `vardelo-cli search` on generated templates of 10 kb, 100 kb, 1 Mb, 5 Mb and 20 Mb: the default
# parameters on all cores and on one, both count limits at 10000, "Check primer uniqueness" on, and
# the default search followed by its advice (--advise, all cores); then the floor (vardelo_search_floor: Tm and G+C of every
# candidate of the template, on one core) and primer3_core with comparable constraints. Prints wall and
# CPU time, peak memory, and the ratios to the floor, to the default search and to primer3_core.
#
# Usage: bench/search.sh [--cli PATH] [--floor PATH] [--sizes "10000 100000"] [--repeat N]
#                        [--no-primer3] [--install-primer3]
#   --cli              vardelo-cli to time (default: build/bin/vardelo-cli, beside its Config.ini)
#   --floor            the floor program (default: vardelo_search_floor beside vardelo-cli)
#   --install-primer3  install the Debian package primer3 first (optional: only this script uses it)
# Templates and outputs are kept in $BENCH_WORK (default /tmp/vardelo-bench-search).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cli=$repo/build/bin/vardelo-cli
floor=""
sizes="10000 100000 1000000 5000000 20000000"
repeat=3
primer3=1
work=${BENCH_WORK:-/tmp/vardelo-bench-search}

source "$repo/bench/searchbench.sh"

while [[ $# -gt 0 ]]; do
  case $1 in
    --no-primer3) primer3=0; shift ;;
    --install-primer3)
      sudo=""
      [[ $(id -u) == 0 ]] || sudo=sudo
      $sudo apt-get update -qq && $sudo apt-get install -y -qq primer3
      shift ;;
    *) search_option "$@"; shift "$taken" ;;
  esac
done

check_search_programs
if [[ $primer3 == 1 ]] && ! command -v primer3_core >/dev/null; then
  echo "primer3_core not found: run with --install-primer3, or --no-primer3" >&2
  primer3=0
fi

label() {
  if (($1 >= 1000000)); then echo "$(($1 / 1000000)) Mb"; else echo "$(($1 / 1000)) kb"; fi
}

printf 'vardelo-cli: %s\nmachine: %s cores, load average %s\n\n' "$cli" "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s %-24s %9s %9s %9s %8s\n' template run "wall s" "cpu s" "peak MB" pairs
# row RUN [PAIRS]: one line of the table for $name with the last measure.
row() { printf '%-8s %-24s %9s %9s %9s %8s\n' "$name" "$1" "$wall" "$cpu" "$peak" "${2:-}"; }
verdict() { awk "BEGIN { exit !($1 <= $2) }" && echo met || echo MISSED; }
accepted() { awk '/^  Accepted primer pairs/ { print $NF }' "$1"; }

summary=""
for n in $sizes; do
  fasta=$(template_path "$n")
  name=$(label "$n")

  measure "$work/default_$n.txt" "$repeat" -- "$cli" search "$fasta"
  row "vardelo default" "$(accepted "$work/default_$n.txt")"
  defaultWall=$wall defaultPeak=$peak

  measure "$work/onethread_$n.txt" "$repeat" -- "$cli" search "$fasta" --threads 1
  row "vardelo default 1 thread" "$(accepted "$work/onethread_$n.txt")"
  oneWall=$wall

  measure "$work/limits_$n.txt" "$repeat" -- "$cli" search "$fasta" \
    --set PrimerCountLimit=10000 --set PrimerPairCountLimit=10000
  row "vardelo limits 10000" "$(accepted "$work/limits_$n.txt")"
  limitsPeak=$peak

  measure "$work/unique_$n.txt" "$repeat" -- "$cli" search "$fasta" --set CBUniqPrimer=1
  row "vardelo unique primers" "$(accepted "$work/unique_$n.txt")"
  uniqueWall=$wall uniquePeak=$peak

  measure "$work/advise_$n.txt" "$repeat" -- "$cli" search "$fasta" --advise
  row "vardelo search + advice" "$(accepted "$work/advise_$n.txt")"
  adviceWall=$(awk "BEGIN { printf \"%.2f\", $wall - $defaultWall }")

  measure "$work/floor_$n.txt" "$repeat" -- "$floor" "$fasta"
  row "floor (1 core)" "$(awk '{ print $2 }' "$work/floor_$n.txt")"
  floorWall=$wall
  printf '%-8s %-24s %9s\n' "$name" "ratio default/floor" "$(ratio "$defaultWall" "$floorWall")"
  printf '%-8s %-24s %9s\n' "$name" "ratio 1 thread/floor" "$(ratio "$oneWall" "$floorWall")"
  printf '%-8s %-24s %9s\n' "$name" "ratio unique/default" "$(ratio "$uniqueWall" "$defaultWall")"
  printf '%-8s %-24s %9s\n' "$name" "ratio advice/default" "$(ratio "$adviceWall" "$defaultWall")"

  maxPeak=$((defaultPeak > limitsPeak ? defaultPeak : limitsPeak))
  maxPeak=$((maxPeak > uniquePeak ? maxPeak : uniquePeak))
  if [[ $n == 5000000 || $n == 20000000 ]]; then
    summary+="$name: default $(ratio "$defaultWall" "$floorWall") x floor <= 1.5 $(verdict "$(ratio "$defaultWall" "$floorWall")" 1.5); "
    summary+="unique primers $(ratio "$uniqueWall" "$defaultWall") x default <= 1.5 $(verdict "$(ratio "$uniqueWall" "$defaultWall")" 1.5); "
    summary+="peak ${maxPeak} MB < 1024 MB $(verdict "$maxPeak" 1023); "
    summary+="advice alone $(ratio "$adviceWall" "$defaultWall") x one search"$'\n'
  fi

  [[ $primer3 == 1 ]] || continue
  # primer3_core holds every candidate of the template at once: about 1.5 kB per base.
  availableKb=$(awk '/MemAvailable/ { print $2 }' /proc/meminfo)
  if ((n * 3 / 2 > availableKb * 8 / 10)); then
    printf '%-8s %-24s %9s\n' "$name" primer3_core "skipped: not enough free memory"
    continue
  fi
  input=$work/primer3_$n.txt
  {
    echo "SEQUENCE_ID=template_$n"
    echo "SEQUENCE_TEMPLATE=$(grep -v '^>' "$fasta" | tr -d '\n')"
    printf '%s\n' PRIMER_TASK=generic PRIMER_PICK_LEFT_PRIMER=1 PRIMER_PICK_RIGHT_PRIMER=1 \
      PRIMER_MIN_SIZE=18 PRIMER_MAX_SIZE=22 PRIMER_MIN_TM=50 PRIMER_MAX_TM=65 PRIMER_MIN_GC=40 \
      PRIMER_MAX_GC=70 PRIMER_PRODUCT_SIZE_RANGE=300-1000 PRIMER_EXPLAIN_FLAG=1 =
  } >"$input"
  measure "$work/primer3_out_$n.txt" 1 -- sh -c "primer3_core <'$input'"
  pairs=$(awk -F= '/^PRIMER_PAIR_NUM_RETURNED=/ { print $2 }' "$work/primer3_out_$n.txt")
  row primer3_core "${pairs:-?}"
  ratio=$(awk "BEGIN { printf \"%.3f\", $defaultWall / ($wall > 0 ? $wall : 0.01) }")
  printf '%-8s %-24s %9s\n' "$name" "ratio vardelo/primer3" "$ratio"
done
[[ -n $summary ]] && printf '\nTargets (wall time, all cores):\n%s' "$summary"
exit 0
