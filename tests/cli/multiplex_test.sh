#!/usr/bin/env bash
# vardelo-cli multiplex end to end: pools, the primer BED written, evaluation, pins, impossible
# requests and bad tables. Usage: multiplex_test.sh VARDELO_CLI
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VARDELO_HOME=$work
source "$(dirname "$0")/clichecks.sh"

# A's and B's 3' ends are complementary, as are B_RIGHT's and C_LEFT's 5' ends.
printf 'name\tseq\tpool\nA_LEFT\tTATAACATCACAGGCGTGCC\t1\nA_RIGHT\tCTCAACCATTATCTACTCAT\t1\n'\
'B_LEFT\tAATTAAACTACAGGCACGCC\t1\nB_RIGHT\tGCTGCGCCTACACTCAACCA\t1\n'\
'C_LEFT\tGGCGCAGCATATCAATCATC\t1\nC_RIGHT\tATCATCAACATCCATCTACC\t1\n' >"$work/set.tsv"

check auto 0 '^Pools: 2 \(the fewest without conflicts\)$' '' -- multiplex "$work/set.tsv" --out-bed "$work/pools.bed"
expect auto-clean "grep -q '^Conflicts in pools: none$' '$work/out'"
expect bed-columns "[[ \$(awk -F'\t' 'NF != 7 || \$1 != \".\" || \$2 != 0 || \$3 != 0' '$work/pools.bed' | wc -l) == 0 ]]"
expect bed-apart "[[ \$(awk -F'\t' '\$4 == \"A_LEFT\" {print \$5}' '$work/pools.bed') != \$(awk -F'\t' '\$4 == \"B_LEFT\" {print \$5}' '$work/pools.bed') ]]"
check bed-rereads 0 '^Pools: 2 \(as the table gives them\)$' '' -- multiplex "$work/pools.bed" --evaluate
expect bed-rereads-clean "grep -q '^Conflicts in pools: none$' '$work/out'"

check evaluate 0 '^Conflicts in pools: 2$' '' -- multiplex "$work/set.tsv" --evaluate
expect evaluate-drawn "grep -q '^ *|||||||| *$' '$work/out' && grep -q \"^5'-AATTAAACTACAGGCACGCC-3'\" '$work/out'"
check thresholds 0 '^Conflicts in pools: 0|^Conflicts in pools: none$' '' -- multiplex "$work/set.tsv" --evaluate --extensible-dg -20 --any-dg -20
check json 0 '"mode": "fixed"' '' -- multiplex "$work/set.tsv" --pools 3 --json
expect json-pools "[[ \$(grep -c '\"pool\": \"' '$work/out') == 3 ]]"

# The same seed gives the same bytes.
"$cli" multiplex "$work/set.tsv" --pools 2 --seed 5 --out-bed "$work/seed1.bed" >/dev/null
"$cli" multiplex "$work/set.tsv" --pools 2 --seed 5 --out-bed "$work/seed2.bed" >/dev/null
expect same-seed "cmp -s '$work/seed1.bed' '$work/seed2.bed'"

check pin 0 '' '' -- multiplex "$work/set.tsv" --pools 2 --pin B=2 --out-bed "$work/pin.bed"
expect pin-kept "[[ \$(awk -F'\t' '\$4 == \"B_LEFT\" {print \$5}' '$work/pin.bed') == 2 ]]"
check too-small 1 '' 'the 3 pairs A, B and C do not fit into 1 pool of at most 2 pairs' -- \
  multiplex "$work/set.tsv" --pools 1 --max-pool-size 2 --out-bed "$work/none.bed"
expect too-small-no-bed "[[ ! -e '$work/none.bed' ]]"

# Three amplicons over one stretch cannot go into two pools.
printf 'chr\t0\t20\tx_LEFT\t1\t+\tACGTTGCA\nchr\t380\t400\tx_RIGHT\t1\t-\tACGTTGCA\n'\
'chr\t10\t30\ty_LEFT\t1\t+\tACGTTGCA\nchr\t390\t410\ty_RIGHT\t1\t-\tACGTTGCA\n'\
'chr\t20\t40\tz_LEFT\t1\t+\tACGTTGCA\nchr\t400\t420\tz_RIGHT\t1\t-\tACGTTGCA\n' >"$work/stacked.bed"
check overlap-impossible 1 '' 'pairs x, y and z must not share a pool with one another, so 2 pools cannot hold them' -- \
  multiplex "$work/stacked.bed" --pools 2
