#!/usr/bin/env bash
# vardelo-cli search end to end: counters, pair table, TSV and log files, parameters, fixed primers,
# bad input and Ctrl+C. Usage: search_test.sh VARDELO_CLI SOURCE_DIR
set -u
cli=$1
example=$2/data/examples/AF074388.fst
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/clichecks.sh"

# Defaults: the bundled example yields pairs, listed with the list view's columns.
check defaults 0 '^  Accepted primer pairs +[1-9][0-9]*$' '' -- search "$example"
expect defaults-header "grep -qE \"^Index +Upper primer 5' --> 3' +Pos +Length +Lower primer 5' --> 3' +Pos +Length +Tm diff +GC% diff +PCR length\" '$work/out'"
expect defaults-phases "[[ \$(grep -c '^  Accepted primers ' '$work/out') == 2 ]]"
cp "$work/out" "$work/plain-out"
gzip -c "$example" >"$work/example.fna.gz"
check compressed 0 '^  Accepted primer pairs +[1-9][0-9]*$' '' -- search "$work/example.fna.gz"
expect compressed-same "cmp -s '$work/out' '$work/plain-out'"

check tsv 0 '' '' -- search "$example" --pairs "$work/pairs.tsv" --set PrimerPairCountLimit=50
expect tsv-header "[[ \$(head -1 '$work/pairs.tsv') == \$'Index\tUpper primer 5\\' --> 3\\'\tPos\tLength\tLower primer 5\\' --> 3\\'\tPos\tLength\tTm diff\tGC% diff\tPCR length' ]]"
expect tsv-rows "[[ \$(awk -F'\t' 'NF != 10' '$work/pairs.tsv' | wc -l) == 0 && \$(wc -l <'$work/pairs.tsv') == 51 ]]"
# The product runs from the upper primer's leftmost base to the lower primer's 5' end.
expect tsv-product "awk -F'\t' 'NR > 1 && \$10 != \$6 - \$3 + 1 { exit 1 }' '$work/pairs.tsv'"
expect tsv-limit "grep -q 'Maximum primer pair count exceeded!  50' '$work/out'"

# Settings: unknown keys are refused with the list; values out of bounds are clamped by the model.
check set-unknown 2 '' 'unknown key.*' -- search "$example" --set PrimerLowTm=50
expect set-unknown-lists "grep -q 'PCRHighestLength' '$work/err' && grep -q 'PrimerPairCountLimit' '$work/err'"
check set-no-equals 2 '' 'KEY=VALUE' -- search "$example" --set PrimerLowestTm
check set-clamped 0 '"PrimerHighestLength": 100' 'PrimerHighestLength is 100' -- \
  search "$example" --json --set PrimerHighestLength=250 --set PrimerPairCountLimit=1
# The panel's rules hold: a raised lower Tm bound pushes the upper one.
check set-rules 0 '"PrimerHighestTm": 70' '' -- search "$example" --json --set PrimerLowestTm=70
check set-count-limit 0 'Maximum primer count exceeded!  7' '' -- search "$example" --set PrimerCountLimit=7

# Nothing found is a result, not an error.
check nothing-found 0 '^  Accepted primer pairs +0$' '' -- search "$example" --set PrimerLowestTm=99
expect nothing-found-upper "grep -qE '^  Accepted primers +0$' '$work/out'"
expect nothing-found-says-so "[[ \$(tail -1 '$work/out') == 'No primer pairs: see the search log or What to relax' ]]"
check nothing-found-json 0 '"pairs": \[\]' '' -- search "$example" --json --set PrimerLowestTm=99
expect nothing-found-json-has-no-text "! grep -q 'No primer pairs' '$work/out'"

# The SantaLucia method and its conditions through --set; the output and the log say how Tm was computed.
check set-tm-method 0 '"method": "santalucia"' '' -- search "$example" --json --set TmMethod=3 --set MgConc=2.5 \
  --set SaltModel=1 --set PrimerPairCountLimit=5 --log "$work/santalucia.txt"
