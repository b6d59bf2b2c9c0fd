#!/usr/bin/python3
"""Writes tests/core/data/santalucia_reference.tsv, the reference melting temperatures of the
SantaLucia Tm method, from two independent calculators (Debian packages primer3 and
python3-biopython):

- salt model "SantaLucia 1998": primer3's oligotm -tp 1 -sc 1 (SantaLucia 1998 unified parameters,
  von Ahsen 2001 Na+ equivalent of Mg2+ and dNTP);
- salt model "Owczarzy 2008": Biopython's Bio.SeqUtils.MeltingTemp.Tm_NN with nn_table=DNA_NN3 and
  saltcorr=7.

Both read the DNA concentration as the total of primer strands: oligotm -d C uses C/4 (C for a
self-complementary primer), which Tm_NN gives with dnac1 = dnac2 = C/2 (dnac1 = C, selfcomp=True).

Run once and check the table in: the tests read the table and need neither package.
    /usr/bin/python3 tests/core/make_santalucia_reference.py
"""

import os
import random
import subprocess

import Bio
from Bio.SeqUtils import MeltingTemp

# Lengths 8 to 36; the self-complementary ones (even length, reading the same as their reverse
# complement) take C_T instead of C_T/4 and the symmetry correction.
FIXED_PRIMERS = [
    "GCGATCGC",  # 8, self-complementary
    "CCGAGGCT",
    "GAATTCCGGAATTC",  # 14, self-complementary
    "GATTACAGATTACAGGCCTA",
    "ACGTACGTACGTACGTACGT",  # 20, self-complementary
    "TTTTTTTTTTAAAAAAAAAA",  # 20, self-complementary, no G or C
    "GGGGCCCCGGGGCCCCGGGGCCCC",
    "ATGCGTACCTTAGGCATCAGTCGATCGGAATTCACG",  # 36
]
CONDITIONS = [
    # Na+ mM, Mg2+ mM, dNTP mM, DNA nM
    (50, 0.0, 0.0, 250),  # monovalent only
    (10, 0.0, 0.0, 25),
    (500, 0.0, 0.0, 1000),
    (50, 1.5, 0.6, 200),  # a typical PCR
    (50, 1.5, 0.0, 50),
    (10, 10.0, 0.2, 500),  # Mg2+ dominates
    (100, 3.0, 2.0, 100),
    (50, 0.5, 0.8, 250),  # dNTP above Mg2+
    (20, 2.0, 2.0, 25),  # dNTP equal to Mg2+
    (500, 0.2, 0.0, 1000),  # Na+ dominates
    (10, 1.0, 0.0, 50),
    (200, 6.0, 1.0, 400),
]


def random_primers(rng, count):
    primers = []
    while len(primers) < count:
        length = rng.randint(8, 36)
        primer = "".join(rng.choice("ACGT") for _ in range(length))
        # Short primers need some G and C to melt above 0 °C at 10 mM Na+.
        if length < 12 and sum(b in "GC" for b in primer) <= length // 2:
            continue
        primers.append(primer)
    return primers


def oligotm(primer, na, mg, dntp, dna):
    args = ["oligotm", "-tp", "1", "-sc", "1", "-mv", str(na), "-dv", str(mg), "-n", str(dntp), "-d", str(dna),
            primer]
    return float(subprocess.run(args, check=True, capture_output=True, text=True).stdout)


def self_complementary(primer):
    pairs = {"A": "T", "C": "G", "G": "C", "T": "A"}
    return primer == "".join(pairs[b] for b in reversed(primer))


def tm_nn(primer, na, mg, dntp, dna):
    selfcomp = self_complementary(primer)
    strand = dna if selfcomp else dna / 2
    return MeltingTemp.Tm_NN(primer, nn_table=MeltingTemp.DNA_NN3, saltcorr=7, Na=na, Mg=mg, dNTPs=dntp,
                             dnac1=strand, dnac2=strand, selfcomp=selfcomp)


def main():
    rng = random.Random(17)
    primers = FIXED_PRIMERS + random_primers(rng, 22)
    version = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "primer3"], capture_output=True,
                             text=True).stdout
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "santalucia_reference.tsv")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write("# Reference Tm (°C) of the SantaLucia method, written by tests/core/make_santalucia_reference.py\n")
        f.write(f"# santalucia1998: primer3 {version} oligotm -tp 1 -sc 1 -mv NA -dv MG -n DNTP -d DNA\n")
        f.write(f"# owczarzy2008: Biopython {Bio.__version__} MeltingTemp.Tm_NN(nn_table=DNA_NN3, saltcorr=7)\n")
        f.write("# primer\tna_mM\tmg_mM\tdntp_mM\tdna_nM\tsantalucia1998\towczarzy2008\n")
        for primer in primers:
            for na, mg, dntp, dna in CONDITIONS:
                first = oligotm(primer, na, mg, dntp, dna)
                second = tm_nn(primer, na, mg, dntp, dna)
                f.write(f"{primer}\t{na}\t{mg}\t{dntp}\t{dna}\t{first:.6f}\t{second:.6f}\n")


if __name__ == "__main__":
    main()
