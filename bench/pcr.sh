#!/usr/bin/env bash
# Times `vardelo-cli pcr` on a generated genome (default 100 Mb with repeats, 2,000 primers) against
# the floor, vardelo_pcr_floor, that only reads the file and counts its bases; then the same with the
# genome gzip-compressed, against `zcat | vardelo_pcr_floor`. Prints wall and CPU time, peak memory
# and the ratios to the floor by wall and by CPU time (on a loaded machine the CPU ratio is the steadier;
# pcr reads the file on a thread of its own, so its wall time can be below its CPU time).
#
# Usage: bench/pcr.sh [--cli PATH] [--megabases N] [--primers N]
# The genome and outputs are kept in $BENCH_WORK (default /tmp/vardelo-bench-pcr).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cli=$repo/build/bin/vardelo-cli
megabases=100
primers=2000
work=${BENCH_WORK:-/tmp/vardelo-bench-pcr}

while [[ $# -gt 0 ]]; do
  case $1 in
    --cli) cli=$2; shift 2 ;;
    --megabases) megabases=$2; shift 2 ;;
    --primers) primers=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
floor=$(dirname "$cli")/vardelo_pcr_floor
[[ -x $cli && -x $floor ]] || { echo "build vardelo-cli and vardelo_pcr_floor first" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 1; }

mkdir -p "$work"
genome=$work/genome-${megabases}M.fa
table=$work/primers-$primers.tsv
if [[ ! -s $genome || ! -s $table ]]; then
  echo "generating $genome and $table"
  python3 "$repo/bench/make_genome.py" "$genome" "$table" "$megabases" "$primers"
fi
[[ -s $genome.gz ]] || gzip -1 -k -c "$genome" >"$genome.gz"
cat "$genome" "$genome.gz" >/dev/null  # both in the page cache

# run LABEL COMMAND...: wall s, CPU s, peak MB
run() {
  local label=$1
  shift
  /usr/bin/time -f "%e %U %S %M" -o "$work/time.txt" "$@" >"$work/out.txt" 2>"$work/err.txt"
  read -r wall user sys rss <"$work/time.txt"
  printf "%-28s wall %7.2f s  cpu %7.2f s  peak %7.1f MB\n" "$label" "$wall" "$(echo "$user + $sys" | bc)" \
    "$(echo "scale=1; $rss / 1024" | bc)"
  echo "$wall $(echo "$user + $sys" | bc)" >"$work/last.txt"
}

run "floor (read, count)" "$floor" "$genome"
read -r floor_wall floor_cpu <"$work/last.txt"
run "pcr" "$cli" pcr "$genome" --primers "$table"
read -r pcr_wall pcr_cpu <"$work/last.txt"
grep -m1 '^Products' "$work/out.txt"
run "floor .gz (zcat | count)" bash -c "zcat '$genome.gz' | '$floor'"
read -r zfloor_wall zfloor_cpu <"$work/last.txt"
run "pcr .gz" "$cli" pcr "$genome.gz" --primers "$table"
read -r zpcr_wall zpcr_cpu <"$work/last.txt"
ratio() { echo "scale=2; $1 / $2" | bc; }
echo "ratio plain: wall $(ratio "$pcr_wall" "$floor_wall"), cpu $(ratio "$pcr_cpu" "$floor_cpu")" \
  "  ratio .gz: wall $(ratio "$zpcr_wall" "$zfloor_wall"), cpu $(ratio "$zpcr_cpu" "$zfloor_cpu")"