expect set-tm-conditions "grep -q '\"mg_mM\": 2.5,' '$work/out' && grep -q '\"salt_model\": \"owczarzy\"' '$work/out'"
expect set-tm-log "grep -q 'SantaLucia 1998, salt correction Owczarzy 2008' '$work/santalucia.txt'"
check set-tm-method-bounds 2 '' 'TmMethod=4: expected a whole number from 0 to 3' -- search "$example" --set TmMethod=4
check set-mg-not-a-number 2 '' 'MgConc=x: expected a number' -- search "$example" --set MgConc=x

# A file name that is not UTF-8 must not break the JSON.
cp "$example" "$work/caf"$'\xe9'".fst"
check json-latin1-name 0 '"file": ".*caf' '' -- search "$work/caf"$'\xe9'".fst" --json --set PrimerPairCountLimit=1

# Region: candidates start inside it; the JSON reports the start positions.
check region 0 '"first_start": 200' '' -- search "$example" --json --region 200-1200 --set CBMinPCRLengthChecked=0
expect region-last "grep -q '\"last_start\": 1182' '$work/out'"
check region-bad 2 '' '--region' -- search "$example" --region 900-100
check region-past-end 2 '' 'bases' -- search "$example" --region 1-999999

# A project's own parameters and region, instead of the configuration's.
{
  printf '[Sequence]\r\n'
  grep -v '^>' "$example" | awk '{ printf "Line%d=%s\r\n", NR - 1, $0 }'
  printf '[DIDUrized]\r\nPCRStart=300\r\nPCRStop=1500\r\nPrimerLowestLength=19\r\nCBMinPCRLengthChecked=0\r\n'
} >"$work/project.vdp"
check project 0 '"first_start": 300' '' -- search "$work/project.vdp" --json
expect project-params "grep -q '\"PrimerLowestLength\": 19' '$work/out'"

# --params replaces Config.ini, count limits included.
printf '[DIDUrized]\r\nPrimerCountLimit=4\r\nPCRPrimersTmDifference=0\r\n' >"$work/params.ini"
check params 0 'Maximum primer count exceeded!  4' '' -- search "$example" --params "$work/params.ini"
expect params-tm "grep -qE '^  Accepted primer pairs +0$' '$work/out'"
check params-missing 1 '' 'nothing\.ini: No such file' -- search "$example" --params "$work/nothing.ini"

# Fixed primers: a located one stays in every pair; a custom lower one has no position or product.
check fixed-upper 0 '' '' -- search "$example" --fixed-upper 24:20 --pairs "$work/fixed.tsv"
expect fixed-upper-rows "awk -F'\t' 'NR > 1 && (\$2 != \"CTTATCTTTTCCTTTCCTGC\" || \$3 != 24) { exit 1 }' '$work/fixed.tsv' && [[ \$(wc -l <'$work/fixed.tsv') -gt 1 ]]"
expect fixed-upper-log "grep -q 'Upper primer search:    -     FIXED' '$work/out'"
check fixed-lower-custom 0 '' '' -- search "$example" --fixed-lower gagtgagttgaattggtcctc --pairs "$work/custom.tsv"
expect fixed-lower-rows "awk -F'\t' 'NR > 1 && (\$5 != \"GAGTGAGTTGAATTGGTCCTC\" || \$6 != \"N/A\" || \$10 != \"N/A\") { exit 1 }' '$work/custom.tsv' && [[ \$(wc -l <'$work/custom.tsv') -gt 1 ]]"
# A lower POS is its 5' end, as the pair list shows it.
check fixed-lower-pos 0 '"leftmost": 694,' '' -- search "$example" --json --fixed-lower 711:18
expect fixed-lower-pos-shown "grep -q '\"position\": 711,' '$work/out'"
check fixed-bad-letters 2 '' 'Check primer sequence!' -- search "$example" --fixed-upper ACGTNACGTACGTACGT
check fixed-too-short 2 '' 'at least 15 bp' -- search "$example" --fixed-upper ACGTACGTACGTAC
check fixed-outside 2 '' 'within 1\.\.2050' -- search "$example" --fixed-upper 2040:20
check fixed-both 2 '' 'only one primer' -- search "$example" --fixed-upper 24:20 --fixed-lower 711:18

