#!/usr/bin/env bash
# The Snakemake workflow: three shards gathered by merge give the table of one unsharded run.
# Usage: snakemake_test.sh VARDELO_CLI SOURCE_DIR
set -u
cli=$1
source=$2
if ! command -v snakemake >/dev/null; then
  echo "snakemake is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VARDELO_HOME=$work/home
mkdir -p "$VARDELO_HOME"
cp "$source/data/Config.ini" "$VARDELO_HOME/"
python3 "$source/tests/cli/make_batch_fixture.py" "$work" 12

cd "$work" || exit 1
snakemake -s "$source/workflow/Snakefile" --cores 2 --quiet \
  --config vardelo_cli="$cli" targets=targets.fa shards=3 threads=1 "set=[PrimerPairCountLimit=500]" out=sharded.tsv \
  >snakemake.log 2>&1 || { cat snakemake.log; echo "FAIL snakemake run"; exit 1; }
"$cli" batch --fasta targets.fa --set PrimerPairCountLimit=500 --out whole.tsv 2>/dev/null ||
  { echo "FAIL unsharded run"; exit 1; }
if ! cmp sharded.tsv whole.tsv; then
  echo "FAIL the merged shards differ from one run"
  exit 1
fi
[[ $(grep -c '^# ' sharded.tsv) == 4 && ! -e sharded.tsv.shards/1-of-3.tsv ]] || { echo "FAIL shard files left"; exit 1; }
echo "snakemake: 3 shards merged equal one run"
