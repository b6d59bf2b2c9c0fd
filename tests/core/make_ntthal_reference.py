#!/usr/bin/python3
"""Writes tests/core/data/ntthal_reference.tsv, reference melting temperatures of primers bound to
target strands with 0 to 3 mismatches, some with a dangling target base beyond either end, from
primer3's ntthal (Debian package primer3) at several reaction conditions.

Each row keeps what ntthal drew: `same` is 1 where its structure is the ungapped duplex that
DuplexEnergy computes (the same strands laid base by base, the same pairs), else 0; the test
compares the rows with 1 only.

Run once and check the table in: the tests read the table and need no package.
    /usr/bin/python3 tests/core/make_ntthal_reference.py
"""

import os
import random
import re
import subprocess

PAIRS = {"A": "T", "C": "G", "G": "C", "T": "A"}
CONDITIONS = [
    # Na+ mM, Mg2+ mM, dNTP mM, DNA nM
    (50, 0.0, 0.0, 50),
    (50, 1.5, 0.6, 200),
    (10, 3.0, 0.8, 250),
    (200, 0.0, 0.0, 1000),
]


def site(rng):
    """A primer, the target strand 3'->5' under it with mismatches, and the flanks (or ""). As at a
    binding site, the primer's 3'-terminal base pairs."""
    length = rng.randint(16, 30)
    primer = "".join(rng.choice("ACGT") for _ in range(length))
    target = [PAIRS[b] for b in primer]
    for position in rng.sample(range(length - 1), rng.randint(0, 3)):
        target[position] = rng.choice([b for b in "ACGT" if b != PAIRS[primer[position]]])
    before = rng.choice("ACGT") if rng.random() < 0.4 else ""
    after = rng.choice("ACGT") if rng.random() < 0.4 else ""
    return primer, before + "".join(target) + after, -len(before)


def ntthal(primer, bottom35, na, mg, dntp, dna):
    args = ["ntthal", "-a", "ANY", "-mv", str(na), "-dv", str(mg), "-n", str(dntp), "-d", str(dna),
            "-s1", primer, "-s2", bottom35[::-1]]
    run = subprocess.run(args, check=True, capture_output=True, text=True)
    text = run.stdout + run.stderr
    found = re.search(r"dH = (\S+)\s+dG = \S+\s+t = (\S+)", text)
    if not found or float(found.group(2)) <= 0:
        return None, None
    rows = [line[4:] for line in text.splitlines() if line.startswith("SEQ\t") or line.startswith("STR\t")]
    return (float(found.group(2)), rows) if len(rows) == 4 else (None, None)


def same_duplex(primer, bottom35, offset, rows):
    """True when ntthal's drawing lays the strands base by base as `offset` says, with the pairs of
    the ungapped duplex: every Watson-Crick column from the first to the last is paired."""
    width = max(len(r) for r in rows)
    rows = [r.ljust(width) for r in rows]
    top = [a if a != " " else b for a, b in zip(rows[0], rows[1])]
    bottom = [a if a != " " else b for a, b in zip(rows[3], rows[2])]
    top_cols = [i for i, ch in enumerate(top) if ch != " " and ch != "-"]
    bottom_cols = [i for i, ch in enumerate(bottom) if ch != " " and ch != "-"]
    if "".join(top[i] for i in top_cols) != primer or "".join(bottom[i] for i in bottom_cols) != bottom35:
        return False
    if top_cols != list(range(top_cols[0], top_cols[0] + len(primer))):
        return False
    if bottom_cols != list(range(bottom_cols[0], bottom_cols[0] + len(bottom35))):
        return False
    if bottom_cols[0] - top_cols[0] != offset:
        return False
    paired = [i for i in range(width) if rows[1][i] != " " and rows[2][i] != " "]
    wc = [i for i in range(width) if top[i] in PAIRS and PAIRS[top[i]] == bottom[i]]
    wc = [i for i in wc if paired and paired[0] <= i <= paired[-1]] if paired else []
    return bool(paired) and paired == wc and wc[0] == min(
        i for i in range(width) if top[i] in PAIRS and PAIRS[top[i]] == bottom[i]) and wc[-1] == max(
        i for i in range(width) if top[i] in PAIRS and PAIRS[top[i]] == bottom[i])


def main():
    rng = random.Random(25)
    version = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "primer3"], capture_output=True,
                             text=True).stdout
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "ntthal_reference.tsv")
    with open(out, "w") as f:
        f.write("# Reference Tm (°C) of ungapped primer-target duplexes, written by "
                "tests/core/make_ntthal_reference.py\n")
        f.write(f"# primer3 {version} ntthal -a ANY -mv NA -dv MG -n DNTP -d DNA -s1 PRIMER -s2 reverse(TARGET)\n")
        f.write("# primer 5'->3'\ttarget 3'->5'\toffset\tna_mM\tmg_mM\tdntp_mM\tdna_nM\tntthal_tm\tsame\n")
        for _ in range(300):
            primer, bottom35, offset = site(rng)
            for na, mg, dntp, dna in CONDITIONS:
                tm, rows = ntthal(primer, bottom35, na, mg, dntp, dna)
                if tm is None:
                    continue
                same = int(same_duplex(primer, bottom35, offset, rows))
                f.write(f"{primer}\t{bottom35}\t{offset}\t{na}\t{mg}\t{dntp}\t{dna}\t{tm:.4f}\t{same}\n")


if __name__ == "__main__":
    main()