# Advice: after the counters, ranked; the log is the same as without it.
check advise 0 '^What to relax:$' '' -- search "$example" --advise --set PrimerHighestTm=55 --log "$work/advised.txt"
expect advise-line "grep -qE '^  PrimerHighestTm +55 +56 +\+[0-9]+ +\+[0-9]+ +\+[1-9][0-9]*$' '$work/out'"
expect advise-after-counters "[[ \$(grep -n -m1 '^What to relax' '$work/out' | cut -d: -f1) -gt \$(grep -n -m1 'Accepted primer pairs' '$work/out' | cut -d: -f1) ]]"
check advise-off 0 '' '' -- search "$example" --set PrimerHighestTm=55 --log "$work/plain.txt"
expect advise-off-silent "! grep -q 'What to relax' '$work/out'"
# Apart from the header's date and time.
expect advise-same-log "diff <(tail -n +3 '$work/advised.txt') <(tail -n +3 '$work/plain.txt') >/dev/null"
check advise-json 0 '"advice": \[' '' -- search "$example" --advise --json --set PrimerHighestTm=55
expect advise-json-entry "python3 -c 'import json,sys; a=[x for x in json.load(open(sys.argv[1]))[\"advice\"] if x[\"key\"]==\"CBMeltingTempChecked\"][0]; sys.exit(not (a[\"from\"]==1 and a[\"to\"]==0 and a[\"pairs\"]>0 and set(a)=={\"key\",\"from\",\"to\",\"upper\",\"lower\",\"pairs\",\"capped\"}))' '$work/out'"

# Logs: RTF by extension, plain text otherwise.
check log-rtf 0 '' '' -- search "$example" --log "$work/log.rtf"
expect log-rtf-content "head -c 5 '$work/log.rtf' | grep -q '^{.rtf' && grep -q 'Primer pair search:' '$work/log.rtf'"
check log-txt 0 '' '' -- search "$example" --log "$work/log.txt"
expect log-txt-content "grep -q '^Accepted primer pairs ' '$work/log.txt' && grep -q 'Filename      : AF074388.fst' '$work/log.txt' && ! grep -q 'rtf' '$work/log.txt'"

# Bad input files: one line naming the reason, no output file left behind.
mkdir "$work/folder.fst" "$work/out-dir"
: >"$work/empty.fst"
printf '>x\n\0\0ACGT\nACGT\n' >"$work/binary.fst"
printf '>x\n1234 ---\n' >"$work/nobases.fst"
for bad in missing folder empty binary nobases; do
  check "bad-$bad" 1 '' "$bad\\.fst: " -- search "$work/$bad.fst" --pairs "$work/out-dir/p.tsv" --log "$work/out-dir/l.rtf"
  expect "bad-$bad-one-line" "[[ \$(wc -l <'$work/err') == 1 && ! -s '$work/out' ]]"
done
check bad-log-folder 2 '' '--log' -- search "$example" --log "$work/out-dir"
expect bad-no-output "[[ -z \$(ls -A '$work/out-dir') ]]"

# Specificity: the example amplifies only itself from a genome holding it once; a second copy of a
# pair's upper primer facing its lower one drops that pair; an unreadable genome stops before the search.
{ echo '>chr1'; tail -n +2 "$example"; } >"$work/genome.fa"
check specific 0 '^  Products elsewhere in the genome +0$' '' -- \
  search "$example" --specificity "$work/genome.fa" --set PrimerPairCountLimit=20 --log "$work/specificity-log.txt"
