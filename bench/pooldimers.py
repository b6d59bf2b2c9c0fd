#!/usr/bin/env python3
"""Judges the pools of a primer BED (7 columns: chrom start end name pool strand sequence) twice: by
Vardelo's extensible-dimer model (`vardelo-cli multiplex --evaluate`) and by primer3's ntthal -a END1
over every in-pool pair of primers of different amplicons, both orders, at 50 mM Na+, 1.5 mM Mg2+,
0.6 mM dNTP, 50 nM, 37 °C. Prints, for each model, the cells at or below -6 and -7 kcal/mol and the
worst cell. Usage: bench/pooldimers.py VARDELO_CLI PRIMER_BED [JOBS]"""
import json
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

cli, bed = sys.argv[1], sys.argv[2]
jobs = int(sys.argv[3]) if len(sys.argv) > 3 else 2
rows = [l.rstrip('\n').split('\t') for l in open(bed) if l.strip()]
primers = {r[3]: (r[6], r[4]) for r in rows}


def amplicon(name):
    return name.rsplit('_', 1)[0]


def in_pool_pairs():
    names = sorted(primers)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            if amplicon(a) != amplicon(b) and primers[a][1] == primers[b][1]:
                yield a, b


def vardelo():
    out = subprocess.run([cli, 'multiplex', bed, '--evaluate', '--json', '--extensible-dg', '0', '--any-dg',
                          '-100'], capture_output=True, text=True, check=True).stdout
    cells = [(c['extensible_dG'], c['primer1'], c['primer2']) for c in json.loads(out)['conflicts']
             if amplicon(c['primer1']) != amplicon(c['primer2'])
             and primers[c['primer1']][1] == primers[c['primer2']][1]]
    return cells


def ntthal_dg(a, b):
    out = subprocess.run(['ntthal', '-a', 'END1', '-s1', a, '-s2', b, '-mv', '50', '-dv', '1.5', '-n', '0.6',
                          '-d', '50', '-t', '37'], capture_output=True, text=True).stdout
    for word in out.split('\t'):
        if word.startswith('dG = '):
            return float(word[5:]) / 1000
    return 0.0


def ntthal_cell(pair):
    a, b = pair
    sa, sb = primers[a][0], primers[b][0]
    return min(ntthal_dg(sa, sb), ntthal_dg(sb, sa)), a, b


def show(model, cells, total):
    worst = min(cells) if cells else None
    print('%-8s in-pool cells of different amplicons <= -6: %d, <= -7: %d, worst %s (of %d cells)' % (
        model + ':', sum(c[0] <= -6 for c in cells), sum(c[0] <= -7 for c in cells),
        '%.2f kcal/mol (%s x %s)' % worst if worst else 'none', total))


pairs = list(in_pool_pairs())
show('Vardelo', vardelo(), len(pairs))
with ThreadPoolExecutor(max_workers=jobs) as pool:
    show('ntthal', list(pool.map(ntthal_cell, pairs, chunksize=64)), len(pairs))
