#include "panel/ordersheet.h"

namespace vardelo {

namespace {

std::string CsvField(std::string_view text) {
  std::string field(text);
  // A target name such as "=HYPERLINK(...)" must stay text when the sheet is opened in a spreadsheet.
  if (!field.empty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@')) {
    field.insert(0, 1, '\'');
  }
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string OrderSheetCsv(const std::vector<TOrderOligo>& oligos, std::string_view scale,
                          std::string_view purification) {
  std::string out = "Name,Sequence,Scale,Purification\r\n";
  for (const TOrderOligo& oligo : oligos) {
    out += CsvField(oligo.Name) + "," + CsvField(oligo.Sequence) + "," + CsvField(scale) + "," +
           CsvField(purification) + "\r\n";
  }
  return out;
}

std::string UpperOligoName(std::string_view target, std::int32_t rank) {
  return std::string(target) + "_F" + std::to_string(rank);
}

std::string LowerOligoName(std::string_view target, std::int32_t rank) {
  return std::string(target) + "_R" + std::to_string(rank);
}

}  // namespace vardelo
