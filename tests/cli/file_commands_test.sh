#!/usr/bin/env bash
# vardelo-cli info and convert end to end: outputs, exit codes, and that a failure writes nothing.
# Usage: file_commands_test.sh VARDELO_CLI
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
passed=0

# check NAME WANT_EXIT STDOUT_PATTERN STDERR_PATTERN -- ARGS...
check() {
  local name=$1 want=$2 outPattern=$3 errPattern=$4
  shift 5
  "$cli" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [[ $got != "$want" ]]; then
    echo "FAIL $name: exit code $got, expected $want"; cat "$work/out" "$work/err" | head -5
    failed=$((failed + 1)); return
  fi
  if [[ -n $outPattern ]] && ! grep -qE -- "$outPattern" "$work/out"; then
    echo "FAIL $name: stdout does not match /$outPattern/"; head -5 "$work/out"
    failed=$((failed + 1)); return
  fi
  if [[ -z $outPattern && -s $work/out ]]; then
    echo "FAIL $name: unexpected stdout"; head -5 "$work/out"; failed=$((failed + 1)); return
  fi
  if [[ -n $errPattern ]]; then
    # A failure is one line naming the file and the reason.
    if ! grep -qE -- "$errPattern" "$work/err" || [[ $(wc -l <"$work/err") != 1 ]]; then
      echo "FAIL $name: stderr is not one line matching /$errPattern/"; head -5 "$work/err"
      failed=$((failed + 1)); return
    fi
  fi
  passed=$((passed + 1))
}

bases=ACGTTGCAAGGCTTAACCGTATGACGTTGCAAGGCTTAACCGTATGACGTTGCAAGGCTTAACCGTATG
printf '>sample one\r\n%s\r\n%s\r\n' "$bases" "$bases" >"$work/in.fst"
printf '>sample one\r\n%s\r\n' "$bases" >"$work/in.FST"
mkdir "$work/folder.fst"
: >"$work/empty.fst"
printf '>x\n\0\0ACGT\nACGT\n' >"$work/binary.fst"
printf '>caf\xe9\nACGTACGT\nACGT\n' >"$work/latin1.fst"
printf '[PrimerPair]\r\nPrimer1Fixed=1\r\nPrimer1Pos=5\r\nPrimer1Length=20\r\nPrimer2Pos=101\r\nPrimer2Length=20\r\n[Sequence]\r\nLine0=%s\r\nLine1=%s\r\n' \
  "$bases" "$bases" >"$work/project.vdp"

check info 0 'Length: +138 bp' '' -- info "$work/in.fst"
check info-name 0 '^Name: +sample one$' '' -- info "$work/in.fst"
check info-gc 0 'G\+C: +66 \(47\.83 %\)' '' -- info "$work/in.fst"
check info-json 0 '"length": 138' '' -- info "$work/in.fst" --json
check info-json-latin1 0 '"name": "café"' '' -- info "$work/latin1.fst" --json
check info-project 0 'Upper primer: +fixed, position 5, length 20, 5.-TGCAAGGCTTAACCGTATGA-3.' '' -- \
  info "$work/project.vdp"
# The lower primer is shown by its 5' end (101 + 20 - 1).
check info-project-lower 0 'Lower primer: +not fixed, position 120, length 20' '' -- info "$work/project.vdp"
check info-missing 1 '' 'missing\.fst: No such file$' -- info "$work/missing.fst"
check info-folder 1 '' 'folder\.fst: Is a directory$' -- info "$work/folder.fst"
check info-empty 1 '' 'empty\.fst: File is empty$' -- info "$work/empty.fst"
check info-binary 1 '' 'binary\.fst: Binary file' -- info "$work/binary.fst"
check info-capital-extension 1 '' 'in\.FST: Sequence file was not recognized!$' -- info "$work/in.FST"
check info-usage 2 '' '' -- info

# Today's names and gzip-compressed files; a broken .gz is one line and writes nothing.
cp "$work/in.fst" "$work/in.fasta"
gzip -c "$work/in.fst" >"$work/in.fna.gz"
gzip -c "$work/in.fst" | head -c 40 >"$work/cut.fa.gz"
printf 'not gzip at all' >"$work/junk.fa.gz"
gzip -c "$work/binary.fst" >"$work/binary.fa.gz"
check info-fasta 0 'Length: +138 bp' '' -- info "$work/in.fasta"
check info-gz 0 'Length: +138 bp' '' -- info "$work/in.fna.gz"
check info-gz-truncated 1 '' 'cut\.fa\.gz: Compressed file is truncated$' -- info "$work/cut.fa.gz"
check info-gz-junk 1 '' 'junk\.fa\.gz: Not a gzip-compressed file$' -- info "$work/junk.fa.gz"
check info-gz-binary 1 '' 'binary\.fa\.gz: Binary file, not a sequence file$' -- info "$work/binary.fa.gz"
check convert-gz 0 'Wrote .*from-gz\.fa \(138 bp\)' '' -- convert "$work/in.fna.gz" "$work/from-gz.fa"
check convert-to-gz 1 '' 'No sequence format is known for the extension "\.gz"$' -- \
  convert "$work/in.fst" "$work/out.fa.gz"
check convert-truncated-gz 1 '' 'Compressed file is truncated$' -- convert "$work/cut.fa.gz" "$work/nogz.fst"

check convert-pir 0 'Wrote .*out\.pir \(138 bp\)' '' -- convert "$work/in.fst" "$work/out.pir"
check convert-back 0 "Wrote" '' -- convert "$work/out.pir" "$work/back.fst"
check convert-back-same 0 'Length: +138 bp' '' -- info "$work/back.fst"
check convert-project 0 "Wrote" '' -- convert "$work/project.vdp" "$work/copy.vdp"
check convert-project-primers 0 'Upper primer: +fixed, position 5' '' -- info "$work/copy.vdp"

printf 'old' >"$work/keep.fst"
check convert-unknown-extension 1 '' 'out\.fsa: No sequence format is known for the extension "\.fsa"$' -- \
  convert "$work/in.fst" "$work/out.fsa"
check convert-unreadable-input 1 '' 'in\.FST: Sequence file was not recognized!$' -- \
  convert "$work/in.FST" "$work/keep.fst"
check convert-binary-input 1 '' 'Binary file' -- convert "$work/binary.fst" "$work/keep.fst"
check convert-missing-folder 1 '' 'nodir/out\.fst: ' -- convert "$work/in.fst" "$work/nodir/out.fst"
for f in out.fsa out.fa.gz nogz.fst nodir; do
  if [[ -e $work/$f ]]; then echo "FAIL: $f was written"; failed=$((failed + 1)); fi
done
if [[ $(cat "$work/keep.fst") != old ]]; then echo "FAIL: keep.fst was changed"; failed=$((failed + 1)); fi
if ls -A "$work" | grep -q '^\.'; then echo "FAIL: a temporary file was left"; failed=$((failed + 1)); fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
