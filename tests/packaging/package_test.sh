#!/usr/bin/env bash
# The .deb of `make package`: built from this build tree, unpacked into a temporary root (dpkg -x), its
# vardelo-cli run from there on the bundled example (plain and gzip-compressed), its desktop entry and
# metainfo validated. Usage: package_test.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
passed=0
fail() { echo "FAIL $1"; failed=$((failed + 1)); }
ok() { passed=$((passed + 1)); }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"; echo "FAIL cpack"; exit 1
fi
deb=$(ls "$work"/pkg/*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 zlib1g libc6; do
  [[ $depends == *"$lib"* ]] && ok || fail "Depends lacks $lib: $depends"
done

root=$work/root
dpkg -x "$deb" "$root"
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[[ -z $outside ]] && ok || fail "files outside /usr: $outside"
for f in usr/bin/vardelo usr/bin/vardelo-cli usr/share/vardelo/Config.ini usr/share/vardelo/Defaults.ini \
  usr/share/icons/hicolor/scalable/apps/vardelo.svg usr/share/icons/hicolor/48x48/apps/vardelo.png \
  usr/share/icons/hicolor/256x256/apps/vardelo.png usr/share/doc/vardelo/VardeloHelp.html \
  usr/share/doc/vardelo/images/document-primers.png \
  usr/share/man/man1/vardelo.1.gz usr/share/man/man1/vardelo-cli.1.gz usr/share/mime/packages/vardelo.xml; do
  [[ -s $root/$f ]] && ok || fail "missing $f"
done

# Run as an installed program would: no VARDELO_HOME, an empty home, nothing beside the executable.
cli=$root/usr/bin/vardelo-cli
example=$root/usr/share/vardelo/examples/AF074388.fst
gzip -c "$example" >"$work/example.fna.gz"
run() { env -u VARDELO_HOME -u XDG_CONFIG_HOME HOME="$work/home" "$cli" "$@"; }
run info "$example" >"$work/out" 2>&1 && grep -qE '^Length: +2050 bp$' "$work/out" && ok ||
  { fail "info on the example"; cat "$work/out"; }
run info "$work/example.fna.gz" >"$work/out" 2>&1 && grep -qE '^Length: +2050 bp$' "$work/out" && ok ||
  { fail "info on the compressed example"; cat "$work/out"; }
# The shipped Config.ini gives the search its parameters: no warning, pairs found.
run search "$example" >"$work/out" 2>"$work/err" && [[ ! -s $work/err ]] &&
  grep -qE '^  Accepted primer pairs +[1-9][0-9]*$' "$work/out" && ok ||
  { fail "search on the example"; head -5 "$work/err"; }
run --help >"$work/out" 2>&1 && grep -q 'vardelo-cli(1)' "$work/out" && ok || fail "vardelo-cli --help"
[[ $(ls -A "$root/usr/bin") == $'vardelo\nvardelo-cli' ]] && ok || fail "files written beside the programs"

desktop=$(ls "$root"/usr/share/applications/*.desktop)
desktop-file-validate "$desktop" >"$work/out" 2>&1 && ! grep -qE 'error|warning' "$work/out" && ok ||
  { fail "desktop-file-validate"; cat "$work/out"; }
grep -q '^MimeType=.*text/x-fasta;' "$desktop" && ok || fail "desktop entry lacks the MIME types"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$work/out" 2>&1 && ok ||
  { fail "appstreamcli validate"; cat "$work/out"; }
for page in vardelo vardelo-cli; do
  zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q '^\.TH ' && ok || fail "man page $page"
done

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
