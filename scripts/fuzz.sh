#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz and runs each in turn for a bounded time.
#   FUZZ_SECONDS  time per target (default 60)
#   FUZZ_RUNS     executions per target, whichever comes first (default unbounded)
#   FUZZ_TARGETS  space-separated subset (default: all)
#   FUZZ_TIMEOUT  seconds one input may take (default 1; more on a loaded machine or under nice)
# A finding fails the run (the other targets still run); the input is kept as build-fuzz/artifacts/<target>-*.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
runs=${FUZZ_RUNS:--1}
timeout=${FUZZ_TIMEOUT:-1}
realdata=${VARDELO_REALDATA_DIR:-$root/../shared/realdata/public}
all_targets="fuzz_fasta fuzz_embl fuzz_genbank fuzz_pir fuzz_gcg fuzz_projectfile fuzz_inifile fuzz_rtf fuzz_openfile fuzz_gzip fuzz_replyextraction fuzz_targetlist fuzz_primertsv fuzz_primerbed fuzz_genome fuzz_primerfile fuzz_variantgenomes"
targets=${FUZZ_TARGETS:-$all_targets}

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is needed (Debian packages clang and libclang-rt-dev)" >&2
  exit 1
fi

sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$sanitize" \
  -DVARDELO_BUILD_GUI=OFF -DVARDELO_BUILD_TESTS=OFF -DVARDELO_BUILD_BENCH=OFF -DVARDELO_BUILD_FUZZ=ON >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j "${JOBS:-2}" --target $targets

# Seeds: the public sample files (copied, never committed) and our own small files. The open target's
# first byte picks the extension, in the order of its table.
open_extensions=(.fst .fsa .fas .fs .txt "" .seq .emb .gcg .pir .nbr .gb .vdp .FST .xyz .fa .fasta .fna .ffn
  .gbk .gbff .genbank .embl .fst.gz .fasta.gz .gb.gz .emb.gz .seq.gz .vdp.gz .gz)
# Writes the seed `name` for the open target: the index byte of extension `ext`, then the file from stdin.
open_seed() {
  local ext=$1 name=$2 i
  for i in "${!open_extensions[@]}"; do
    if [[ ${open_extensions[$i]} == "$ext" ]]; then
      { printf "\\x$(printf %02x "$i")"; cat; } >"$name"
      return
    fi
  done
  cat >/dev/null
}
seed() {
  local target=$1 dir=$build/seeds/$1
  rm -rf "$dir" && mkdir -p "$dir"
  case $target in
    fuzz_projectfile | fuzz_inifile)
      cp "$root"/fuzz/corpus/ini/* "$root"/data/*.ini "$dir"/ ;;
    fuzz_rtf)
      cp "$root"/fuzz/corpus/rtf/* "$dir"/ ;;
    fuzz_targetlist)
      cp "$root"/fuzz/corpus/targets/* "$dir"/ ;;
    fuzz_primertsv | fuzz_primerbed)
      cp "$root"/fuzz/corpus/primers/* "$dir"/ ;;
    fuzz_openfile)
      local f ext
      for f in "$realdata"/* "$root"/fuzz/corpus/seq/* "$root"/fuzz/corpus/ini/*.vdp; do
        [[ -f $f ]] || continue
        ext=""; [[ $(basename "$f") == *.* ]] && ext=".${f##*.}"
        open_seed "$ext" "$dir/$(basename "$f")" <"$f"
        gzip -c "$f" | open_seed "$ext.gz" "$dir/$(basename "$f").gz"
      done ;;
    fuzz_gzip)
      for f in "$root"/fuzz/corpus/seq/*; do gzip -c "$f" >"$dir/$(basename "$f").gz"; done
      # Several members joined, as bgzip writes them.
      cat "$dir"/*.gz >"$dir/members.gz" ;;
    fuzz_replyextraction)
      printf '\x01<html><pre><a href="x">X12345</a> LOCUS x\n</pre></html>' >"$dir/classic-genbank"
      printf '\x00>X12345 a record\nACGT\n' >"$dir/current"
      printf '\x03ID   X12345\nSQ   acgt\n//\n' >"$dir/classic-embl"
      printf '\x01<pre>unclosed' >"$dir/unclosed" ;;
    *)
      [[ -d $realdata ]] && cp "$realdata"/* "$dir"/
      cp "$root"/fuzz/corpus/seq/* "$dir"/ ;;
  esac
}

mkdir -p "$build/artifacts"
failed=()
for target in $targets; do
  seed "$target"
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  echo "== $target: ${seconds}s"
  "$build/bin/$target" "$corpus" "$build/seeds/$target" \
    -max_total_time="$seconds" -runs="$runs" -timeout="$timeout" -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" 2>"$build/$target.log" ||
    { tail -40 "$build/$target.log"; echo "fuzz: $target found a fault" >&2; failed+=("$target"); }
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$build/$target.log" | sed "s/^/$target /"
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz: faults found by ${failed[*]}" >&2
  exit 1
fi
