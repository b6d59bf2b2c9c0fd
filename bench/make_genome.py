#!/usr/bin/python3
"""Writes a FASTA genome for bench/pcr.sh: records of random bases with repeats (a few hundred
families of 300-bp elements, copied with 10% point changes, and runs of N), lines of 60 bases, and
a primer table of pairs drawn from it (20 to 24 bases, products of 100 to 1000 bp).

Usage: make_genome.py GENOME.fa PRIMERS.tsv MEGABASES PRIMERS
"""

import random
import sys


def mutated(rng, element):
    bases = bytearray(element)
    for _ in range(len(bases) // 10):
        bases[rng.randrange(len(bases))] = rng.choice(b"ACGT")
    return bytes(bases)


def record(rng, length, families):
    table = bytes.maketrans(bytes(range(256)), (b"ACGT" * 64))
    parts = []
    size = 0
    while size < length:
        roll = rng.random()
        if roll < 0.08:
            part = mutated(rng, rng.choice(families))
        elif roll < 0.081:
            part = b"N" * rng.randint(100, 5000)
        else:
            part = rng.randbytes(rng.randint(2000, 20000)).translate(table)
        parts.append(part)
        size += len(part)
    return b"".join(parts)[:length]


def reverse_complement(seq):
    return seq[::-1].translate(bytes.maketrans(b"ACGT", b"TGCA"))


def main():
    genome, primers, megabases, count = sys.argv[1], sys.argv[2], float(sys.argv[3]), int(sys.argv[4])
    rng = random.Random(25)
    table = bytes.maketrans(bytes(range(256)), (b"ACGT" * 64))
    families = [rng.randbytes(300).translate(table) for _ in range(300)]
    total = int(megabases * 1e6)
    lengths = []
    while sum(lengths) < total:
        lengths.append(min(rng.randint(5_000_000, 30_000_000), total - sum(lengths)))
    picked = []
    with open(genome, "wb") as out:
        for n, length in enumerate(lengths):
            seq = record(rng, length, families)
            out.write(b">chr%d generated\n" % (n + 1))
            for i in range(0, len(seq), 60):
                out.write(seq[i:i + 60] + b"\n")
            while len(picked) < count * (n + 1) // len(lengths):
                start = rng.randrange(0, length - 1100)
                up, low = rng.randint(20, 24), rng.randint(20, 24)
                product = rng.randint(100, 1000)
                upper, lower = seq[start:start + up], reverse_complement(seq[start + product - low:start + product])
                if b"N" in upper or b"N" in lower:
                    continue
                picked += [upper, lower]
    with open(primers, "w") as out:
        out.write("name\tsequence\n")
        for i, primer in enumerate(picked[:count]):
            out.write("p%d%s\t%s\n" % (i // 2 + 1, "F" if i % 2 == 0 else "R", primer.decode()))


if __name__ == "__main__":
    main()
