#!/usr/bin/env bash
# vardelo-cli batch and merge end to end: the same bytes whatever the threads or shards, statuses,
# the primer BED against the genome, the order sheet, bad usage, Ctrl+C and merge refusals.
# Usage: batch_test.sh VARDELO_CLI SOURCE_DIR
set -u
cli=$1
here=$2/tests/cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
passed=0
export VARDELO_HOME=$work/home
mkdir -p "$VARDELO_HOME"
cp "$2/data/Config.ini" "$VARDELO_HOME/"

fail() {
  echo "FAIL $1"; head -5 "$work/err" 2>/dev/null
  failed=$((failed + 1))
}
# expect NAME CONDITION
expect() {
  if eval "$2"; then passed=$((passed + 1)); else fail "$1: $2"; fi
}
# run WANT_EXIT ARGS...: the command's stderr goes to $work/err.
run() {
  local want=$1
  shift
  "$cli" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [[ $got == "$want" ]] || { echo "exit code $got, expected $want: $*"; return 1; }
}

python3 "$here/make_batch_fixture.py" "$work"
gzip -c "$work/genome.fa" >"$work/genome.fa.gz"
bed=(batch --bed "$work/targets.bed" --genome "$work/genome.fa.gz" --flank 200)

# Equivalence: one thread, two threads, three shards merged.
expect bed-threads1 "run 0 ${bed[*]} --threads 1 --out $work/one.tsv --jsonl $work/one.jsonl --primer-bed $work/one.bed --order-sheet $work/one.csv"
expect bed-threads2 "run 0 ${bed[*]} --threads 2 --out $work/two.tsv --jsonl $work/two.jsonl --primer-bed $work/two.bed --order-sheet $work/two.csv"
for f in tsv jsonl bed csv; do expect "bed-same-$f" "cmp -s $work/one.$f $work/two.$f"; done
for i in 1 2 3; do expect "bed-shard$i" "run 0 ${bed[*]} --threads 2 --shard $i-of-3 --out $work/shard$i.tsv"; done
expect bed-merge "run 0 merge --out $work/merged.tsv $work/shard3.tsv $work/shard1.tsv $work/shard2.tsv"
expect bed-merged-same "cmp -s $work/one.tsv $work/merged.tsv"
expect bed-plain-genome "run 0 batch --bed $work/targets.bed --genome $work/genome.fa --flank 200 --threads 2 --out $work/plain.tsv && cmp -s $work/one.tsv $work/plain.tsv"

# Every status, the duplicate name told apart, provenance above the rows.
status() { awk -F'\t' -v t="$1" '$2 == t { print $4; exit }' "$work/one.tsv"; }
expect status-start '[[ $(status genome_start) == ok ]]'
expect status-end '[[ $(status genome_end) == ok ]]'
expect status-short '[[ $(status too_short) == too_short ]]'
expect status-missing '[[ $(status missing) == error:chrom_not_found ]]'
expect status-n-rich '[[ $(status n_rich) == no_pairs ]]'
expect status-lower '[[ $(status lower_case) == ok ]]'
expect status-duplicate '[[ $(status t0.2) == ok ]]'
expect no-pairs-counters "grep -qP '\tno_pairs\t.*\tupper=[0-9]+/[0-9]+ lower=[0-9]+/[0-9]+ pairs=[0-9]+/[0-9]+$' $work/one.tsv"
expect provenance "[[ \$(grep -c '^# ' $work/one.tsv) == 4 ]] && grep -q '^# parameters fnv1a64:' $work/one.tsv && grep -q '^# input targets crc32:[0-9a-f]\{8\} genome crc32:' $work/one.tsv"
expect jsonl-lines "[[ \$(wc -l <$work/one.jsonl) == 30 ]] && grep -q '\"status\":\"no_pairs\".*\"counters\":{\"upper\":{\"total_theoretical\"' $work/one.jsonl"

# The primer BED is 0-based, half-open: the + primer is the genome's bases there, the - primer their
# reverse complement.
expect primer-bed "python3 - $work/genome.fa $work/one.bed <<'PY'
import sys
genome, name = {}, None
for line in open(sys.argv[1]):
    line = line.strip()
    if line.startswith('>'):
        name = line[1:].split()[0]; genome[name] = []
    else:
        genome[name].append(line.upper())
genome = {k: ''.join(v) for k, v in genome.items()}
rows = [l.rstrip('\n').split('\t') for l in open(sys.argv[2])]
assert rows and all(len(r) == 7 for r in rows)
for chrom, start, end, name, pool, strand, seq in rows:
    site = genome[chrom][int(start):int(end)]
    if strand == '-':
        site = site[::-1].translate(str.maketrans('ACGT', 'TGCA'))
    assert site == seq, (name, site, seq)
    assert name.rsplit('_', 1)[1][0] == ('F' if strand == '+' else 'R')
