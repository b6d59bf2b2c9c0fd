/*
 * Tests two formatting helpers for profile values. FormatFixed prints a value with a set number of
 * decimals and a chosen separator, rounding halves away from zero and never printing a minus on a
 * result of zero. ParseProfileFloat reads a float with the given separator and returns no value
 * for text that is incomplete, not finite, out of range, hex or empty.
 */
#include "settings/profilevalues.h"

#include <gtest/gtest.h>

namespace vardelo {
namespace {

// The fields show values this way; "-0.0" or banker's rounding would show a different number.
TEST(ProfileValuesTest, FixedNotationRoundsHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    char separator;
    const char* text;
  };
  for (const Case& c : {Case{50, 0, '.', "50"},
                        {-4.5, 1, ',', "-4,5"},
                        {2.5, 0, '.', "3"},
                        {-2.5, 0, '.', "-3"},
                        {666.6667, 0, '.', "667"},
                        {-0.04, 1, '.', "0.0"},
                        {0.25, 1, '.', "0.3"}}) {
    EXPECT_EQ(FormatFixed(c.value, c.decimals, c.separator), c.text) << c.value;
  }
}

TEST(ProfileValuesTest, FloatTextGrammar) {
  struct Case {
    const char* text;
    char separator;
    bool readable;
    double value;
  };
  // A trailing separator, as in "5.", is accepted, while a lone ".", "-", "E" or a bare exponent
  // is not. "1e999" overflows a double and is refused like "inf".
  for (const Case& c : {Case{" 65 ", '.', true, 65},
                        {"+1.5", '.', true, 1.5},
                        {"5.", '.', true, 5},
                        {"1e3", '.', true, 1000},
                        {"1,5", ',', true, 1.5},
                        {"-", '.', false, 0},
                        {"E", '.', false, 0},
                        {".", '.', false, 0},
                        {"1e", '.', false, 0},
                        {"1.5.2", '.', false, 0},
                        {"inf", '.', false, 0},
                        {"1e999", '.', false, 0},
                        {"0x10", '.', false, 0},
                        {"", '.', false, 0}}) {
    const auto value = ParseProfileFloat(c.text, c.separator);
    EXPECT_EQ(value.has_value(), c.readable) << c.text;
    if (value && c.readable) {
      EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace vardelo
