#!/usr/bin/env bash
# vardelo-cli pcr end to end: text, JSON and BED of a small genome, plain and gzip, the primer file
# forms, and bad input. Usage: pcr_test.sh VARDELO_CLI
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/clichecks.sh"

upper=GACCTGAAGCTCAGTGGATC
lower=TCGAGGTACCATGCTAGCAA
lowerRc=TTGCTAGCATGGTACCTCGA
filler() { head -c "$1" /dev/zero | tr '\0' 'A'; }
# chr1: the product from 101 to 340; chr2: nothing.
{
  echo ">chr1 test"; echo "$(filler 100)$upper$(filler 200)$lowerRc$(filler 100)"
  echo ">chr2"; filler 500; echo
} >"$work/genome.fa"
gzip -c "$work/genome.fa" >"$work/genome.fa.gz"

check text 0 $'^chr1\t101-340\t240 bp\tupper \\(forward\\)\t0 mismatches, 0 in the last 5\tTm [0-9.]+\tlower \\(reverse\\)' '' -- \
  pcr "$work/genome.fa" --pair "$upper" "$lower" --bed "$work/products.bed"
expect text-rules "grep -q '3. seed: the last 12 bases, at most 1 mismatch at positions 2-12' '$work/out'"
expect text-class "grep -qE 'likely$' '$work/out'"
expect text-genome "grep -q '(2 records, 940 bases)' '$work/out'"
expect text-no-lonely "grep -q 'Primers without a site: none' '$work/out'"
# BED is 0-based and half-open.
expect bed "[[ \$(cat '$work/products.bed') == \$'chr1\t100\t340\tupper_lower\t1000\t.' ]]"
cp "$work/out" "$work/plain"
check gzip 0 '^Products: 1$' '' -- pcr "$work/genome.fa.gz" --pair "$upper" "$lower"
expect gzip-same "diff <(tail -n +2 '$work/plain') <(tail -n +2 '$work/out') >/dev/null"

printf 'name,sequence\nU1,%s\nL1,%s\nX1,ACGTTTGACCAGTAGCAT\n' "$upper" "$lower" >"$work/primers.csv"
check json 0 '"primers_without_site"' '' -- pcr "$work/genome.fa" --primers "$work/primers.csv" --json
expect json-product "grep -q '\"start\": 101' '$work/out' && grep -q '\"length\": 240' '$work/out'"
expect json-lonely "tr -d ' \n' <'$work/out' | grep -q '\"primers_without_site\":\[\"X1\"\]'"
printf '>U1\n%s\n>L1\n%s\n' "$upper" "$lower" >"$work/primers.fa"
check fasta-primers 0 $'upper|U1 \\(forward\\)' '' -- pcr "$work/genome.fa" --primers "$work/primers.fa"
check product-limit 0 '^Products: 0$' '' -- pcr "$work/genome.fa" --pair "$upper" "$lower" --max-product 239

# A primer in a repeat stops at the site cap and is named; its partner is not.
{ echo ">rep"; for i in 1 2 3 4 5 6; do echo "$upper$(filler 30)"; done; echo "$lowerRc"; } >"$work/repeat.fa"
check site-cap 0 '^Primers past the site cap \(3 sites\): upper$' '' -- \
  pcr "$work/repeat.fa" --pair "$upper" "$lower" --max-sites 3
check site-cap-json 0 '"max_sites_per_primer": 3' '' -- \
  pcr "$work/repeat.fa" --pair "$upper" "$lower" --max-sites 3 --json
expect site-cap-json-names "tr -d ' \n' <'$work/out' | grep -q '\"primers_past_site_cap\":\[\"upper\"\]'"
check site-cap-default 0 'site cap: at most 100000 sites per primer' '' -- pcr "$work/repeat.fa" --pair "$upper" "$lower"
expect site-cap-not-hit "! grep -q 'Primers past the site cap' '$work/out'"
check bad-site-cap 2 '' 'a primer collects 1 to 100000000 sites' -- \
  pcr "$work/repeat.fa" --pair "$upper" "$lower" --max-sites 0

check no-primers 2 '' 'either --primers FILE or --pair' -- pcr "$work/genome.fa"
check both-primers 2 '' 'either --primers FILE or --pair' -- pcr "$work/genome.fa" --primers "$work/primers.fa" --pair "$upper" "$lower"
check bad-primer 2 '' 'only A, C, G and T' -- pcr "$work/genome.fa" --pair "${upper}N" "$lower"
check bad-seed 2 '' 'seed must be 4 to 16' -- pcr "$work/genome.fa" --pair "$upper" "$lower" --seed 30
echo "not a genome" >"$work/text.fa"
check not-fasta 1 '' 'text.fa: Not a FASTA file' -- pcr "$work/text.fa" --pair "$upper" "$lower"
head -c 60 "$work/genome.fa.gz" >"$work/cut.fa.gz"
check truncated-gzip 1 '' 'cut.fa.gz: Compressed (file is truncated|data is corrupt)' -- \
  pcr "$work/cut.fa.gz" --pair "$upper" "$lower" --bed "$work/cut.bed"
expect truncated-gzip-no-bed "[[ ! -e '$work/cut.bed' ]]"
check missing 1 '' 'missing.fa' -- pcr "$work/missing.fa" --pair "$upper" "$lower"
check missing-primers 1 '' 'none.tsv' -- pcr "$work/genome.fa" --primers "$work/none.tsv"

# Ctrl+C while the reader thread runs ahead: exit 130 at once and no BED file. The genome is a
# sparse file, nearly 1 GB of bytes a FASTA reader drops, so that the pass outlasts the timeout.
printf '>sparse\n' >"$work/sparse.fa"
truncate -s 1000000000 "$work/sparse.fa"
timeout --preserve-status -s INT 0.3 "$cli" pcr "$work/sparse.fa" --pair "$upper" "$lower" \
  --bed "$work/stopped.bed" >"$work/out" 2>"$work/err"
expect ctrl-c-exit "[[ $? == 130 ]] && grep -q 'pcr: stopped' '$work/err'"
expect ctrl-c-no-output "[[ ! -e '$work/stopped.bed' && ! -s '$work/out' ]]"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
