# Shared by the search benchmarks (sourced, not run): their common options, the template generator
# and one timed run. Callers set $work (a folder for templates and outputs) and $repo.

# search_option ARGS...: reads the option at the front of ARGS (--cli, --floor, --sizes or --repeat)
# into $cli, $floor, $sizes or $repeat and sets $taken to the words it used; stops on any other.
search_option() {
  case $1 in
    --cli) cli=$2 ;;
    --floor) floor=$2 ;;
    --sizes) sizes=$2 ;;
    --repeat) repeat=$2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  taken=2
}

# check_search_programs: vardelo-cli, the floor beside it unless --floor named one, and GNU time;
# then makes $work.
check_search_programs() {
  [[ -x $cli ]] || { echo "vardelo-cli not found at $cli (build it, or pass --cli)" >&2; exit 1; }
  [[ -n $floor ]] || floor=$(dirname "$cli")/vardelo_search_floor
  [[ -x $floor ]] || { echo "vardelo_search_floor not found at $floor (build it, or pass --floor)" >&2; exit 1; }
  [[ -x /usr/bin/time ]] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 1; }
  mkdir -p "$work"
}

# template_path N: a generated FASTA template of N bases in $work, made once.
template_path() {
  if [[ ! -x $work/gentemplate ]]; then
    ${CXX:-c++} -O2 -o "$work/gentemplate" "$repo/bench/gentemplate.cpp"
  fi
  local fasta=$work/template_$1.fst
  [[ -s $fasta ]] || "$work/gentemplate" "$1" >"$fasta"
  echo "$fasta"
}

# measure OUT RUNS -- COMMAND...: the best of RUNS runs; sets wall, cpu (user + system, s) and peak (MB).
measure() {
  local out=$1 runs=$2
  shift 3
  wall="" cpu="" peak=""
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -v -o "$work/time.txt" "$@" >"$out" 2>"$work/stderr.txt" || true
    local w c p
    w=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (k = 1; k <= n; k++) s = s * 60 + t[k]; print s }' "$work/time.txt")
    c=$(awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { printf "%.2f", u + s }' "$work/time.txt")
    p=$(awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$work/time.txt")
    if [[ -z $wall ]] || awk "BEGIN { exit !($w < $wall) }"; then wall=$w cpu=$c peak=$p; fi
  done
}

ratio() { awk "BEGIN { printf \"%.2f\", $1 / ($2 > 0 ? $2 : 0.01) }"; }
