// The order sheet a vendor takes: RFC 4180 quoting, CR LF, and names that a spreadsheet must not run.
#include "panel/ordersheet.h"

#include <gtest/gtest.h>

#include <string>

namespace vardelo {
namespace {

TEST(OrderSheetTest, FieldsAreQuotedAndFormulasDefused) {
  struct TCase {
    const char* name;
    TOrderOligo oligo;
    std::string line;
  };
  const TCase cases[] = {
      {"plain", {"amp1_F1", "ACGT"}, "amp1_F1,ACGT,25nm,STD"},
      {"comma and quote", {"a,\"b\"", "ACGT"}, "\"a,\"\"b\"\"\",ACGT,25nm,STD"},
      {"formula", {"=HYPERLINK(\"x\")", "ACGT"}, "\"'=HYPERLINK(\"\"x\"\")\",ACGT,25nm,STD"},
      {"plus, minus and at", {"+1", "-A"}, "'+1,'-A,25nm,STD"},
      {"at", {"@x", "ACGT"}, "'@x,ACGT,25nm,STD"},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(OrderSheetCsv({test.oligo}), "Name,Sequence,Scale,Purification\r\n" + test.line + "\r\n");
  }
  EXPECT_EQ(OrderSheetCsv({{UpperOligoName("t", 2), "AC"}, {LowerOligoName("t", 2), "GT"}}, "100nm", "HPLC"),
            "Name,Sequence,Scale,Purification\r\nt_F2,AC,100nm,HPLC\r\nt_R2,GT,100nm,HPLC\r\n");
}

}  // namespace
}  // namespace vardelo
