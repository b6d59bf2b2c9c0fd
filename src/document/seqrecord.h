#pragma once

#include <cstdint>
#include <string>

namespace vardelo {

// What passes between the document and the sequence file readers and writers.
struct TSeqRecord {
  std::string name;
  std::string description;
  std::string sequence;  // raw text as read (unfiltered), or the text to write
  std::int32_t length = 0;  // characters of `sequence` to write; readers leave it alone
  std::string fileName;
};

}  // namespace vardelo
