#!/usr/bin/env bash
# vardelo-cli tile end to end: the files of a scheme, the BED files as the multiplex command reads
# them, JSON, a variant under a primer, and bad requests. Usage: tile_test.sh VARDELO_CLI
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VARDELO_HOME=$work
source "$(dirname "$0")/clichecks.sh"

python3 - "$work" <<'PY'
import random, sys
r = random.Random(11)
ref = ''.join(r.choice('ACGT') for _ in range(4000))
open(sys.argv[1] + '/ref.fa', 'w').write('>ref\n' + '\n'.join(ref[i:i + 70] for i in range(0, len(ref), 70)) + '\n')
two = ''.join(r.choice('ACGT') for _ in range(3500))
open(sys.argv[1] + '/two.fa', 'w').write('>r1 first\n' + two[:2000] + '\n>r2\n' + two[2000:] + '\n')
big = ''.join(r.choice('ACGT') for _ in range(300000))
open(sys.argv[1] + '/big.fa', 'w').write('>big\n' + big + '\n')
PY

check scheme 0 '^Tiling of ref \(4000 bases\): [0-9]+ amplicons in 2 pools$' '' -- tile "$work/ref.fa" --out "$work/s"
expect report-coverage "grep -qE '^Coverage: [0-9]+ of 4000 bases inside inserts \(9[0-9]\.[0-9] %\), bases [0-9]+-[0-9]+; 0 gaps$' '$work/out'"
expect files "for f in primer.bed amplicons.bed tsv pool1.csv pool2.csv report.txt; do [[ -s '$work/s.'\$f ]] || exit 1; done"
expect report-file "cmp -s '$work/out' '$work/s.report.txt'"
expect bed-seven "[[ \$(awk -F'\t' 'NF != 7' '$work/s.primer.bed' | wc -l) == 0 ]]"
expect bed-names "head -2 '$work/s.primer.bed' | cut -f4 | tr '\n' ' ' | grep -qx 's_1_LEFT s_1_RIGHT '"
expect bed-strands "[[ \$(awk -F'\t' '(\$4 ~ /_LEFT\$/ && \$6 != \"+\") || (\$4 ~ /_RIGHT\$/ && \$6 != \"-\")' '$work/s.primer.bed' | wc -l) == 0 ]]"
# BED is 0-based and half-open: a primer's span is its length.
expect bed-half-open "[[ \$(awk -F'\t' '\$3 - \$2 != length(\$7)' '$work/s.primer.bed' | wc -l) == 0 ]]"
expect amplicon-pools "awk -F'\t' '{ if (\$5 != (NR % 2 ? 1 : 2)) exit 1 }' '$work/s.amplicons.bed'"
expect tsv-rows "[[ \$((\$(wc -l <'$work/s.tsv') - 1)) == \$(wc -l <'$work/s.amplicons.bed') ]]"
expect order-sheet "head -1 '$work/s.pool1.csv' | grep -q '^Name,Sequence,Scale,Purification'"
check rereads 0 '^Pools: 2 \(as the table gives them\)$' '' -- multiplex "$work/s.primer.bed" --evaluate
expect rereads-apart "grep -q '^Hard conflicts in one pool: none$' '$work/out'"

check json 0 '"amplicons": \[' '' -- tile "$work/ref.fa" --out "$work/j" --json --amplicon 300-400 --overlap 30 --pools 3
expect json-pools "grep -q '\"pools\": 3' '$work/out' && grep -q '\"pool\": 3' '$work/out'"

# A variant with the 3'-terminal base of the first amplicon's lower primer changed.
python3 - "$work" <<'PY'
import sys
w = sys.argv[1]
ref = ''.join(l.strip() for l in open(w + '/ref.fa') if not l.startswith('>'))
start = int(open(w + '/s.primer.bed').readlines()[1].split('\t')[1])
var = ref[:start] + ('A' if ref[start] != 'A' else 'C') + ref[start + 1:]
open(w + '/var.fa', 'w').write('>var\n' + var + '\n>same\n' + ref + '\n')
PY
right1=$(sed -n 2p "$work/s.primer.bed" | cut -f7)
check variants 0 '^Variant genomes: 2$' '' -- tile "$work/ref.fa" --genomes "$work/var.fa" --out "$work/v"
expect variant-moved "! cut -f7 '$work/v.primer.bed' | grep -qx '$right1'"

check bad-range 2 '' '--amplicon 500-400: expected MIN-MAX' -- tile "$work/ref.fa" --amplicon 500-400 --out "$work/x"
check short-range 2 '' 'the shortest amplicon must be longer than' -- tile "$work/ref.fa" --amplicon 100-150 --out "$work/x"
# Each record is tiled on its own: names run on, the BED chrom is the record, no amplicon crosses.
check two-records 0 '^Total of 2 records \(3500 bases\): [0-9]+ amplicons$' '' -- tile "$work/two.fa" --out "$work/m"
expect records-reported "grep -q '^Tiling of r1 (2000 bases)' '$work/out' && grep -q '^Tiling of r2 (1500 bases)' '$work/out'"
expect records-chroms "cut -f1 '$work/m.amplicons.bed' | uniq | tr '\n' ' ' | grep -qx 'r1 r2 '"
expect records-inside "awk -F'\t' '(\$1 == \"r1\" && \$3 > 2000) || (\$1 == \"r2\" && \$3 > 1500) { bad = 1 } END { exit bad }' '$work/m.amplicons.bed'"
expect records-numbers "[[ \$(cut -f4 '$work/m.amplicons.bed' | tr '\n' ' ') == \$(seq -f 'm_%g' 1 \$(wc -l <'$work/m.amplicons.bed') | tr '\n' ' ') ]]"
check records-rereads 0 '^Pools: 2 \(as the table gives them\)$' '' -- multiplex "$work/m.primer.bed" --evaluate
check missing 1 '' 'nope.fa' -- tile "$work/nope.fa" --out "$work/x"
check bad-genomes 1 '' 'nope.fa' -- tile "$work/ref.fa" --genomes "$work/nope.fa" --out "$work/x"
expect nothing-written "[[ ! -e '$work/x.tsv' && ! -e '$work/x.primer.bed' ]]"

# Ctrl+C: exit 130 and no file, not even a partial one.
timeout --preserve-status -s INT 1 "$cli" tile "$work/big.fa" --out "$work/stopped" 2>"$work/err"
expect ctrl-c-exit "[[ $? == 130 ]]"
expect ctrl-c-no-file "[[ -z \$(ls '$work' | grep stopped) ]]"

echo "tile: $passed passed, $failed failed"
[[ $failed == 0 ]]
