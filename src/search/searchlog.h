#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "richtext/richdocument.h"
#include "search/searchcounters.h"
#include "search/searchinput.h"
#include "search/searchobserver.h"
#include "vardelo/version.h"

namespace vardelo {

inline constexpr std::string_view kApplicationTitle = "Vardelo";

// The styled log of one primer search, built line by line: Courier New 10 pt, every paragraph with a
// first-line indent of 20 pt; each line is normal, bold, or bold and underlined, grey in the header and
// black elsewhere. Blocks are appended as the phases finish; counts are written as whole numbers and
// free-energy and difference limits in the shortest form with up to 15 significant digits of the
// single float (2.1 is written 2.09999990463257).
class TSearchLog final {
 public:
  // `appVersion` is the Appversion setting; `decimalSeparator` the user's, for floating values.
  explicit TSearchLog(std::string appVersion = VARDELO_VERSION, char decimalSeparator = '.');

  // The block of a finished phase: the header and the upper block after the upper phase, the lower
  // block after the lower phase, the pair block and the parameter summary after the pair phase.
  // `date` and `time` are the system's short date and long time texts; only the header uses them.
  void WriteReport(const TSearchReport& report, std::string_view date, std::string_view time);

  // The parts WriteReport is made of.
  void WriteHeader(std::string_view date, std::string_view time, std::string_view fileName,
                   std::int64_t sequenceLength);
  // `phase` is Upper or Lower; `fixed` when the phase yielded the fixed primer. The discard lines
  // follow the options in `params` as the search applied them.
  void WritePrimerBlock(TSearchPhase phase, bool fixed, const TSearchCounters& counters,
                        const TSearchSnapshot& params, std::int32_t primerCountLimit);
  // The pair total is counters.TotalActual (upper count x lower count).
  void WritePairBlock(const TSearchCounters& counters, const TSearchSnapshot& params,
                      std::int32_t pairCountLimit);
  // The genome, the binding rules and the pairs checked; only a search that checked them has it.
  void WriteSpecificityBlock(const TSpecificityReport& report, const TSearchCounters& counters);
  // With the SantaLucia method the summary names it and its conditions; the other methods' summaries
  // say nothing of the method.
  void WriteParameterSummary(const TSearchSnapshot& params, const TSearchRegions& regions,
                             TTmMethod tmMethod = TTmMethod::NearestNeighbour,
                             const TTmConditions& tmConditions = {});
  // Appended when the user cancels, after whatever the log holds.
  void WriteCanceled();
  // Appended when the search ended on an error, after whatever the log holds: the phases before it
  // are complete, the one it broke off has no block.
  void WriteFailed(std::string_view reason);

  const TRichDocument& Document() const { return m_document; }
  // Writes the log as RTF, replacing any old file atomically. Throws TFileError.
  void Save(const std::string& path) const;

 private:
  enum class TStyle { Normal, Bold, BoldUnderlined };

  void SetStyle(TStyle style) { m_style = style; }
  // Appends one line in the style in force.
  void Line(std::string text = {});
  void Heading(std::string_view heading);
  // The discard line of each criterion of the phase that the search applied.
  void DiscardLines(bool pairs, const TSearchCounters& counters, const TSearchSnapshot& params);
  std::string Float(float value) const;

  std::string m_appVersion;
  char m_decimalSeparator;
  TStyle m_style = TStyle::Normal;
  bool m_grey = false;
  TRichDocument m_document;
};

}  // namespace vardelo
