#!/usr/bin/env bash
# Times `vardelo-cli batch` at scale:
#  1. 2,000 generated 1 kb targets, each with a 100-bp region in its middle, default parameters,
#     --threads 2, against primer3_core on the same targets asked for 5 pairs each (SEQUENCE_TARGET,
#     products 300-1000 bp as Config.ini's); prints targets per minute of both and the ratio.
#  2. 20,000 BED regions of a generated 100 Mb genome (gzip, 4 records) with --flank 250: wall time
#     and peak memory (/usr/bin/time -v).
#
# Usage: bench/batch.sh [--cli PATH] [--targets N] [--bed-targets N] [--genome-mb N] [--no-primer3]
# Inputs and outputs are kept in $BENCH_WORK (default /tmp/vardelo-bench-batch).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cli=$repo/build/bin/vardelo-cli
targets=2000
bedTargets=20000
genomeMb=100
primer3=1
work=${BENCH_WORK:-/tmp/vardelo-bench-batch}
while [[ $# -gt 0 ]]; do
  case $1 in
    --cli) cli=$2; shift 2 ;;
    --targets) targets=$2; shift 2 ;;
    --bed-targets) bedTargets=$2; shift 2 ;;
    --genome-mb) genomeMb=$2; shift 2 ;;
    --no-primer3) primer3=0; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[[ -x $cli ]] || { echo "vardelo-cli not found at $cli (build it, or pass --cli)" >&2; exit 1; }
mkdir -p "$work"

python3 - "$work" "$targets" "$bedTargets" "$genomeMb" <<'PY'
import os, random, sys
work, count, bedCount, genomeMb = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
rng = random.Random(2024)
with open(f"{work}/targets.fa", "w") as fa, open(f"{work}/targets.p3", "w") as p3:
    for i in range(count):
        seq = "".join(rng.choices("ACGT", k=1000))
        fa.write(f">t{i} region=451-550\n{seq}\n")
        p3.write(f"SEQUENCE_ID=t{i}\nSEQUENCE_TEMPLATE={seq}\nSEQUENCE_TARGET=450,100\n"
                 "PRIMER_NUM_RETURN=5\nPRIMER_PRODUCT_SIZE_RANGE=300-1000\n=\n")
genome = f"{work}/genome.fa"
if not os.path.exists(genome + ".gz") or os.path.getsize(genome + ".gz") < genomeMb * 200000:
    records, size = 4, genomeMb * 1000000 // 4
    with open(genome, "w") as g:
        for r in range(records):
            g.write(f">chr{r + 1}\n")
            for _ in range(size // 100000):
                block = "".join(rng.choices("ACGT", k=100000))
                g.write("\n".join(block[j:j + 60] for j in range(0, len(block), 60)) + "\n")
    os.system(f"gzip -f -1 {genome}")
    size = genomeMb * 1000000 // 4
with open(f"{work}/targets.bed", "w") as bed:
    size = genomeMb * 1000000 // 4
    for i in range(bedCount):
        chrom = i % 4 + 1
        start = 1000 + (i // 4) * ((size - 2000) // max(bedCount // 4, 1))
        bed.write(f"chr{chrom}\t{start}\t{start + 100}\tb{i}\n")
PY

# Wall seconds, CPU seconds and peak KB of a command (/usr/bin/time); CPU time is the fairer figure
# on a busy machine.
measure() {
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr"; exit 1; }
  awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$work/time"
}
perMinute() { python3 -c "print(f'{$1 * 60 / max($2, 0.001):.0f}')"; }

read -r vSeconds vCpu vPeak < <(measure "$cli" batch --fasta "$work/targets.fa" --threads 2 --out "$work/pairs.tsv")
vRate=$(perMinute "$targets" "$vSeconds")
echo "vardelo-cli batch --threads 2: $targets targets in ${vSeconds}s (CPU ${vCpu}s), $vRate targets/min," \
  "$(perMinute "$targets" "$vCpu") per CPU minute, peak $((vPeak / 1024)) MB"
echo "  statuses: $(awk -F'\t' '!/^#/ && NR > 5 && !seen[$1]++ { n[$4]++ } END { for (s in n) printf "%s %d  ", s, n[s] }' "$work/pairs.tsv")"
if [[ $primer3 == 1 ]] && command -v primer3_core >/dev/null; then
  read -r pSeconds pCpu pPeak < <(measure primer3_core "$work/targets.p3")
  pRate=$(perMinute "$targets" "$pSeconds")
  echo "primer3_core (one process): $targets targets in ${pSeconds}s (CPU ${pCpu}s), $pRate targets/min," \
    "$(perMinute "$targets" "$pCpu") per CPU minute, peak $((pPeak / 1024)) MB"
  python3 -c "print(f'ratio: {$vRate / max($pRate, 1):.1f}x primer3_core by wall time, {$pCpu / max($vCpu, 0.001):.1f}x by CPU time')"
fi

read -r bSeconds bCpu bPeak < <(measure "$cli" batch --bed "$work/targets.bed" --genome "$work/genome.fa.gz" --flank 250 \
  --threads 2 --out "$work/bed-pairs.tsv")
echo "vardelo-cli batch --bed: $bedTargets targets of a ${genomeMb} Mb genome in ${bSeconds}s (CPU ${bCpu}s)," \
  "$(perMinute "$bedTargets" "$bSeconds") targets/min, peak $((bPeak / 1024)) MB"
