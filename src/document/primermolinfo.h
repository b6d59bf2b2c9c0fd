#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "document/deferredreport.h"
#include "document/molinfo.h"
#include "document/profilecache.h"

namespace vardelo {

class IniFile;

// The sequence document with its upper and lower primer, the analysis parameters, the PCR product,
// the five dimer/loop reports and the lazily computed Tm/dG profiles. Positions are 1-based; -1 means
// no primer (or, for a fixed primer, a custom text not located on the sequence).
class TPrimerMolInfo : public TMolInfo {
 public:
  TPrimerMolInfo();

  TNotifyEvent OnPrimerChange;

  // New sequence: both primers erased (fixed flags kept), caches reset; notifies OnPrimerChange, then
  // OnChange, OnSeqChange, OnChange.
  void SetSequence(const std::string& text) override;
  // ".vdp" reads a project file (sequence and primers, no name, no message when empty); a missing
  // file changes nothing, one that cannot be loaded throws TFileError. Other extensions as in TMolInfo.
  void OpenFromFile(const std::string& path) override;
  // ".vdp" writes the project file sections of the document; other extensions as in TMolInfo.
  void SaveToFile(const std::string& path) override;
  // Saves as a project whatever the extension; the sections `writeFirst` writes go in before the
  // document's own, all in one write, so a failed save leaves the old file as it was.
  void SaveProject(const std::string& path, const std::function<void(IniFile&)>& writeFirst);

  // Places (fixed false), fixes (fixed true, pos > 0), sets a custom primer (fixed true, pos <= 0,
  // non-blank text) or releases the primer; recomputes the reports and the product, then notifies.
  // A placed primer is at least 10 bases long; an out-of-range position keeps the former text.
  void SetUpperPrimer(bool fixed, std::int32_t pos, std::int32_t len, const std::string& text);
  // The mirror image on the complementary strand; a custom text is in LowerPrimer's orientation.
  void SetLowerPrimer(bool fixed, std::int32_t pos, std::int32_t len, const std::string& text);
  // Erases a primer (its length stays); `fixed` becomes the new fixed flag. Notifies unless Updating.
  void ClearUpperPrimer(bool fixed);
  void ClearLowerPrimer(bool fixed);
  // ProductLength and ProductGC from the placed primers; 0 unless longer than twice LowerLength.
  void UpdateProduct();
  // Stores the analysis values, each clamped (NaConc >= 1 mM, DNAConc >= 1 nM, 2 <= BasesFromEnd
  // <= 127), and resets the profiles when a value that affects them changed. Notifies nothing.
  void SetAnalysisParams(std::int32_t dnaConc, std::int32_t naConc, std::int32_t basesFromEnd, float dGLimit,
                         std::uint8_t tmMethod, std::uint8_t graphMethod);
  // The construction-time reset: FormatNew, default parameters, both primers erased.
  void ResetPrimers(std::int32_t upperPos, std::int32_t lowerPos, std::int32_t upperLen,
                    std::int32_t lowerLen);

  // Tm in °C of a 5'->3' text by TmMethod; 0 for an empty text or an unknown method.
  float PrimerTm(const std::string& text) const;
  // Free energy in kcal/mol of the whole 5'->3' text at Temperature; 0 for an empty text.
  float PrimerDeltaG(const std::string& text) const;

  // Profile of the upper primer whose 3' end is at `pos` (kind 1 Tm, 0 dG); -1 where no primer of
  // UpperLength fits or for another kind. Each read costs one Tm or dG computation at most.
  float UpperProfileAt(std::int32_t pos, int kind);
  // Profile of the lower primer whose 3' end is at `pos` (covering pos .. pos+LowerLength-1).
  float LowerProfileAt(std::int32_t pos, int kind);

  // Decimal separator of the dimer and loop reports.
  char DecimalSeparator() const { return m_decimalSeparator; }
  void SetDecimalSeparator(char value) { m_decimalSeparator = value; }

  bool UpperFixed() const { return m_upperFixed; }
  const std::string& UpperPrimer() const { return m_upperPrimer; }
  std::int32_t UpperLength() const { return m_upperLength; }
  std::int32_t UpperPos() const { return m_upperPos; }
  std::int32_t UpperGC() const { return m_upperGC; }
  const std::string& UpperPrimerRev() const { return m_upperPrimerRev; }
  bool LowerFixed() const { return m_lowerFixed; }
  // As it reads on the complementary strand from left to right (3'->5').
  const std::string& LowerPrimer() const { return m_lowerPrimer; }
  std::int32_t LowerLength() const { return m_lowerLength; }
  std::int32_t LowerGC() const { return m_lowerGC; }
  std::int32_t LowerPos() const { return m_lowerPos; }
  const std::string& LowerPrimer53() const { return m_lowerPrimer53; }
  std::int32_t ProductGC() const { return m_productGC; }
  std::int32_t ProductLength() const { return m_productLength; }
  float dGLimit() const { return m_dGLimit; }
  std::int32_t Temperature() const { return m_temperature; }
  std::int8_t BasesFromEnd() const { return m_basesFromEnd; }
  std::int32_t NaConc() const { return m_naConc; }
  std::int32_t DNAConc() const { return m_dnaConc; }
  const std::string& UpperLoops() const { return m_upperLoops.Text(); }
  const std::string& PairAnnealing() const { return m_pairAnnealing.Text(); }
  const std::string& LowerSelfAnnealing() const { return m_lowerSelfAnnealing.Text(); }
  const std::string& UpperSelfAnnealing() const { return m_upperSelfAnnealing.Text(); }
  const std::string& LowerLoops() const { return m_lowerLoops.Text(); }
  std::uint8_t TmMethod() const { return m_tmMethod; }
  std::uint8_t GraphMethod() const { return m_graphMethod; }

 protected:
  virtual void DoPrimerChange();

 private:
  void ResetCaches();
  void UpdatePairAnnealing();
  void UpdateUpperReports();
  void UpdateLowerReports();
  float ProfileValue(TProfileCache& cache, std::int32_t pos, bool tm, bool upper);

  bool m_upperFixed = false;
  std::string m_upperPrimer;
  std::int32_t m_upperLength = 20;
  std::int32_t m_upperPos = -1;
  std::int32_t m_upperGC = 0;
  std::string m_upperPrimerRev;
  bool m_lowerFixed = false;
  std::string m_lowerPrimer;
  std::int32_t m_lowerLength = 20;
  std::int32_t m_lowerGC = 0;
  std::int32_t m_lowerPos = -1;
  std::string m_lowerPrimer53;
  std::int32_t m_productGC = 0;
  std::int32_t m_productLength = 0;
  TProfileCache m_upperTmCache;
  TProfileCache m_lowerTmCache;
  TProfileCache m_upperDGCache;
  TProfileCache m_lowerDGCache;
  float m_dGLimit = 0.5F;
  std::int32_t m_temperature = 25;
  std::int8_t m_basesFromEnd = 7;
  std::int32_t m_naConc = 50;
  std::int32_t m_dnaConc = 200;
  TDeferredReport m_upperLoops;
  TDeferredReport m_pairAnnealing;
  TDeferredReport m_lowerSelfAnnealing;
  TDeferredReport m_upperSelfAnnealing;
  TDeferredReport m_lowerLoops;
  std::uint8_t m_tmMethod = 2;
  std::uint8_t m_graphMethod = 1;
  char m_decimalSeparator = '.';
};

}  // namespace vardelo
