#!/usr/bin/env bash
# Runs bad_input_cases.tsv in a folder of hostile fixtures, then checks that no failed command left an
# output file behind. Usage: bad_input_test.sh VARDELO_CLI
set -u
cli=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
cd "$work" || exit 1

mkdir folder.fst folder.vdp out
: >empty.fst
: >empty.vdp
printf '>x\r\nAC\0\0GT\r\nACGT\r\n' >binary.fst
printf '[Sequence]\r\nLine0=AC\0GT\r\n' >binary.vdp
printf '>x\r\n1234 ...\r\n---\r\n' >nobases.fst
printf 'ID   X\nDE   no sequence line\nFT   gene\n' >nosq.emb
printf '[PrimerPair]\r\nPrimer1Pos=1\r\n[DIDUrized]\r\nPrimerLowestTm=52\r\n' >nosequence.vdp
printf '>x\r\nACGTACGT\r\nACGT\r\n' >good.fst
for f in huge.fst huge.vdp; do
  printf '>x\r\nACGT\r\n' >"$f"
  truncate -s 1073741825 "$f"  # sparse: one byte over the limit
done
cp "$here/bad_input_cases.tsv" cases.tsv
# An unreadable file, for each command. Root reads anything, so then the cli runs as nobody, from a copy
# (the build folder may be closed to other users).
printf '>x\r\nACGT\r\nACGT\r\n' >locked.fst
chmod 000 locked.fst
for command in "info locked.fst" "convert locked.fst out/x.fst" "search locked.fst --log out/x.rtf"; do
  printf '1\t%s\t^vardelo-cli: locked\\.fst: Permission denied$\n' "$command" >>cases.tsv
done
runner=$cli
if [[ $(id -u) == 0 ]]; then
  chmod 755 "$work"
  chmod 777 out
  cp "$cli" "$work/cli"
  printf '#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups "%s/cli" "$@"\n' "$work" >as-nobody
  chmod 755 as-nobody
  runner=$work/as-nobody
fi

bash "$here/cli_test.sh" "$runner" cases.tsv
status=$?
if [[ -n $(ls -A out) ]]; then
  echo "FAIL: a failed convert left output: $(ls -A out)"
  status=1
fi
if ls -A | grep -q '^\.'; then
  echo "FAIL: a temporary file was left: $(ls -A | grep '^\.')"
  status=1
fi
exit $status
