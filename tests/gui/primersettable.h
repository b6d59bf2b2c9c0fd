#pragma once

#include <QByteArray>

namespace vardelo::test {

// Three pairs in pool 1. A's and B's 3' ends are complementary, as are B_RIGHT's and C_LEFT's 5'
// ends: the fewest pools are two, with A and B apart.
inline const QByteArray kThreePairTable =
    "name\tseq\tpool\n"
    "A_LEFT\tTATAACATCACAGGCGTGCC\t1\nA_RIGHT\tCTCAACCATTATCTACTCAT\t1\n"
    "B_LEFT\tAATTAAACTACAGGCACGCC\t1\nB_RIGHT\tGCTGCGCCTACACTCAACCA\t1\n"
    "C_LEFT\tGGCGCAGCATATCAATCATC\t1\nC_RIGHT\tATCATCAACATCCATCTACC\t1\n";

}  // namespace vardelo::test