expect specific-column "grep -qE '^Index .+PCR length +Products$' '$work/out'"
expect specific-log "grep -q '^  Genome  .*genome.fa' '$work/specificity-log.txt'"
check specific-json 0 '"products": 1' '' -- \
  search "$example" --json --set PrimerPairCountLimit=20 --set CBSpecificityChecked=1 \
  --set SpecificityGenome="$work/genome.fa"
upper=$(awk -F'\t' 'NR == 2 { print $2 }' "$work/pairs.tsv")
lower=$(awk -F'\t' 'NR == 2 { print $5 }' "$work/pairs.tsv")
lowerRc=$(echo "$lower" | rev | tr ACGT TGCA)
{ cat "$work/genome.fa"; echo '>chr2'; echo "ACGTTGCAAC${upper}$(head -c 600 "$work/genome.fa" | tail -c 400 | tr -d '\n>')${lowerRc}ACGT"; } \
  >"$work/genome2.fa"
check unspecific 0 '^  Products elsewhere in the genome +[1-9]' '' -- \
  search "$example" --specificity "$work/genome2.fa" --set PrimerPairCountLimit=50 --pairs "$work/pairs2.tsv"
# A primer with more sites than the cap drops its pairs, and only then does the log name the cap.
expect no-site-cap-line "! grep -q 'site cap' '$work/out' '$work/specificity-log.txt'"
check site-cap 0 '' '' -- search "$example" --specificity "$work/genome2.fa" --set PrimerPairCountLimit=50 \
  --set SpecificityMaxSites=1 --log "$work/cap-log.txt"
expect site-cap-rule "grep -q '^  site cap  *at most 1 site per primer' '$work/cap-log.txt'"
expect site-cap-dropped "grep -qE '^  Dropped, a primer past the site cap +[1-9]' '$work/cap-log.txt'"
expect unspecific-dropped "! awk -F'\t' 'NR > 1 { print \$2, \$5 }' '$work/pairs2.tsv' | grep -qx '$upper $lower'"
check specific-missing 1 '' 'nowhere.fa: .+' -- search "$example" --specificity "$work/nowhere.fa"
check specific-not-fasta 1 '' 'Not a FASTA file' -- search "$example" --specificity "$0"

# Ctrl+C: the search stops, what was found is printed with the cancel notice, exit code 130. The
# limits make the pair phase run for minutes, so the interrupt always lands in a running search. The
# search runs on a pseudo-terminal (script), as from a shell, so it shows its progress there; its
# first progress line says the interrupt handler is in place.
awk 'BEGIN { srand(7); print ">big"; for (i = 0; i < 20000; i++) { s = ""; for (j = 0; j < 100; j++) s = s substr("ACGT", int(rand() * 4) + 1, 1); print s } }' >"$work/big.fst"
cat >"$work/interrupted.sh" <<EOF
echo \$\$ >"$work/pid"
exec "$cli" search "$work/big.fst" --set PrimerCountLimit=200000 --set PrimerPairCountLimit=200000 \\
  --set CBUniqTail=0 --log "$work/cancel.txt" >"$work/out"
EOF
script -qfec "bash '$work/interrupted.sh'" "$work/tty" </dev/null >/dev/null 2>&1 &
spid=$!
# script writes a header line itself; a progress line ends in its percentage.
progressed() { grep -q '%' "$work/tty" 2>/dev/null; }
for _ in $(seq 1200); do progressed && break; kill -0 "$spid" 2>/dev/null || break; sleep 0.1; done
progressed && kill -INT "$(cat "$work/pid")"
wait "$spid"
status=$?
if [[ $status == 130 ]] && grep -q '^Search canceled by user!' "$work/out" &&
  grep -q '^Search canceled by user!' "$work/cancel.txt"; then
  passed=$((passed + 1))
else
  fail "interrupt: exit code $status"
fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
