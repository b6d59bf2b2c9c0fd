#!/usr/bin/env python3
"""Writes the batch fixture into DIR: genome.fa (CR LF lines, lower-case and N-rich stretches),
targets.bed (about 30 regions: at the genome's start and end, N-rich, too short, a duplicate name,
a missing record) and targets.fa (the same kind of targets as FASTA records)."""
import random
import sys

out = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 30
rng = random.Random(24)


def bases(n):
    return "".join(rng.choice("ACGT") for _ in range(n))


chr1 = bases(12000)
chr2 = bases(1500).lower() + "N" * 600 + bases(2000)
chr3 = bases(220)
genome = {"chr1": chr1, "chr2": chr2, "chr3": chr3}
with open(f"{out}/genome.fa", "w", newline="") as f:
    for name, seq in genome.items():
        f.write(f">{name} fixture\r\n")
        for i in range(0, len(seq), 70):
            f.write(seq[i:i + 70] + "\r\n")

rows = [("chr1", 60, 160, "genome_start"), ("chr3", 0, 100, "too_short"), ("chrX", 10, 100, "missing"),
        ("chr2", 1550, 1650, "n_rich"), ("chr2", 700, 800, "lower_case")]
step = (len(chr1) - 600) // max(count - 8, 1)
for i in range(count - 8):
    start = 300 + i * step
    rows.append(("chr1", start, start + 100, f"t{i}"))
rows += [("chr1", 5000, 5100, "t0"), ("chr1", 11840, 11940, "genome_end"), ("chr2", 3900, 4100, "chr2_end")]
with open(f"{out}/targets.bed", "w", newline="") as f:
    f.write("track name=fixture\r\n")
    for row in rows:
        f.write("\t".join(map(str, row)) + "\r\n")

with open(f"{out}/targets.fa", "w", newline="") as f:
    for i in range(count):
        seq = bases(rng.choice([400, 700, 1000]))
        words = ""
        if i % 3 == 0:
            words = f" region={len(seq) // 2 - 50}-{len(seq) // 2 + 50}"
        if i == 1:
            seq = seq.lower()
        if i == 2:
            seq = seq[:150]
        if i == 4:
            seq = "N" * 300 + seq
        name = "dup" if i in (5, 6) else f"f{i}"
        f.write(f">{name}{words}\r\n")
        for j in range(0, len(seq), 60):
            f.write(seq[j:j + 60] + "\r\n")
