>DL;x
    Length: 12
ACGTACGTAC GT*
