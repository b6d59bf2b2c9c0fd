#pragma once

#include <cstdint>
#include <string>

namespace vardelo {

// One primer outside the document (project file, search candidates).
struct TPrimerRecord {
  bool fixed = false;
  std::string sequence;  // as found on its strand: upper 5'->3', lower 3'->5'
  std::string reversed;  // `sequence` reversed
  std::int32_t position = -1;  // 1-based leftmost base; -1 for a custom primer
  std::int32_t length = 0;
  float tm = 0;
  float gc = 0;  // percent
};

}  // namespace vardelo
