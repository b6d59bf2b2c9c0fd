#pragma once

#include <cstdint>
#include <string>

#include "core/analysismethods.h"
#include "document/deferredreport.h"
#include "document/primerrecord.h"
#include "document/primerstate.h"
#include "document/profilecache.h"

namespace vardelo {

// The upper primer lies on the sequence, the lower one on the complement.
enum class TStrand : std::uint8_t { Upper, Lower };

// One primer of the document with what belongs to it alone: its place, its profiles and its own
// dimer and loop reports. The document holds one per strand and keeps the rules that tie them.
struct TPrimerSlot {
  explicit TPrimerSlot(TStrand side) : strand(side) {}

  const TStrand strand;
  bool fixed = false;
  std::string text;      // as it reads on its strand from left to right
  std::string reversed;  // `text` reversed
  std::int32_t length = 20;
  std::int32_t pos = -1;
  std::int32_t gc = 0;
  TProfileCache tmProfile;
  TProfileCache dGProfile;
  TDeferredReport selfAnnealing;
  TDeferredReport loops;

  // The primer read 5'->3': the upper one as it stands, the lower one reversed.
  const std::string& Primer53() const { return strand == TStrand::Upper ? text : reversed; }

  // The construction-time state: no primer, not fixed, the given place, no profiles or reports.
  void Reset(std::int32_t position, std::int32_t primerLength);
  // No primer (its length stays); `isFixed` becomes the fixed flag; its own reports cleared.
  void Erase(bool isFixed);
  // Brings GC and the reversed text up to date with `text`.
  void DeriveFromText();
  // A new length empties both profiles, sized for `profileSize` entries.
  void SetLength(std::int32_t primerLength, std::size_t profileSize);
  void ResetProfiles(std::size_t profileSize);
  // The profile of `kind`; nullptr for a kind outside the list.
  TProfileCache* Profile(TGraphMethod kind);
  // The 5'->3' primer of `length` bases whose 3' end is at 1-based `pos` (1..seqLength) of
  // `strandText` (the sequence for the upper slot, the complement for the lower); false where none
  // fits.
  bool PrimerEndingAt(std::int32_t pos, const std::string& strandText, std::int32_t seqLength,
                      std::string& primer53) const;

  TPrimerRecord Record() const;
  TPrimerState State() const { return {fixed, text, pos, length}; }
  // Takes `state` over as it is, without the placing rules; the reports are the caller's.
  void Restore(const TPrimerState& state, std::size_t profileSize);
};

}  // namespace vardelo
