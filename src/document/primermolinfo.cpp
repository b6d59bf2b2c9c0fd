/*
 * A sequence document with one primer slot per strand. Every primer setter follows the same path:
 * it updates the slot, queues its deferred reports, recomputes the product and then notifies
 * through DoPrimerChange. m_updating lets bulk changes call ClearPrimer without a notification for
 * each slot, leaving one at the end. Tm and dG profiles are computed one position at a time on
 * first read and cached per slot. Opening and saving route project files through the project
 * reader and writer, and all other files through TMolInfo.
 */
#include "document/primermolinfo.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "core/dimers.h"
#include "core/nucleotides.h"
#include "core/thermodynamics.h"
#include "document/fileformats.h"
#include "document/primerrecord.h"
#include "document/projectfile.h"
#include "document/projectprimerset.h"
#include "document/seqrecord.h"
#include "fileio/fileio.h"
#include "settings/inifile.h"

namespace vardelo {

namespace {

// Lower bound for the length of a placed primer; fixed and custom primers take the length of their
// text.
constexpr std::int32_t kMinPlacedLength = 10;

// `count` characters from 1-based `start` (a start below 1 counts as 1), fewer at the end of the
// text; empty when nothing of the range lies inside it. Wide arithmetic keeps any input safe.
std::string Slice(const std::string& text, std::int64_t start, std::int64_t count) {
  // With text "ACGTACGT": start 0 and count 3 become start 1 and give "ACG"; start 7 and count 5
  // give "GT"; start 9 gives empty.
  start = std::max<std::int64_t>(start, 1);
  if (count <= 0 || start > static_cast<std::int64_t>(text.size())) return {};
  return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

std::string TrimBlanks(const std::string& text) {
  // Every control character counts as blank, as well as space.
  const auto isBlank = [](unsigned char c) { return c <= ' '; };
  auto first = std::find_if_not(text.begin(), text.end(), isBlank);
  // base() of the reverse iterator points one past the last non-blank. For an all-blank text,
  // first is end and last is begin, so the result is empty.
  auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
  return first < last ? std::string(first, last) : std::string();
}

std::string TrimRight(std::string text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
  return text;
}

// The reports keep the primers and parameters of the moment the primer changed.
std::function<std::string()> DimerReport(const std::string& primer1, const std::string& primer2, int t,
                                         float limit, char separator) {
  return [=] { return TrimRight(AnalyzeDimers(primer1, primer2, t, limit, separator)); };
}

std::function<std::string()> LoopReport(const std::string& primer, int t, float limit, char separator) {
  return [=] { return TrimRight(AnalyzeLoops(primer, t, limit, separator)); };
}

}  // namespace

// No places (-1) and a length of 20 for both primers.
TPrimerMolInfo::TPrimerMolInfo() { ResetPrimers(-1, -1, 20, 20); }

void TPrimerMolInfo::ResetPrimers(std::int32_t upperPos, std::int32_t lowerPos, std::int32_t upperLen,
                                  std::int32_t lowerLen) {
  FormatNew();
  m_tmMethod = TTmMethod::NearestNeighbour;
  m_graphMethod = TGraphMethod::MeltingTemp;
  m_upper.Reset(upperPos, upperLen);
  m_lower.Reset(lowerPos, lowerLen);
  m_productLength = 0;
  m_productGC = 0;
  m_dGLimit = 0.5F;
  m_temperature = 25;
  m_basesFromEnd = 7;
  m_naConc = 50;
  m_dnaConc = 200;
  m_pairAnnealing.Clear();
}

void TPrimerMolInfo::DoPrimerChange() {
  // Listeners run before the product is recomputed and before the inherited DoChange.
  if (OnPrimerChange) OnPrimerChange(*this);
  UpdateProduct();
  DoChange();
}

const std::string& TPrimerMolInfo::StrandText(const TPrimerSlot& slot) const {
  // The lower primer is cut from the complement, read left to right.
  return slot.strand == TStrand::Upper ? m_sequence : m_complement;
}

void TPrimerMolInfo::ResetCaches() {
  // ProfileSize is SeqLength + 1, so the 1-based positions index the caches directly and entry 0
  // stays unused.
  m_upper.ResetProfiles(ProfileSize());
  m_lower.ResetProfiles(ProfileSize());
}

void TPrimerMolInfo::SetSequence(std::string text) {
  // While set, the two clears below do not notify; the single DoPrimerChange afterwards covers
  // them.
  m_updating = true;
  StoreSequence(std::move(text));
  // Passing the current flags erases the primers but keeps whether each one was fixed.
  ClearUpperPrimer(m_upper.fixed);
  ClearLowerPrimer(m_lower.fixed);
  UpdateProduct();
  ResetCaches();
  m_updating = false;
  DoPrimerChange();
  DoSeqChange();
}

void TPrimerMolInfo::UpdatePairAnnealing() {
  // The pair report needs both primers; otherwise it is emptied.
  if (!m_upper.text.empty() && !m_lower.text.empty()) {
    m_pairAnnealing.Defer(
        DimerReport(m_upper.Primer53(), m_lower.Primer53(), m_temperature, m_dGLimit, m_decimalSeparator));
  } else {
    m_pairAnnealing.Clear();
  }
}

void TPrimerMolInfo::UpdateReports(TPrimerSlot& slot) {
  if (!slot.text.empty()) {
    const std::string& primer = slot.Primer53();
    slot.selfAnnealing.Defer(DimerReport(primer, primer, m_temperature, m_dGLimit, m_decimalSeparator));
    slot.loops.Defer(LoopReport(primer, m_temperature, m_dGLimit, m_decimalSeparator));
  } else {
    slot.selfAnnealing.Clear();
    slot.loops.Clear();
  }
  // The pair report depends on both slots, so it is queued again on every change to either one.
  UpdatePairAnnealing();
}

void TPrimerMolInfo::SetPrimer(TPrimerSlot& slot, TPrimerSlot& partner, bool fixed, std::int32_t pos,
                               std::int32_t len, const std::string& text) {
  if (!fixed) {
    // The comparison uses the requested length, but at least 10 is stored, and storing a new
    // length empties both profiles.
    if (len != slot.length) slot.SetLength(std::max(len, kMinPlacedLength), ProfileSize());
    if (pos == -1) slot.text.clear();
    // The window must lie inside the sequence, for example pos 90 and len 11 with SeqLength 100
    // (90+11-1 = 100). With len 12 the old text stays. 64-bit arithmetic keeps pos + len from
    // overflowing.
    if (!m_sequence.empty() && pos >= 0 && len >= 1 && std::int64_t{pos} + len - 1 <= m_seqLength) {
      slot.text = Slice(StrandText(slot), pos, len);
    }
    slot.pos = pos;
    slot.fixed = false;
  } else {
    const std::string trimmed = TrimBlanks(text);
    // A positive place fixes the primer at that window of its strand. Slice shortens a window that
    // runs past the end.
    if (pos > 0) {
      slot.fixed = true;
      slot.text = Slice(StrandText(slot), pos, len);
      slot.pos = pos;
    } else if (!trimmed.empty()) {
      slot.fixed = true;
      slot.text = trimmed;
      slot.pos = pos;
    } else {
      // Neither a place nor a text: the primer is released and loses its place, and its text is
      // left as it was.
      slot.fixed = false;
      slot.pos = -1;
    }
    // A fixed primer's length follows its text; a custom "ACGTACGTACGT" gives 12.
    const auto newLength = static_cast<std::int32_t>(slot.text.size());
    if (newLength != slot.length) slot.SetLength(newLength, ProfileSize());
    // Only one primer is fixed at a time; a custom partner has no place on the sequence to fall back
    // to, so it is erased rather than left as a loose text.
    if (partner.pos == -1 && partner.fixed) {
      // Keeps ClearPrimer from notifying; the notification comes once at the end.
      m_updating = true;
      ClearPrimer(partner, false);
      m_updating = false;
    } else {
      // A partner that has a place keeps its text and only stops being fixed.
      partner.fixed = false;
    }
  }
  // GC and the reversed text must be current before the reports, because the lower primer's 5'->3'
  // form is its reversed text.
  slot.DeriveFromText();
  UpdateReports(slot);
  UpdateProduct();
  DoPrimerChange();
}

void TPrimerMolInfo::ClearPrimer(TPrimerSlot& slot, bool fixed) {
  slot.Erase(fixed);
  // Without this primer there is no pair to report.
  m_pairAnnealing.Clear();
  if (!m_updating) DoPrimerChange();
}

void TPrimerMolInfo::RestorePrimers(const TPrimersState& state) {
  m_upper.Restore(state.upper, ProfileSize());
  m_lower.Restore(state.lower, ProfileSize());
  // Restore leaves the reports alone, so they are queued again here from the restored texts.
  UpdateReports(m_upper);
  UpdateReports(m_lower);
  UpdateProduct();
  DoPrimerChange();
}

void TPrimerMolInfo::UpdateProduct() {
  std::int64_t length = 0;
  m_productGC = 0;
  if (!m_upper.text.empty() && !m_lower.text.empty() && m_upper.pos != -1 && m_lower.pos != -1) {
    // Upper at 10 and lower at 200 with length 20 give 200 - 10 + 20 = 210 bases, and GC is
    // counted over bases 10..219 of the sequence.
    length = std::int64_t{m_lower.pos} - m_upper.pos + m_lower.length;
    m_productGC = CountGC(Slice(m_sequence, m_upper.pos, length));
  }
  // Twice the lower primer's length is the threshold, not the sum of both lengths.
  if (2 * std::int64_t{m_lower.length} >= length || length > std::numeric_limits<std::int32_t>::max()) {
    length = 0;
    m_productGC = 0;
  }
  m_productLength = static_cast<std::int32_t>(length);
}

void TPrimerMolInfo::SetAnalysisParams(std::int32_t dnaConc, std::int32_t naConc, std::int32_t basesFromEnd,
                                       float dGLimit, TTmMethod tmMethod, TGraphMethod graphMethod) {
  bool changed = false;
  if (naConc != m_naConc) {
    m_naConc = naConc <= 0 ? 1 : naConc;
    changed = true;
  }
  if (dnaConc != m_dnaConc) {
    m_dnaConc = dnaConc <= 1 ? 1 : dnaConc;
    changed = true;
  }
  if (basesFromEnd != m_basesFromEnd) {
    // The field is 8 bits wide: larger values are capped instead of wrapping to negative lengths.
    m_basesFromEnd = static_cast<std::int8_t>(std::clamp(basesFromEnd, 2, 127));
  }
  const bool limitChanged = dGLimit != m_dGLimit;
  if (limitChanged || tmMethod != m_tmMethod || graphMethod != m_graphMethod) {
    m_dGLimit = dGLimit;
    m_tmMethod = tmMethod;
    m_graphMethod = graphMethod;
    changed = true;
  }
  // One reset covers any number of changed values.
  if (changed) ResetCaches();
  // The reports list what passes the limit: they follow the one in force.
  if (limitChanged) {
    UpdateReports(m_upper);
    UpdateReports(m_lower);
  }
}

void TPrimerMolInfo::SetSaltConditions(double mgConc, double dntpConc, TSaltModel saltModel) {
  // Not a number reads as none.
  if (!(mgConc > 0)) mgConc = 0;
  if (!(dntpConc > 0)) dntpConc = 0;
  // Unchanged values return early and keep the computed profiles.
  if (mgConc == m_mgConc && dntpConc == m_dntpConc && saltModel == m_saltModel) return;
  m_mgConc = mgConc;
  m_dntpConc = dntpConc;
  m_saltModel = saltModel;
  ResetCaches();
}

float TPrimerMolInfo::PrimerTm(const std::string& text) const {
  return PrimerTmBy(m_tmMethod, text, TmConditions());
}

float TPrimerMolInfo::PrimerDeltaG(const std::string& text) const {
  if (text.empty()) return 0;
  // The tail counted is the whole text.
  return TailDeltaG(text, static_cast<int>(text.size()), m_temperature);
}

float TPrimerMolInfo::ProfileAt(TPrimerSlot& slot, std::int32_t pos, TGraphMethod kind) {
  TProfileCache* cache = slot.Profile(kind);
  // Only the two known kinds have a cache.
  if (cache == nullptr) return -1;
  // A cache emptied by Clear is sized again on its first read.
  if (cache->Empty()) cache->Reset(ProfileSize());
  if (pos < 1 || pos > m_seqLength) return -1;
  const auto index = static_cast<std::size_t>(pos);
  const float cached = cache->Get(index);
  if (cached >= 0) return cached;
  std::string primer;
  // No window of the primer's length ends at `pos`; nothing is cached.
  if (!slot.PrimerEndingAt(pos, StrandText(slot), m_seqLength, primer)) return -1;
  // The kind asked for decides the computation, not GraphMethod.
  const float value = kind == TGraphMethod::MeltingTemp ? PrimerTm(primer) : PrimerDeltaG(primer);
  cache->Set(index, value);
  return value;
}

void TPrimerMolInfo::OpenFromFile(const std::string& path) {
  // A missing file leaves the document as it is.
  if (!RegularFileExists(path)) return;
  if (!IsProjectFile(path)) {
    TMolInfo::OpenFromFile(path);
    // Other formats carry no primer set; TakePrimerSet notifies only if a set was there before.
    TakePrimerSet({});
    return;
  }
  // The project reader reads a file it cannot load as empty, which would empty the document without a
  // word; like the sequence readers, that is an error of the open and the document stays.
  CheckReadableFile(path);
  // Everything is read into locals first, so the document changes only after ReadProjectFile has
  // returned.
  TSeqRecord record;
  TPrimerRecord upper;
  TPrimerRecord lower;
  TPrimerSet set;
  ReadProjectFile(path, record, upper, lower, set);
  if (HasAnyBase(record.sequence)) {
    // The sequence must come first: SetSequence erases both primers, and placed primers are cut
    // from the new text.
    SetSequence(std::move(record.sequence));
    SetFileName(path);
    SetMolName("");
    SetUpperPrimer(upper.fixed, upper.position, upper.length, upper.sequence);
    SetLowerPrimer(lower.fixed, lower.position, lower.length, lower.sequence);
    TakePrimerSet(std::move(set));
  } else {
    SetSequence("");
    SetFileName("");
    SetMolName("");
    TakePrimerSet({});
  }
  // Cleared only after all the setters above have run.
  m_modified = false;
  m_hasFile = true;
}

void TPrimerMolInfo::SaveToFile(const std::string& path) {
  if (!IsProjectFile(path)) {
    TMolInfo::SaveToFile(path);
    return;
  }
  SaveProject(path, nullptr);
}

void TPrimerMolInfo::SaveProject(const std::string& path, const std::function<void(IniFile&)>& writeFirst) {
  // With an empty sequence nothing is written, but the path is still taken as the document's file
  // and it counts as saved.
  if (!m_sequence.empty()) {
    IniFile project(path);
    TIniUpdate update(project);
    // The caller's sections go in first; the document's sections are then erased and written anew
    // at the end.
    if (writeFirst) writeFirst(project);
    // Before the document's own sections, which stay the file's last two.
    WriteProjectPrimerSet(project, m_primerSet);
    WriteProjectSections(project, MakeRecord(path), m_upper.Record(), m_lower.Record());
    update.Commit();
  }
  SetFileName(path);
  m_modified = false;
  m_hasFile = true;
}

void TPrimerMolInfo::SetPrimerSet(TPrimerSet set) {
  TakePrimerSet(std::move(set));
  m_modified = true;
}

void TPrimerMolInfo::TakePrimerSet(TPrimerSet set) {
  // Notifies for any change except from empty to empty, which is what opening a file without a set
  // gives.
  const bool wasEmpty = m_primerSet.pairs.empty();
  m_primerSet = std::move(set);
  // Opening a file without a set says nothing about a set that was never there.
  if (wasEmpty && m_primerSet.pairs.empty()) return;
  if (OnPrimerSetChange) OnPrimerSetChange(*this);
}

}  // namespace vardelo
