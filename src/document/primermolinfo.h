#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/analysismethods.h"
#include "document/deferredreport.h"
#include "document/molinfo.h"
#include "document/primerslot.h"
#include "panel/primerset.h"

namespace vardelo {

class IniFile;

// The sequence document with its upper and lower primer, the analysis parameters, the PCR product,
// the five dimer/loop reports and the lazily computed Tm/dG profiles. Positions are 1-based; -1 means
// no primer (or, for a fixed primer, a custom text not located on the sequence).
class TPrimerMolInfo : public TMolInfo {
 public:
  TPrimerMolInfo();

  TNotifyEvent OnPrimerChange;
  // The primer set was replaced (SetPrimerSet, or a file opened).
  TNotifyEvent OnPrimerSetChange;

  // New sequence: both primers erased (fixed flags kept), caches reset; notifies OnPrimerChange, then
  // OnChange, OnSeqChange, OnChange.
  void SetSequence(std::string text) override;
  // ".vdp" reads a project file (sequence, primers and primer set, no name, no message when empty); a
  // missing file changes nothing, one that cannot be loaded (an unreadable primer set too) throws
  // TFileError and leaves the document as it was. Other extensions as in TMolInfo, with an empty set.
  void OpenFromFile(const std::string& path) override;
  // ".vdp" writes the project file sections of the document; other extensions as in TMolInfo.
  void SaveToFile(const std::string& path) override;
  // Saves as a project whatever the extension; the sections `writeFirst` writes go in before the
  // document's own, all in one write, so a failed save leaves the old file as it was.
  void SaveProject(const std::string& path, const std::function<void(IniFile&)>& writeFirst);

  // The multiplex primer set that the project file keeps with the document.
  const TPrimerSet& PrimerSet() const { return m_primerSet; }
  // Replaces the set, sets Modified and notifies OnPrimerSetChange.
  void SetPrimerSet(TPrimerSet set);

  // Places (fixed false), fixes (fixed true, pos > 0), sets a custom primer (fixed true, pos <= 0,
  // non-blank text) or releases the primer; recomputes the reports and the product, then notifies.
  // A placed primer is at least 10 bases long; an out-of-range position keeps the former text.
  void SetUpperPrimer(bool fixed, std::int32_t pos, std::int32_t len, const std::string& text) {
    SetPrimer(m_upper, m_lower, fixed, pos, len, text);
  }
  // The mirror image on the complementary strand; a custom text is in LowerPrimer's orientation.
  void SetLowerPrimer(bool fixed, std::int32_t pos, std::int32_t len, const std::string& text) {
    SetPrimer(m_lower, m_upper, fixed, pos, len, text);
  }
  void SetPrimer(TStrand strand, bool fixed, std::int32_t pos, std::int32_t len, const std::string& text) {
    strand == TStrand::Upper ? SetUpperPrimer(fixed, pos, len, text) : SetLowerPrimer(fixed, pos, len, text);
  }
  // Erases a primer (its length stays); `fixed` becomes the new fixed flag. Notifies unless Updating.
  void ClearUpperPrimer(bool fixed) { ClearPrimer(m_upper, fixed); }
  void ClearLowerPrimer(bool fixed) { ClearPrimer(m_lower, fixed); }
  void ClearPrimer(TStrand strand, bool fixed) { ClearPrimer(Slot(strand), fixed); }
  // The primer on `strand`, for code that treats both alike.
  const TPrimerSlot& Primer(TStrand strand) const { return strand == TStrand::Upper ? m_upper : m_lower; }
  // Both primers as they stand.
  TPrimersState Primers() const { return {m_upper.State(), m_lower.State()}; }
  // Puts primers taken by Primers() on this sequence back exactly, reports and product included, and
  // notifies OnPrimerChange once.
  void RestorePrimers(const TPrimersState& state);
  // ProductLength and ProductGC from the placed primers; 0 unless longer than twice LowerLength.
  void UpdateProduct();
  // Stores the analysis values, each clamped (NaConc >= 1 mM, DNAConc >= 1 nM, 2 <= BasesFromEnd
  // <= 127), resets the profiles when a value that affects them changed and works the reports out
  // again for a new dGLimit. Notifies nothing.
  void SetAnalysisParams(std::int32_t dnaConc, std::int32_t naConc, std::int32_t basesFromEnd, float dGLimit,
                         TTmMethod tmMethod, TGraphMethod graphMethod);
  // Stores the Mg2+ and dNTP concentrations in mM (negative values as 0) and the salt model of the
  // SantaLucia method, and resets the profiles when one changed. Notifies nothing.
  void SetSaltConditions(double mgConc, double dntpConc, TSaltModel saltModel);
  // The construction-time reset: FormatNew, default parameters, both primers erased.
  void ResetPrimers(std::int32_t upperPos, std::int32_t lowerPos, std::int32_t upperLen,
                    std::int32_t lowerLen);

