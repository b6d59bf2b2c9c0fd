#!/usr/bin/env bash
# Times `vardelo-cli tile` on references of its own making and judges the pools' dimers twice: by
# Vardelo's model (`multiplex --evaluate` on the primer BED) and by primer3's ntthal -a END1 over every
# in-pool pair of primers of different amplicons, both orders, at 50 mM Na+, 1.5 mM Mg2+, 0.6 mM dNTP,
# 50 nM, 37 °C. Usage: bench/tile.sh [VARDELO_CLI] [--no-5mb]
set -euo pipefail
cli=${1:-build/bin/vardelo-cli}
large=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VARDELO_HOME=$work

genome() {  # NAME LENGTH SEED
  python3 - "$@" >"$work/$1.fa" <<'PY'
import random, sys
name, n, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
r = random.Random(seed)
s = ''.join(r.choice('ACGT') for _ in range(n))
print('>' + name)
for i in range(0, n, 70):
    print(s[i:i + 70])
PY
}

# Wall seconds, CPU seconds and peak memory of one run, from GNU time.
timed() {  # LABEL ARGS...
  local label=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$cli" "$@" >"$work/report"
  read -r wall user sys kb <"$work/time"
  printf '%-28s wall %6.2f s  CPU %6.2f s  peak %5d MB\n' "$label" "$wall" "$(echo "$user + $sys" | bc)" $((kb / 1024))
}

genome ref30k 30000 30
timed "30 kb, 380-420 bp, 2 pools" tile "$work/ref30k.fa" --amplicon 380-420 --overlap 50 --pools 2 --out "$work/s30"
grep -E '^(Coverage|Amplicon lengths|Pool [0-9]+ worst)' "$work/report"

python3 - "$cli" "$work/s30.primer.bed" <<'PY'
import json, subprocess, sys
cli, bed = sys.argv[1], sys.argv[2]
rows = [l.rstrip('\n').split('\t') for l in open(bed)]
primers = {r[3]: (r[6], int(r[4])) for r in rows}
amplicon = lambda name: name.rsplit('_', 1)[0]

def vardelo(limit):
    out = subprocess.run([cli, 'multiplex', bed, '--evaluate', '--json', '--extensible-dg', str(limit),
                          '--any-dg', '-100'], capture_output=True, text=True, check=True).stdout
    cells = [c for c in json.loads(out)['conflicts']
             if amplicon(c['primer1']) != amplicon(c['primer2'])
             and primers[c['primer1']][1] == primers[c['primer2']][1]]
    return cells

def ntthal(a, b):
    out = subprocess.run(['ntthal', '-a', 'END1', '-s1', a, '-s2', b, '-mv', '50', '-dv', '1.5', '-n', '0.6',
                          '-d', '50', '-t', '37'], capture_output=True, text=True).stdout
    for word in out.split('\t'):
        if word.startswith('dG = '):
            return float(word[5:]) / 1000
    return 0.0

six = vardelo(-6)
seven = [c for c in six if c['extensible_dG'] <= -7]
everything = vardelo(0)
worst = min(everything, key=lambda c: c['extensible_dG']) if everything else None
print('Vardelo: in-pool cells of different amplicons <= -6: %d, <= -7: %d, worst %s' % (
    len(six), len(seven),
    '%.2f kcal/mol (%s x %s)' % (worst['extensible_dG'], worst['primer1'], worst['primer2']) if worst else 'none'))

names = sorted(primers)
values = []
for i, a in enumerate(names):
    for b in names[i + 1:]:
        if amplicon(a) == amplicon(b) or primers[a][1] != primers[b][1]:
            continue
        dg = min(ntthal(primers[a][0], primers[b][0]), ntthal(primers[b][0], primers[a][0]))
        values.append((dg, a, b))
values.sort()
print('ntthal:  in-pool cells of different amplicons <= -6: %d, <= -7: %d, worst %s (of %d cells)' % (
    sum(v[0] <= -6 for v in values), sum(v[0] <= -7 for v in values),
    '%.2f kcal/mol (%s x %s)' % values[0] if values else 'none', len(values)))
PY

if [[ $large != --no-5mb ]]; then
  genome ref5m 5000000 50
  timed "5 Mb, 950-1050 bp, 2 pools" tile "$work/ref5m.fa" --amplicon 950-1050 --overlap 50 --pools 2 --out "$work/s5m"
  grep -E '^(Tiling|Coverage|Amplicon lengths|Pool [0-9]+ worst)' "$work/report"
fi
