#include "search/searchstrands.h"

#include <algorithm>

#include "core/nucleotides.h"

namespace vardelo {

std::int64_t TStrandView::GCBetween(std::int64_t from, std::int64_t to) const {
  // The counts wrap at 256; a difference over fewer letters is exact.
  if (to - from < 256)
    return static_cast<std::uint8_t>(GCPrefix[std::size_t(to)] - GCPrefix[std::size_t(from)]);
  return CountGC(Strand.substr(std::size_t(from), std::size_t(to - from)));
}

std::shared_ptr<const TSearchStrands> TSearchStrands::Make(std::string sequence, std::string complement,
                                                           const TSearchSnapshot& params) {
  std::shared_ptr<TSearchStrands> strands(new TSearchStrands);
  // The working strands are upper case, whatever case the document shows: the last-base rule, the
  // Tm tables and the repeat masking all read upper-case letters.
  for (std::string* strand : {&sequence, &complement}) {
    std::transform(strand->begin(), strand->end(), strand->begin(), AsciiUpper);
  }
  if (complement.size() != sequence.size()) complement = ComplementBases(sequence);
  if (params.CBMonoDiNuclRepeats) MaskRepeats(sequence, complement, params.MonoDiNuclRepeatLength);
  strands->m_sequence = std::move(sequence);
  strands->m_complement = std::move(complement);
  for (int which = 0; which < 2; ++which) {
    const std::string& strand = which == 0 ? strands->m_sequence : strands->m_complement;
    strands->m_reversed[which].assign(strand.rbegin(), strand.rend());
    std::vector<std::uint8_t>& gcPrefix = strands->m_gcPrefix[which];
    gcPrefix.resize(strand.size() + 1);
    gcPrefix[0] = 0;
    for (std::size_t i = 0; i < strand.size(); ++i) {
      const char b = strand[i];
      gcPrefix[i + 1] =
          static_cast<std::uint8_t>(gcPrefix[i] + ((b == 'G' || b == 'C' || b == 'g' || b == 'c') ? 1 : 0));
    }
  }
  return strands;
}

TStrandView TSearchStrands::View(bool upper) const {
  const int which = upper ? 0 : 1;
  return {upper ? m_sequence : m_complement, m_reversed[which], m_gcPrefix[which].data()};
}

}  // namespace vardelo
