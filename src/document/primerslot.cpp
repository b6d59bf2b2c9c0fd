/*
 * Holds the state of one primer and the operations that act on it alone. Erase, SetLength and
 * Restore keep the text, derived GC, reversed text, length and profiles consistent. PrimerEndingAt
 * cuts the window behind one profile entry, reversed for the lower strand to read 5'->3'.
 */
#include "document/primerslot.h"

#include <string_view>

#include "core/nucleotides.h"

namespace vardelo {

void TPrimerSlot::Reset(std::int32_t position, std::int32_t primerLength) {
  fixed = false;
  text.clear();
  reversed.clear();
  length = primerLength;
  pos = position;
  gc = 0;
  // Unlike Erase, Reset also empties the profiles to size 0; the next read sizes them again.
  tmProfile.Clear();
  dGProfile.Clear();
  selfAnnealing.Clear();
  loops.Clear();
}

void TPrimerSlot::Erase(bool isFixed) {
  fixed = isFixed;
  text.clear();
  reversed.clear();
  pos = -1;
  gc = 0;
  selfAnnealing.Clear();
  loops.Clear();
}

void TPrimerSlot::DeriveFromText() {
  gc = CountGC(text);
  reversed = Reverse(text);
}

void TPrimerSlot::SetLength(std::int32_t primerLength, std::size_t profileSize) {
  length = primerLength;
  ResetProfiles(profileSize);
}

void TPrimerSlot::ResetProfiles(std::size_t profileSize) {
  tmProfile.Reset(profileSize);
  dGProfile.Reset(profileSize);
}

TProfileCache* TPrimerSlot::Profile(TGraphMethod kind) {
  switch (kind) {
    case TGraphMethod::MeltingTemp:
      return &tmProfile;
    case TGraphMethod::FreeEnergy:
      return &dGProfile;
  }
  return nullptr;
}

bool TPrimerSlot::PrimerEndingAt(std::int32_t pos, const std::string& strandText, std::int32_t seqLength,
                                 std::string& primer53) const {
  // A negative length has no window.
  if (length < 0) return false;
  if (strand == TStrand::Upper) {
    if (pos < length) return false;
    // The 0-based start is pos - length. Position 20 with length 20 gives bases 1..20.
    primer53 = strandText.substr(static_cast<std::size_t>(pos - length), static_cast<std::size_t>(length));
  } else {
    // The last start, SeqLength - LowerLength + 1, is not covered.
    if (pos > seqLength - length) return false;
    const std::string_view window =
        std::string_view(strandText)
            .substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(length));
    // Reversed so that it reads 5'->3'.
    primer53 = Reverse(window);
  }
  return true;
}

TPrimerRecord TPrimerSlot::Record() const {
  TPrimerRecord record;
  record.fixed = fixed;
  record.sequence = text;
  record.position = pos;
  record.length = length;
  return record;
}

void TPrimerSlot::Restore(const TPrimerState& state, std::size_t profileSize) {
  fixed = state.fixed;
  text = state.text;
  pos = state.pos;
  // Only a different length empties the profiles.
  if (state.length != length) SetLength(state.length, profileSize);
  DeriveFromText();
}

}  // namespace vardelo
