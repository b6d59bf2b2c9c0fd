#!/usr/bin/env bash
# vardelo-cli fetch end to end against a loopback server (fetch_server.py) for both service profiles:
# found, not found, a redirect, an HTTP error, a slow reply cut by --timeout, hostile accessions.
# Usage: fetch_test.sh VARDELO_CLI
set -u
cli=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
server_pid=
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
passed=0

python3 "$here/fetch_server.py" "$work/port" 60 60 &
server_pid=$!
for _ in $(seq 50); do [[ -s $work/port ]] && break; sleep 0.1; done
port=$(cat "$work/port")
base="http://127.0.0.1:$port"

# profile current|classic [GENBANK_URL_PREFIX]: writes the home folder's Config.ini.
profile() {
  local service=$1 prefix=${2:-}
  mkdir -p "$work/home"
  printf '[Retrieve]\r\nService=%s\r\nGenBankURL=%s/efetch.fcgi\r\nEMBLURL=%s/api/\r\nGenBankHost=127.0.0.1:%s\r\nEMBLHost=127.0.0.1:%s\r\nConnectTimeout=5\r\nStallTimeout=10\r\nTimeLimit=20\r\n' \
    "$service" "$base$prefix" "$base" "$port" "$port" >"$work/home/Config.ini"
}

# check NAME WANT_EXIT FILE CONTENT_PATTERN STDERR_PATTERN -- ARGS... (run in $work/run)
check() {
  local name=$1 want=$2 file=$3 pattern=$4 errPattern=$5
  shift 6
  rm -rf "$work/run" && mkdir "$work/run"
  (cd "$work/run" && VARDELO_HOME="$work/home" "$cli" "$@" >"$work/out" 2>"$work/err")
  local got=$?
  if [[ $got != "$want" ]]; then
    echo "FAIL $name: exit code $got, expected $want"; cat "$work/out" "$work/err" | head -5
    failed=$((failed + 1)); return
  fi
  if [[ -n $file ]] && ! grep -qE -- "$pattern" "$work/run/$file" 2>/dev/null; then
    echo "FAIL $name: $file missing or not matching /$pattern/"; ls "$work/run"; failed=$((failed + 1)); return
  fi
  if [[ -z $file ]] && [[ -n $(ls -A "$work/run") ]]; then
    echo "FAIL $name: wrote files"; ls -A "$work/run"; failed=$((failed + 1)); return
  fi
  if [[ -n $errPattern ]] && { ! grep -qE -- "$errPattern" "$work/err" || [[ $(wc -l <"$work/err") != 1 ]]; }; then
    echo "FAIL $name: stderr is not one line matching /$errPattern/"; head -5 "$work/err"
    failed=$((failed + 1)); return
  fi
  passed=$((passed + 1))
}

profile current
check current-genbank-fasta 0 X12345.fst '^>X12345 test$' '' -- fetch X12345
check current-genbank-gb 0 X12345.gb '^LOCUS +X12345' '' -- fetch ' X12345 ' --format genbank
check current-embl-fasta 0 X12345.fst '^>ENA\|X12345' '' -- fetch X12345 --db embl
check current-embl-embl 0 X12345.gcg '^ID +X12345' '' -- fetch X12345 --db embl --format embl
check current-output 0 rec.txt '^ACGTACGTAC$' '' -- fetch X12345 -o rec.txt
check current-stdout 0 '' '' '' -- fetch X12345 --stdout
grep -q '^>X12345 test$' "$work/out" || { echo "FAIL current-stdout: record not on stdout"; failed=$((failed + 1)); }
check current-not-found 1 '' '' '^vardelo-cli: No \[Y99999\] sequence was found!$' -- fetch Y99999
check current-embl-not-found 1 '' '' 'No \[Y99999\] sequence' -- fetch Y99999 --db embl --format embl
check bad-format 2 '' '' 'not offered' -- fetch X12345 --format embl
check bad-db 2 '' '' '' -- fetch X12345 --db pdb
for bad in '../x' 'a/b' 'x&db=y' 'x y' '' "$(printf 'A%.0s' $(seq 10000))"; do
  check "hostile-${bad:0:8}" 2 '' '' 'accession number' -- fetch "$bad"
done

profile current /moved
check redirect 0 X12345.fst '^>X12345 test$' '' -- fetch X12345
# Only the statuses the services give for an unknown accession mean not found; the rest name the status.
profile current /broken
check current-server-error 1 '' '' '^vardelo-cli: X12345: HTTP error 500$' -- fetch X12345
profile current /busy
check current-rate-limited 1 '' '' '^vardelo-cli: X12345: HTTP error 429$' -- fetch X12345
profile current /slow
start=$SECONDS
check slow-time-limit 1 '' '' '^vardelo-cli: X12345: .*(timed out|Timeout)' -- fetch X12345 --timeout 1
(( SECONDS - start <= 4 )) || { echo "FAIL slow-time-limit took $((SECONDS - start)) s"; failed=$((failed + 1)); }

profile classic
# Links go, character entities stay.
check classic-genbank 0 X12345.fst '^&gt;X12345 test$' '' -- fetch X12345
check classic-genbank-not-found 1 '' '' 'No \[Y99999\] sequence was found!' -- fetch Y99999
check classic-embl 0 X12345.gcg '^ID +X12345' '' -- fetch X12345 --db embl --format embl
check classic-embl-empty 1 '' '' 'No \[GONE1\] sequence was found!' -- fetch GONE1 --db embl
# The classic services answer an error status as a failure, not as not found.
check classic-http-error 1 '' '' '^vardelo-cli: X12345: HTTP error 400$' -- fetch X12345 --format genbank

echo "$passed passed, $failed failed"
[[ $failed == 0 ]]
