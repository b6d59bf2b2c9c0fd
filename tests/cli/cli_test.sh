#!/usr/bin/env bash
# Runs vardelo-cli over a table of cases: arguments, expected exit code, and text the output must hold.
# Usage: cli_test.sh VARDELO_CLI CASES_FILE
# CASES_FILE lines: exit-code <TAB> arguments (shell words) <TAB> pattern (grep -E on stdout+stderr)
set -u
cli=$1
cases=$2
passed=0
failed=0
while IFS=$'\t' read -r want args pattern; do
  [[ -z "$want" || "$want" == \#* ]] && continue
  out=$(cd "$(dirname "$cases")" && eval "\"$cli\" $args" 2>&1)
  got=$?
  if [[ "$got" != "$want" ]]; then
    echo "FAIL: vardelo-cli $args: exit code $got, expected $want"; echo "$out" | head -5
    failed=$((failed + 1))
  elif [[ -n "$pattern" ]] && ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL: vardelo-cli $args: output does not match /$pattern/"; echo "$out" | head -5
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
done <"$cases"
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
