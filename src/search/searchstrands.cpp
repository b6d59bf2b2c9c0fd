#include "search/searchstrands.h"

#include <algorithm>

#include "core/nucleotides.h"

namespace vardelo {

namespace {

bool IsBase(char c) { return c == 'A' || c == 'C' || c == 'G' || c == 'T'; }

bool Mirror(std::string_view sequence, std::string_view complement) {
  return sequence.size() == complement.size() &&
         std::equal(sequence.begin(), sequence.end(), complement.begin(),
                    [](char s, char c) { return IsBase(s) ? c == ComplementBase(s) : !IsBase(c); });
}

}  // namespace

std::shared_ptr<const TSearchStrands> TSearchStrands::Make(std::string sequence, std::string complement,
                                                           const TSearchSnapshot& params) {
  std::shared_ptr<TSearchStrands> strands(new TSearchStrands);
  // The working strands are upper case, whatever case the document shows: the last-base rule, the
  // Tm tables and the repeat masking all read upper-case letters.
  std::transform(sequence.begin(), sequence.end(), sequence.begin(), AsciiUpper);
  if (params.CBMonoDiNuclRepeats) {
    // Masking makes the complement afresh: the given one is let go before it does (assigning an
    // empty string would keep its buffer).
    std::string().swap(complement);
    MaskRepeats(sequence, complement, params.MonoDiNuclRepeatLength);
  } else if (complement.size() != sequence.size()) {
    complement = ComplementBases(sequence);
  } else {
    std::transform(complement.begin(), complement.end(), complement.begin(), AsciiUpper);
    strands->m_mirrored = Mirror(sequence, complement);
  }
  strands->m_sequence = std::move(sequence);
  strands->m_complement = std::move(complement);
  return strands;
}

TStrandView TSearchStrands::View(bool upper) const { return {upper ? m_sequence : m_complement}; }

}  // namespace vardelo
