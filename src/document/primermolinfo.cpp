#include "document/primermolinfo.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "core/dimers.h"
#include "core/nucleotides.h"
#include "core/thermodynamics.h"
#include "document/primerrecord.h"
#include "document/projectfile.h"
#include "document/seqrecord.h"
#include "fileio/fileio.h"
#include "settings/inifile.h"

namespace vardelo {

namespace {

constexpr std::int32_t kMinPlacedLength = 10;

// `count` characters from 1-based `start` (a start below 1 counts as 1), fewer at the end of the
// text; empty when nothing of the range lies inside it. Wide arithmetic keeps any input safe.
std::string Slice(const std::string& text, std::int64_t start, std::int64_t count) {
  start = std::max<std::int64_t>(start, 1);
  if (count <= 0 || start > static_cast<std::int64_t>(text.size())) return {};
  return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

std::string TrimBlanks(const std::string& text) {
  const auto isBlank = [](unsigned char c) { return c <= ' '; };
  auto first = std::find_if_not(text.begin(), text.end(), isBlank);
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

TPrimerMolInfo::TPrimerMolInfo() { ResetPrimers(-1, -1, 20, 20); }

void TPrimerMolInfo::ResetPrimers(std::int32_t upperPos, std::int32_t lowerPos, std::int32_t upperLen,
                                  std::int32_t lowerLen) {
  FormatNew();
  m_tmMethod = 2;
  m_graphMethod = 1;
  m_upperFixed = false;
  m_upperPrimer.clear();
  m_upperPrimerRev.clear();
  m_upperLength = upperLen;
  m_upperPos = upperPos;
  m_upperGC = 0;
  m_lowerFixed = false;
  m_lowerPrimer.clear();
  m_lowerPrimer53.clear();
  m_lowerLength = lowerLen;
  m_lowerPos = lowerPos;
  m_lowerGC = 0;
  m_productLength = 0;
  m_productGC = 0;
  m_upperTmCache.Clear();
  m_lowerTmCache.Clear();
  m_upperDGCache.Clear();
  m_lowerDGCache.Clear();
  m_dGLimit = 0.5F;
  m_temperature = 25;
  m_basesFromEnd = 7;
  m_naConc = 50;
  m_dnaConc = 200;
  m_upperLoops.Clear();
  m_pairAnnealing.Clear();
  m_lowerSelfAnnealing.Clear();
  m_upperSelfAnnealing.Clear();
  m_lowerLoops.Clear();
}

void TPrimerMolInfo::DoPrimerChange() {
  if (OnPrimerChange) OnPrimerChange(*this);
  UpdateProduct();
  DoChange();
}

void TPrimerMolInfo::ResetCaches() {
  const auto size = static_cast<std::size_t>(m_seqLength) + 1;
  m_upperTmCache.Reset(size);
  m_lowerTmCache.Reset(size);
  m_upperDGCache.Reset(size);
  m_lowerDGCache.Reset(size);
}

void TPrimerMolInfo::SetSequence(const std::string& text) {
  m_updating = true;
  StoreSequence(text);
  ClearUpperPrimer(m_upperFixed);
  ClearLowerPrimer(m_lowerFixed);
  UpdateProduct();
  ResetCaches();
  m_updating = false;
  DoPrimerChange();
  DoSeqChange();
}

void TPrimerMolInfo::UpdatePairAnnealing() {
  if (!m_upperPrimer.empty() && !m_lowerPrimer.empty()) {
    m_pairAnnealing.Defer(
        DimerReport(m_upperPrimer, m_lowerPrimer53, m_temperature, m_dGLimit, m_decimalSeparator));
  } else {
    m_pairAnnealing.Clear();
  }
}

void TPrimerMolInfo::UpdateUpperReports() {
  if (!m_upperPrimer.empty()) {
    m_upperSelfAnnealing.Defer(
        DimerReport(m_upperPrimer, m_upperPrimer, m_temperature, m_dGLimit, m_decimalSeparator));
    m_upperLoops.Defer(LoopReport(m_upperPrimer, m_temperature, m_dGLimit, m_decimalSeparator));
  } else {
    m_upperSelfAnnealing.Clear();
    m_upperLoops.Clear();
  }
  UpdatePairAnnealing();
}

void TPrimerMolInfo::UpdateLowerReports() {
  if (!m_lowerPrimer.empty()) {
    m_lowerSelfAnnealing.Defer(
        DimerReport(m_lowerPrimer53, m_lowerPrimer53, m_temperature, m_dGLimit, m_decimalSeparator));
    m_lowerLoops.Defer(LoopReport(m_lowerPrimer53, m_temperature, m_dGLimit, m_decimalSeparator));
  } else {
    m_lowerSelfAnnealing.Clear();
    m_lowerLoops.Clear();
  }
  UpdatePairAnnealing();
}

void TPrimerMolInfo::SetUpperPrimer(bool fixed, std::int32_t pos, std::int32_t len, const std::string& text) {
  if (!fixed) {
    if (len != m_upperLength) {
      m_upperLength = std::max(len, kMinPlacedLength);
      m_upperTmCache.Reset(static_cast<std::size_t>(m_seqLength) + 1);
      m_upperDGCache.Reset(static_cast<std::size_t>(m_seqLength) + 1);
    }
    if (pos == -1) {
      m_upperPrimer.clear();
      m_upperPrimerRev.clear();
    }
    if (!m_sequence.empty() && pos >= 0 && len >= 1 && std::int64_t{pos} + len - 1 <= m_seqLength) {
      m_upperPrimer = Slice(m_sequence, pos, len);
    }
    m_upperPos = pos;
    m_upperFixed = false;
  } else {
    const std::string trimmed = TrimBlanks(text);
    if (pos > 0) {
      m_upperFixed = true;
      m_upperPrimer = Slice(m_sequence, pos, len);
      m_upperPos = pos;
    } else if (!trimmed.empty()) {
      m_upperFixed = true;
      m_upperPrimer = trimmed;
      m_upperPos = pos;
    } else {
      m_upperFixed = false;
      m_upperPos = -1;
    }
    const auto newLength = static_cast<std::int32_t>(m_upperPrimer.size());
    if (newLength != m_upperLength) {
      m_upperLength = newLength;
      m_upperTmCache.Reset(static_cast<std::size_t>(m_seqLength) + 1);
      m_upperDGCache.Reset(static_cast<std::size_t>(m_seqLength) + 1);
    }
    // Only one primer is fixed at a time; a custom partner has no place on the sequence to fall back
    // to, so it is erased rather than left as a loose text.
    if (m_lowerPos == -1 && m_lowerFixed) {
      m_updating = true;
      ClearLowerPrimer(false);
      m_updating = false;
    } else {
      m_lowerFixed = false;
    }
  }
  m_upperGC = CountGC(m_upperPrimer);
  m_upperPrimerRev = Reverse(m_upperPrimer);
  UpdateUpperReports();
  UpdateProduct();
  DoPrimerChange();
}

void TPrimerMolInfo::SetLowerPrimer(bool fixed, std::int32_t pos, std::int32_t len, const std::string& text) {
  if (!fixed) {
    if (len != m_lowerLength) {
      m_lowerLength = std::max(len, kMinPlacedLength);
      m_lowerTmCache.Reset(static_cast<std::size_t>(m_seqLength) + 1);
      m_lowerDGCache.Reset(static_cast<std::size_t>(m_seqLength) + 1);
    }
    if (pos == -1) {
      m_lowerPrimer.clear();
      m_lowerPrimer53.clear();
    }
    if (!m_sequence.empty() && pos >= 0 && len >= 1 && std::int64_t{pos} + len - 1 <= m_seqLength) {
      m_lowerPrimer = Slice(m_complement, pos, len);
    }
    m_lowerPos = pos;
    m_lowerFixed = false;
  } else {
    const std::string trimmed = TrimBlanks(text);
    if (pos > 0) {
      m_lowerFixed = true;
      m_lowerPrimer = Slice(m_complement, pos, len);
      m_lowerPos = pos;
    } else if (!trimmed.empty()) {
      m_lowerFixed = true;
      m_lowerPrimer = trimmed;
      m_lowerPos = pos;
    } else {
      m_lowerFixed = false;
      m_lowerPos = -1;
    }
    const auto newLength = static_cast<std::int32_t>(m_lowerPrimer.size());
    if (newLength != m_lowerLength) {
      m_lowerLength = newLength;
      m_lowerTmCache.Reset(static_cast<std::size_t>(m_seqLength) + 1);
      m_lowerDGCache.Reset(static_cast<std::size_t>(m_seqLength) + 1);
    }
    if (m_upperPos == -1 && m_upperFixed) {
      m_updating = true;
      ClearUpperPrimer(false);
      m_updating = false;
    } else {
      m_upperFixed = false;
    }
  }
  m_lowerGC = CountGC(m_lowerPrimer);
  m_lowerPrimer53 = Reverse(m_lowerPrimer);
  UpdateLowerReports();
  UpdateProduct();
  DoPrimerChange();
}

void TPrimerMolInfo::ClearUpperPrimer(bool fixed) {
  m_upperFixed = fixed;
  m_upperPrimer.clear();
  m_upperPrimerRev.clear();
  m_upperPos = -1;
  m_upperGC = 0;
  m_pairAnnealing.Clear();
  m_upperLoops.Clear();
  m_upperSelfAnnealing.Clear();
  if (!m_updating) DoPrimerChange();
}

void TPrimerMolInfo::ClearLowerPrimer(bool fixed) {
  m_lowerFixed = fixed;
  m_lowerPrimer.clear();
  m_lowerPrimer53.clear();
  m_lowerPos = -1;
  m_lowerGC = 0;
  m_pairAnnealing.Clear();
  m_lowerSelfAnnealing.Clear();
  m_lowerLoops.Clear();
  if (!m_updating) DoPrimerChange();
}

void TPrimerMolInfo::UpdateProduct() {
  std::int64_t length = 0;
  m_productGC = 0;
  if (!m_upperPrimer.empty() && !m_lowerPrimer.empty() && m_upperPos != -1 && m_lowerPos != -1) {
    length = std::int64_t{m_lowerPos} - m_upperPos + m_lowerLength;
    m_productGC = CountGC(Slice(m_sequence, m_upperPos, length));
  }
  // Twice the lower primer's length is the threshold, not the sum of both lengths.
  if (2 * std::int64_t{m_lowerLength} >= length || length > std::numeric_limits<std::int32_t>::max()) {
    length = 0;
    m_productGC = 0;
  }
  m_productLength = static_cast<std::int32_t>(length);
}

void TPrimerMolInfo::SetAnalysisParams(std::int32_t dnaConc, std::int32_t naConc, std::int32_t basesFromEnd,
                                       float dGLimit, std::uint8_t tmMethod, std::uint8_t graphMethod) {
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
  if (dGLimit != m_dGLimit || tmMethod != m_tmMethod || graphMethod != m_graphMethod) {
    m_dGLimit = dGLimit;
    m_tmMethod = tmMethod;
    m_graphMethod = graphMethod;
    changed = true;
  }
  if (changed) ResetCaches();
}

float TPrimerMolInfo::PrimerTm(const std::string& text) const {
  if (text.empty()) return 0;
  switch (m_tmMethod) {
    case 0:
      return TmBasic(text);
    case 1:
      return TmSalt(text, m_naConc);
    case 2:
      return TmNN(text, m_naConc, m_dnaConc);
    default:
      return 0;
  }
}

float TPrimerMolInfo::PrimerDeltaG(const std::string& text) const {
  if (text.empty()) return 0;
  return TailDeltaG(text, static_cast<int>(text.size()), m_temperature);
}

float TPrimerMolInfo::ProfileValue(TProfileCache& cache, std::int32_t pos, bool tm, bool upper) {
  if (cache.Empty()) cache.Reset(static_cast<std::size_t>(m_seqLength) + 1);
  if (pos < 1 || pos > m_seqLength) return -1;
  const auto index = static_cast<std::size_t>(pos);
  const float cached = cache.Get(index);
  if (cached >= 0) return cached;
  std::string primer;
  if (upper) {
    if (m_upperLength < 0 || pos < m_upperLength) return -1;
    primer = m_sequence.substr(static_cast<std::size_t>(pos - m_upperLength),
                               static_cast<std::size_t>(m_upperLength));
  } else {
    // The last start, SeqLength - LowerLength + 1, is not covered.
    if (m_lowerLength < 0 || pos > m_seqLength - m_lowerLength) return -1;
    primer = Reverse(std::string_view(m_complement)
                         .substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(m_lowerLength)));
  }
  const float value = tm ? PrimerTm(primer) : PrimerDeltaG(primer);
  cache.Set(index, value);
  return value;
}

float TPrimerMolInfo::UpperProfileAt(std::int32_t pos, int kind) {
  if (kind == 1) return ProfileValue(m_upperTmCache, pos, true, true);
  if (kind == 0) return ProfileValue(m_upperDGCache, pos, false, true);
  return -1;
}

float TPrimerMolInfo::LowerProfileAt(std::int32_t pos, int kind) {
  if (kind == 1) return ProfileValue(m_lowerTmCache, pos, true, false);
  if (kind == 0) return ProfileValue(m_lowerDGCache, pos, false, false);
  return -1;
}

void TPrimerMolInfo::OpenFromFile(const std::string& path) {
  if (!RegularFileExists(path)) return;
  if (FileExtension(path) != ".vdp") {
    TMolInfo::OpenFromFile(path);
    return;
  }
  // The project reader reads a file it cannot load as empty, which would empty the document without a
  // word; like the sequence readers, that is an error of the open and the document stays.
  CheckReadableFile(path);
  TSeqRecord record;
  TPrimerRecord upper;
  TPrimerRecord lower;
  ReadProjectFile(path, record, upper, lower);
  if (HasAnyBase(record.sequence)) {
    SetSequence(record.sequence);
    SetFileName(path);
    SetMolName("");
    SetUpperPrimer(upper.fixed, upper.position, upper.length, upper.sequence);
    SetLowerPrimer(lower.fixed, lower.position, lower.length, lower.sequence);
  } else {
    SetSequence("");
    SetFileName("");
    SetMolName("");
  }
  m_modified = false;
  m_hasFile = true;
}

void TPrimerMolInfo::SaveToFile(const std::string& path) {
  if (FileExtension(path) != ".vdp") {
    TMolInfo::SaveToFile(path);
    return;
  }
  SaveProject(path, nullptr);
}

void TPrimerMolInfo::SaveProject(const std::string& path, const std::function<void(IniFile&)>& writeFirst) {
  if (!m_sequence.empty()) {
    TPrimerRecord upper;
    upper.fixed = m_upperFixed;
    upper.sequence = m_upperPrimer;
    upper.position = m_upperPos;
    upper.length = m_upperLength;
    TPrimerRecord lower;
    lower.fixed = m_lowerFixed;
    lower.sequence = m_lowerPrimer;
    lower.position = m_lowerPos;
    lower.length = m_lowerLength;
    IniFile project(path);
    TIniUpdate update(project);
    if (writeFirst) writeFirst(project);
    WriteProjectSections(project, MakeRecord(path), upper, lower);
    update.Commit();
  }
  SetFileName(path);
  m_modified = false;
  m_hasFile = true;
}

}  // namespace vardelo
