#!/usr/bin/env bash
# The manual covers the program: its generated reference is current, every window of the program has
# a section that F1 can open, every vardelo-cli subcommand has its reference and an example, and
# every link and picture resolves.
# usage: manual_test.sh VARDELO-MANUAL VARDELO-CLI SOURCE-DIR BUILT-MANUAL-DIR
set -uo pipefail

GENERATOR=$1 CLI=$2 SOURCE=$3 BUILT=$4
TEMPLATE=$SOURCE/docs/manual/VardeloHelp.html
PAGE=$BUILT/VardeloHelp.html
TOPICS=$SOURCE/src/shell/helptopics.cpp
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# A stale or missing built page would ship a reference that no longer matches the program.
if [ ! -f "$PAGE" ]; then
  fail "the build wrote no manual at $PAGE"
  exit 1
fi
"$GENERATOR" "$TEMPLATE" "$CLI" "$WORK/fresh.html" || fail "the generator failed"
cmp -s "$WORK/fresh.html" "$PAGE" || fail "the built manual is stale: rebuild the vardelo_manual target"

ids=$(grep -o ' id="[^"]*"' "$PAGE" | sed 's/ id="//; s/"$//' | sort)
has_id() { grep -qx -- "$1" <<<"$ids"; }

# Every window class of the program: what derives from a top-level window base, and the widgets
# named as windows or forms (the document window).
windows=$(grep -rhoE 'class T[A-Za-z0-9]+ (final )?: public (QDialog|QMainWindow|QSplashScreen|QWizard)\b' \
            "$SOURCE/src" --include='*.h' --include='*.cpp'
          grep -rhoE 'class T[A-Za-z0-9]*(Form|Window)[A-Za-z0-9]* (final )?: public QWidget\b' \
            "$SOURCE/src" --include='*.h' --include='*.cpp')
windows=$(sed -E 's/^class (T[A-Za-z0-9]+).*/\1/' <<<"$windows" | sort -u)
[ -n "$windows" ] || fail "no window classes found under $SOURCE/src"
topics=$(grep -oE 'THelpTopic\{"T[A-Za-z0-9]+", "[^"]+"\}' "$TOPICS")
for window in $windows; do
  grep -q "{\"$window\"," <<<"$topics" || fail "window $window has no row in the help topics ($TOPICS)"
done
while read -r anchor; do
  [ -n "$anchor" ] || continue
  has_id "$anchor" || fail "help topic anchor '$anchor' has no section in the manual"
  # F1 looks a window up: a task walk-through is no description of its fields and buttons.
  case $anchor in task-*) fail "help topic anchor '$anchor' is a task, not the window's own section" ;; esac
done < <(sed -E 's/.*, "([^"]+)"\}/\1/' <<<"$topics")
# A renamed window or panel would leave its row behind and F1 would fall back to an outer section.
while read -r window; do
  [ -n "$window" ] || continue
  grep -rqE "class $window (final )?:" "$SOURCE/src" --include='*.h' --include='*.cpp' ||
    fail "help topic $window names no class of the program"
done < <(sed -E 's/THelpTopic\{"([^"]+)".*/\1/' <<<"$topics")

# Every subcommand: its generated reference, and an example written by hand.
commands=$("$CLI" --help | sed -n '/^Subcommands:/,/^$/p' | grep -oE '^  [a-z][a-z0-9-]*' | tr -d ' ')
[ -n "$commands" ] || fail "vardelo-cli lists no subcommands"
for command in $commands; do
  has_id "cli-$command" || fail "vardelo-cli $command has no reference section"
  grep -qE "^(<pre>)?vardelo-cli $command " "$TEMPLATE" || fail "vardelo-cli $command has no example in the manual"
done
# And the other way: what the walk-throughs tell users to run exists.
while read -r used; do
  grep -qx -- "$used" <<<"$commands" || fail "the manual runs 'vardelo-cli $used', which is no subcommand"
done < <(grep -oE 'vardelo-cli [a-z][a-z0-9-]*' "$TEMPLATE" | sed 's/vardelo-cli //' | sort -u)

# Links inside the page and pictures beside it.
while read -r target; do
  has_id "$target" || fail "link to #$target leads nowhere"
done < <(grep -o 'href="#[^"]*"' "$PAGE" | sed 's/href="#//; s/"$//' | sort -u)
while read -r image; do
  [ -f "$BUILT/$image" ] || fail "picture $image is missing beside the manual"
done < <(grep -o '<img src="[^"]*"' "$PAGE" | sed 's/<img src="//; s/"$//' | sort -u)
for image in "$SOURCE"/docs/manual/images/*.png; do
  grep -q "src=\"images/$(basename "$image")\"" "$PAGE" || fail "picture $(basename "$image") ships but the manual never shows it"
done
grep -qi 'TODO' "$PAGE" && fail "the manual holds a TODO"
grep -qE '(src|href)="(https?:)?//' "$PAGE" && fail "the manual loads something from the network"

[ "$failures" -eq 0 ] && echo "manual: every window, subcommand, link and picture found"
exit $((failures > 0))
