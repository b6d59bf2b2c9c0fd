#include "report/filenametext.h"

#include <gtest/gtest.h>

#include <string>

namespace vardelo {
namespace {

struct TNameCase {
  const char* Name;
  std::string Path;
  std::string Expected;
};

class ReportFileNameTest : public testing::TestWithParam<TNameCase> {};

TEST_P(ReportFileNameTest, GivesTheLastComponentAsLatin1) {
  EXPECT_EQ(ReportFileName(GetParam().Path), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Names, ReportFileNameTest,
                         testing::Values(TNameCase{"Plain", "/home/u/AF074388.fst", "AF074388.fst"},
                                         TNameCase{"BackslashSeparator", "C:\\data\\x.gb", "x.gb"},
                                         TNameCase{"NoFolder", "x.fst", "x.fst"}, TNameCase{"Empty", "", ""},
                                         TNameCase{"Latin1Letter", "/d/Caf\xC3\xA9.fst", "Caf\xE9.fst"},
                                         TNameCase{"BeyondLatin1", "/d/\xE2\x82\xAC.fst", "?.fst"},
                                         TNameCase{"BeyondSixteenBits", "/d/\xF0\x9F\x98\x80.fst", "??.fst"},
                                         TNameCase{"StrayLatin1Byte", "/d/Caf\xE9.fst", "Caf?.fst"},
                                         TNameCase{"TruncatedAtTheEnd", "/d/a\xE2\x82", "a??"},
                                         TNameCase{"Overlong", "/d/\xC0\xAF", "??"},
                                         TNameCase{"Surrogate", "/d/\xED\xA0\x80", "???"}),
                         [](const testing::TestParamInfo<TNameCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace vardelo
