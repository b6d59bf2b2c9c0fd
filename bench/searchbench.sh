# Shared by the search benchmarks (sourced, not run): the template generator and one timed run.
# Callers set $work (a folder for templates and outputs) and $repo.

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
