#!/usr/bin/env bash
# Compares two builds of vardelo-cli byte for byte: the text output, --json, --pairs and the search
# log (its date line aside) of `search` on generated templates, with and without "Check primer
# uniqueness", at --threads 1 and 2. The old build's outputs are kept and reused.
#
# Usage: bench/searchcompare.sh --old CLI (--new CLI | --old-only) [--sizes "5 20 100"] [--threads "1 2"]
#   --old-only  only run the old build (its outputs are kept for later comparisons)
# Outputs are kept in $BENCH_WORK (default /tmp/vardelo-bench-scale).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
old="" new="" oldOnly=0 sizes="5 20 100" threadCounts="1 2"
work=${BENCH_WORK:-/tmp/vardelo-bench-scale}
while [[ $# -gt 0 ]]; do
  case $1 in
    --old) old=$2; shift 2 ;;
    --new) new=$2; shift 2 ;;
    --old-only) oldOnly=1; shift ;;
    --sizes) sizes=$2; shift 2 ;;
    --threads) threadCounts=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[[ -x $old && ($oldOnly == 1 || -x $new) ]] || { echo "usage: $0 --old CLI --new CLI [--sizes \"5 20 100\"]" >&2; exit 2; }
mkdir -p "$work"
source "$repo/bench/searchbench.sh"

# run CLI DIR FASTA ARGS...: every output of one search into DIR.
run() {
  local cli=$1 dir=$2 fasta=$3
  shift 3
  mkdir -p "$dir"
  "$cli" search "$fasta" "$@" --pairs "$dir/pairs.tsv" --log "$dir/log.txt" >"$dir/text.txt"
  "$cli" search "$fasta" "$@" --json >"$dir/json.txt"
  sed -i -E '/^Vardelo - .* [0-9]{2}\/[0-9]{2}\/[0-9]{2} - [0-9]{2}:[0-9]{2}:[0-9]{2}\r?$/d' "$dir/log.txt"
}

differ=0 files=0
for mb in $sizes; do
  fasta=$(template_path $((mb * 1000000)))
  for unique in 0 1; do
    for threads in $threadCounts; do
      case=${mb}mb_unique${unique}_threads$threads
      args=(--threads "$threads" --set CBUniqPrimer=$unique)
      [[ -s $work/old/$case/json.txt ]] || run "$old" "$work/old/$case" "$fasta" "${args[@]}"
      [[ $oldOnly == 0 ]] || continue
      run "$new" "$work/new/$case" "$fasta" "${args[@]}"
      for f in text.txt json.txt pairs.tsv log.txt; do
        files=$((files + 1))
        cmp -s "$work/old/$case/$f" "$work/new/$case/$f" || { echo "differs: $case/$f"; differ=$((differ + 1)); }
      done
    done
  done
done
[[ $oldOnly == 0 ]] || exit 0
echo "$differ of $files files differ"
[[ $differ == 0 ]]
