#!/usr/bin/env bash
# The man page is written by hand; it must name every command and option that --help-all lists.
# Usage: man_page_test.sh VARDELO_CLI MAN_PAGE
set -u
cli=$1
page=$2
# troff writes a dash as \-; compare plain text.
text=$(sed 's/\\-/-/g' "$page")
help=$("$cli" --help-all)
failed=0
for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
  if [[ $text != *"$option"* ]]; then echo "FAIL: $option is not in $page"; failed=$((failed + 1)); fi
done
for command in $(sed -n '/^Subcommands:/,$p' <<<"$help" | grep -oE '^[a-z]+$'); do
  if ! grep -qE "^\.B $command( |$)" "$page" && ! grep -qE "^\.B vardelo-cli $command" "$page"; then
    echo "FAIL: command $command is not in $page"; failed=$((failed + 1))
  fi
done
[[ $failed -eq 0 ]] && echo "man page lists every option and command"
[[ $failed -eq 0 ]]
