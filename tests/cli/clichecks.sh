# The checks the end-to-end scripts share; source it after setting `cli` and `work`.
failed=0
passed=0

fail() {
  echo "FAIL $1"; head -5 "$work/out" "$work/err"
  failed=$((failed + 1))
}

# check NAME WANT_EXIT STDOUT_PATTERN STDERR_PATTERN -- ARGS...
check() {
  local name=$1 want=$2 outPattern=$3 errPattern=$4
  shift 5
  "$cli" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [[ $got != "$want" ]]; then fail "$name: exit code $got, expected $want"; return 1; fi
  if [[ -n $outPattern ]] && ! grep -qE -- "$outPattern" "$work/out"; then
    fail "$name: stdout does not match /$outPattern/"; return 1
  fi
  if [[ -n $errPattern ]] && ! grep -qE -- "$errPattern" "$work/err"; then
    fail "$name: stderr does not match /$errPattern/"; return 1
  fi
  passed=$((passed + 1))
}

# expect NAME CONDITION: a further condition on the last command's results.
expect() {
  if eval "$2"; then passed=$((passed + 1)); else fail "$1: $2"; fi
}
