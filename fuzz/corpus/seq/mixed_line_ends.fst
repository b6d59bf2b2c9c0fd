>mixed ends
ACGT
TTGGCCAA