check overlap-evaluate 0 '^  x, y \(pool 1\): overlapping amplicons$' '' -- multiplex "$work/stacked.bed" --evaluate

printf 'chr\t0\t20\tx_LEFT\t1\t+\nchr\t380\t400\tx_RIGHT\t1\t-\n' >"$work/six.bed"
check six-columns 1 '' 'x_LEFT has no sequence' -- multiplex "$work/six.bed"
printf 'name\tseq\nx_LEFT\tACGT\n' >"$work/lonely.tsv"
check lonely 1 '' 'line 2: pair x has no _RIGHT primer' -- multiplex "$work/lonely.tsv"
check missing 1 '' 'nothing.tsv' -- multiplex "$work/nothing.tsv"
check bad-pools 2 '' '--pools many: expected auto or a number' -- multiplex "$work/set.tsv" --pools many
check bad-pin 2 '' '--pin D=1: expected PAIR=POOL' -- multiplex "$work/set.tsv" --pin D=1
check evaluate-pools 2 '' '--evaluate reports on the pools the table gives' -- multiplex "$work/set.tsv" --evaluate --pools 2
# A genome where A and B each make their product, B_LEFT and A_RIGHT make a third far from both, and
# C's primers bind nowhere.
python3 - "$work/genome.fa" <<'PY'
import random, sys
random.seed(11)
bases = [random.choice("ACGT") for _ in range(20000)]
def rc(s): return s[::-1].translate(str.maketrans("ACGT", "TGCA"))
a_left, a_right = "ATACACGTCAGCACGAAACT", "TGTTGGCCCAGTGTGAATCG"
b_left, b_right = "GATGCATACGCCTTTACTTG", "CTGTGTCCACCCCATCGGAC"
for at, text in ((1000, a_left), (1300, rc(a_right)), (8000, b_left), (8300, rc(b_right)),
                 (15000, b_left), (15200, rc(a_right))):
    bases[at:at + len(text)] = text
text = "".join(bases)
with open(sys.argv[1], "w") as out:
    out.write(">chr1\n" + "\n".join(text[i:i + 60] for i in range(0, len(text), 60)) + "\n")
PY
printf 'name\tseq\nA_LEFT\tATACACGTCAGCACGAAACT\nA_RIGHT\tTGTTGGCCCAGTGTGAATCG\n'\
'B_LEFT\tGATGCATACGCCTTTACTTG\nB_RIGHT\tCTGTGTCCACCCCATCGGAC\n'\
'C_LEFT\tGAAACAGAACTCGGGTAATT\nC_RIGHT\tCTTAAGGGTTAAGTAAGTGT\n' >"$work/placed.tsv"
check no-genome-one-pool 0 '^Pools: 1 ' '' -- multiplex "$work/placed.tsv"
check genome 0 '^Pools: 2 ' 'warning: pair C makes no product of its own in the genome' -- \
  multiplex "$work/placed.tsv" --genome "$work/genome.fa" --out-bed "$work/placed.bed"
expect genome-line "grep -q '^Genome: .*genome.fa (2 of 3 pairs placed at a product of their own; 1 product between two pairs)\$' '$work/out'"
expect genome-apart "[[ \$(awk -F'\t' '\$4 == \"A_LEFT\" {print \$5}' '$work/placed.bed') != \$(awk -F'\t' '\$4 == \"B_LEFT\" {print \$5}' '$work/placed.bed') ]]"
expect genome-positions "grep -q \$'^chr1\t1000\t1020\tA_LEFT\t' '$work/placed.bed' && grep -q \$'^chr1\t8300\t8320\tB_RIGHT\t' '$work/placed.bed' && grep -q \$'^\\.\t0\t0\tC_LEFT\t' '$work/placed.bed'"
printf 'name\tseq\tpool\nA_LEFT\tATACACGTCAGCACGAAACT\t1\nA_RIGHT\tTGTTGGCCCAGTGTGAATCG\t1\n'\
'B_LEFT\tGATGCATACGCCTTTACTTG\t1\nB_RIGHT\tCTGTGTCCACCCCATCGGAC\t1\n' >"$work/together.tsv"
check genome-evaluate 0 '^  A, B \(pool 1\): product of B_LEFT and A_RIGHT at chr1:15001-15220 \(220 bp, likely\)$' '' -- \
  multiplex "$work/together.tsv" --evaluate --genome "$work/genome.fa"
check genome-missing 1 '' 'nowhere.fa' -- multiplex "$work/placed.tsv" --genome "$work/nowhere.fa"

echo "multiplex: $passed passed, $failed failed"
[[ $failed == 0 ]]
