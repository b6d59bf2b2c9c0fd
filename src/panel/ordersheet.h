#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vardelo {

// One line of an order sheet.
struct TOrderOligo {
  std::string Name;
  std::string Sequence;  // 5'->3'
};

inline constexpr std::string_view kDefaultScale = "25nm";
inline constexpr std::string_view kDefaultPurification = "STD";

// The order sheet CSV that oligo vendors take (CR LF line ends, as RFC 4180):
// "Name,Sequence,Scale,Purification", then one line an oligo. A field that a spreadsheet would read
// as a formula gets a leading apostrophe.
std::string OrderSheetCsv(const std::vector<TOrderOligo>& oligos, std::string_view scale = kDefaultScale,
                          std::string_view purification = kDefaultPurification);

// The oligo names of the pair of rank `rank` (1-based) of `target`: TARGET_F1, TARGET_R1.
std::string UpperOligoName(std::string_view target, std::int32_t rank);
std::string LowerOligoName(std::string_view target, std::int32_t rank);

}  // namespace vardelo