  // Tm in °C of a 5'->3' text by TmMethod; 0 for an empty text or an unknown method.
  float PrimerTm(const std::string& text) const;
  // Free energy in kcal/mol of the whole 5'->3' text at Temperature; 0 for an empty text.
  float PrimerDeltaG(const std::string& text) const;

  // Profile of the upper primer whose 3' end is at `pos` (Tm or dG by `kind`); -1 where no primer of
  // UpperLength fits or for another kind. Each read costs one Tm or dG computation at most.
  float UpperProfileAt(std::int32_t pos, TGraphMethod kind) { return ProfileAt(m_upper, pos, kind); }
  // Profile of the lower primer whose 3' end is at `pos` (covering pos .. pos+LowerLength-1).
  float LowerProfileAt(std::int32_t pos, TGraphMethod kind) { return ProfileAt(m_lower, pos, kind); }

  // Decimal separator of the dimer and loop reports.
  char DecimalSeparator() const { return m_decimalSeparator; }
  void SetDecimalSeparator(char value) { m_decimalSeparator = value; }

  bool UpperFixed() const { return m_upper.fixed; }
  const std::string& UpperPrimer() const { return m_upper.text; }
  std::int32_t UpperLength() const { return m_upper.length; }
  std::int32_t UpperPos() const { return m_upper.pos; }
  std::int32_t UpperGC() const { return m_upper.gc; }
  const std::string& UpperPrimerRev() const { return m_upper.reversed; }
  bool LowerFixed() const { return m_lower.fixed; }
  // As it reads on the complementary strand from left to right (3'->5').
  const std::string& LowerPrimer() const { return m_lower.text; }
  std::int32_t LowerLength() const { return m_lower.length; }
  std::int32_t LowerGC() const { return m_lower.gc; }
  std::int32_t LowerPos() const { return m_lower.pos; }
  const std::string& LowerPrimer53() const { return m_lower.reversed; }
  std::int32_t ProductGC() const { return m_productGC; }
  std::int32_t ProductLength() const { return m_productLength; }
  float dGLimit() const { return m_dGLimit; }
  std::int32_t Temperature() const { return m_temperature; }
  std::int8_t BasesFromEnd() const { return m_basesFromEnd; }
  std::int32_t NaConc() const { return m_naConc; }
  std::int32_t DNAConc() const { return m_dnaConc; }
  double MgConc() const { return m_mgConc; }
  double DNTPConc() const { return m_dntpConc; }
  TSaltModel SaltModel() const { return m_saltModel; }
  // Every concentration and the salt model, as the Tm methods take them.
  TTmConditions TmConditions() const { return {m_naConc, m_dnaConc, m_mgConc, m_dntpConc, m_saltModel}; }
  const std::string& UpperLoops() const { return m_upper.loops.Text(); }
  const std::string& PairAnnealing() const { return m_pairAnnealing.Text(); }
  const std::string& LowerSelfAnnealing() const { return m_lower.selfAnnealing.Text(); }
  const std::string& UpperSelfAnnealing() const { return m_upper.selfAnnealing.Text(); }
  const std::string& LowerLoops() const { return m_lower.loops.Text(); }
  TTmMethod TmMethod() const { return m_tmMethod; }
  TGraphMethod GraphMethod() const { return m_graphMethod; }

 protected:
  virtual void DoPrimerChange();

 private:
  std::size_t ProfileSize() const { return static_cast<std::size_t>(m_seqLength) + 1; }
  // The strand text a slot's primer is cut from.
  const std::string& StrandText(const TPrimerSlot& slot) const;
  TPrimerSlot& Slot(TStrand strand) { return strand == TStrand::Upper ? m_upper : m_lower; }
  void ResetCaches();
  void SetPrimer(TPrimerSlot& slot, TPrimerSlot& partner, bool fixed, std::int32_t pos, std::int32_t len,
                 const std::string& text);
  void ClearPrimer(TPrimerSlot& slot, bool fixed);
  void TakePrimerSet(TPrimerSet set);
  void UpdatePairAnnealing();
  void UpdateReports(TPrimerSlot& slot);
  float ProfileAt(TPrimerSlot& slot, std::int32_t pos, TGraphMethod kind);

  TPrimerSlot m_upper{TStrand::Upper};
  TPrimerSlot m_lower{TStrand::Lower};
  std::int32_t m_productGC = 0;
  std::int32_t m_productLength = 0;
  float m_dGLimit = 0.5F;
  std::int32_t m_temperature = 25;
  std::int8_t m_basesFromEnd = 7;
  std::int32_t m_naConc = 50;
  std::int32_t m_dnaConc = 200;
  double m_mgConc = TTmConditions{}.MgConc;
  double m_dntpConc = TTmConditions{}.DNTPConc;
  TSaltModel m_saltModel = TSaltModel::SantaLucia1998;
  TDeferredReport m_pairAnnealing;
  TPrimerSet m_primerSet;
  TTmMethod m_tmMethod = TTmMethod::NearestNeighbour;
  TGraphMethod m_graphMethod = TGraphMethod::MeltingTemp;
  char m_decimalSeparator = '.';
};

}  // namespace vardelo