PY"
expect order-sheet "[[ \$(head -1 $work/one.csv) == \$'Name,Sequence,Scale,Purification\r' ]] && grep -q \$'^genome_start_F1,[ACGT]*,25nm,STD\r\$' $work/one.csv && grep -q '^genome_start_R1,' $work/one.csv"
expect order-options "run 0 ${bed[*]} --out $work/o.tsv --order-sheet $work/o.csv --scale 100nm --purification HPLC && grep -q ',100nm,HPLC' $work/o.csv"

# FASTA targets: CR LF, lower case, too short, N-rich, a duplicate name; threads and shards agree.
fa=(batch --fasta "$work/targets.fa")
expect fa-threads1 "run 0 ${fa[*]} --threads 1 --out $work/fa1.tsv"
expect fa-threads2 "run 0 ${fa[*]} --threads 2 --out $work/fa2.tsv && cmp -s $work/fa1.tsv $work/fa2.tsv"
for i in 1 2 3; do expect "fa-shard$i" "run 0 ${fa[*]} --shard $i/3 --out $work/fas$i.tsv"; done
expect fa-merged-same "run 0 merge --out $work/fam.tsv $work/fas1.tsv $work/fas2.tsv $work/fas3.tsv && cmp -s $work/fa1.tsv $work/fam.tsv"
expect fa-statuses "grep -qP '^3\tf2\t0\ttoo_short' $work/fa1.tsv && grep -qP '^2\tf1\t1\tok' $work/fa1.tsv && grep -qP '^7\tdup.2\t' $work/fa1.tsv"
# Each target alone gives its rows of the batch.
awk 'BEGIN { RS = ">"; ORS = "" } NR == 2 { print ">" $0 }' "$work/targets.fa" >"$work/first.fa"
expect fa-alone "run 0 batch --fasta $work/first.fa --out $work/alone.tsv && diff <(grep -P '^1\t' $work/alone.tsv) <(grep -P '^1\t' $work/fa1.tsv) >/dev/null"

# Bad usage exits 2, unreadable input 1; neither writes the table.
expect usage-no-targets "run 2 batch --out $work/x.tsv"
expect usage-bed-no-genome "run 2 batch --bed $work/targets.bed --out $work/x.tsv"
expect usage-both "run 2 batch --fasta $work/targets.fa --bed $work/targets.bed --genome $work/genome.fa --out $work/x.tsv"
expect usage-shard "run 2 ${fa[*]} --shard 4/3 --out $work/x.tsv"
expect usage-set "run 2 ${fa[*]} --set NoSuchKey=1 --out $work/x.tsv"
expect missing-genome "run 1 batch --bed $work/targets.bed --genome $work/none.fa --out $work/x.tsv"
head -c 2000 "$work/genome.fa.gz" >"$work/cut.fa.gz"
expect truncated-genome "run 1 batch --bed $work/targets.bed --genome $work/cut.fa.gz --out $work/x.tsv && false || grep -q truncated $work/err"
expect no-table-written "[[ ! -e $work/x.tsv ]]"

# Ctrl+C: exit 130 and no file, not even a partial one.
python3 - "$work/many.fa" <<'PY'
import random, sys
rng = random.Random(5)
with open(sys.argv[1], "w") as f:
    for i in range(400):
        f.write(">m%d\n%s\n" % (i, "".join(rng.choice("ACGT") for _ in range(3000))))
PY
timeout --preserve-status -s INT 1 "$cli" batch --fasta "$work/many.fa" --threads 1 --out "$work/stopped.tsv" \
  --set PrimerPairCountLimit=100000 2>"$work/err"
expect ctrl-c-exit "[[ $? == 130 ]]"
expect ctrl-c-no-file "[[ -z \$(ls $work | grep stopped) ]]"

# merge refuses what would not rebuild the run.
expect merge-missing "run 1 merge --out $work/m.tsv $work/shard1.tsv $work/shard2.tsv && false || grep -q 'shard 3/3 is missing' $work/err"
expect merge-duplicate "run 1 merge --out $work/m.tsv $work/shard1.tsv $work/shard1.tsv $work/shard2.tsv $work/shard3.tsv"
expect merge-other-run "run 1 merge --out $work/m.tsv $work/shard1.tsv $work/fas2.tsv $work/shard3.tsv"
expect merge-no-file "[[ ! -e $work/m.tsv ]]"

echo "batch: $passed passed, $failed failed"
[[ $failed == 0 ]]
