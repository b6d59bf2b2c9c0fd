/*
 * A document holding one filtered nucleotide sequence with its complement, name and file, plus the
 * helpers it opens and saves with. Sequence edits go through StoreSequence, which filters the text
 * and refreshes the length and GC count. SetSequence then fires OnSeqChange, sets Modified and
 * fires OnChange. Opening picks a reader with FindFileFormatOf; saving picks a writer with
 * FindFileFormat on the exact extension. User-facing problems go to OnError, while a failed read
 * or an unknown save format throws TFileError.
 */
#include "document/molinfo.h"

#include <utility>

#include <ctime>

#include "core/nucleotides.h"
#include "document/fileformats.h"
#include "document/seqrecord.h"
#include "fileio/fileerror.h"
#include "fileio/fileio.h"

namespace vardelo {

std::string FileExtension(std::string_view path) {
  // Only '/' separates components, so a dot in a directory name never becomes the extension:
  // "dir.v1/seq" gives "".
  const auto slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  // The dot is kept, and only the last one counts: "a.tar.gz" gives ".gz".
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

bool HasAnyBase(std::string_view text) {
  for (const char c : text) {
    if (kAlphabet.find(AsciiUpper(c)) != std::string_view::npos) return true;
  }
  return false;
}

namespace {

// The readers report "<path>: <reason>"; TFileError adds the path itself.
std::string StripPathPrefix(const std::string& message, const std::string& path) {
  const std::string prefix = path + ": ";
  // rfind at position 0 is a prefix test: path "x.fa" turns "x.fa: bad header" into "bad header",
  // and other messages pass unchanged.
  return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
}

}  // namespace

TMolInfo::TMolInfo() = default;

void TMolInfo::SetMolName(const std::string& value) {
  m_molName = value;
  DoChange();
}

void TMolInfo::SetFileName(const std::string& value) {
  m_fileName = value;
  DoChange();
}

void TMolInfo::SetUpperCaseSeq(bool value) {
  m_upperCaseSeq = value;
  // The stored text is filtered again through SetSequence, so a case change notifies and marks the
  // document modified like any edit.
  const std::string current = m_sequence;
  SetSequence(current);
}

void TMolInfo::DoChange() {
  if (OnChange) OnChange(*this);
}

void TMolInfo::DoSeqChange() {
  if (OnSeqChange) OnSeqChange(*this);
  // Modified is set after OnSeqChange and before OnChange, so only OnChange handlers see it true.
  m_modified = true;
  DoChange();
}

void TMolInfo::ReportError(const std::string& message) {
  if (OnError) OnError(*this, message);
}

void TMolInfo::StoreSequence(std::string text) {
  FilterSequenceInPlace(text, m_upperCaseSeq, m_complement);
  m_sequence = std::move(text);
  // The filter leaves the complement of an emptied sequence as it was; a stale strand must never
  // be sliced for a primer.
  if (m_sequence.empty()) m_complement.clear();
  m_seqLength = static_cast<std::int32_t>(m_sequence.size());
  m_gcCount = CountGC(m_sequence);
}

void TMolInfo::SetSequence(std::string text) {
  // Updating is true only while the text is stored; handlers reached from DoSeqChange already see
  // it false.
  m_updating = true;
  StoreSequence(std::move(text));
  m_updating = false;
  DoSeqChange();
}

void TMolInfo::TakeStrands(std::string& sequence, std::string& complement) {
  // Both strands are left empty and the counts zeroed to match; Modified and the callbacks are
  // untouched.
  sequence = std::exchange(m_sequence, std::string());
  complement = std::exchange(m_complement, std::string());
  m_seqLength = 0;
  m_gcCount = 0;
}

void TMolInfo::FormatNew() {
  m_modified = false;
  m_hasFile = false;
  m_molName = "Untitled";
  m_sequence.clear();
  m_complement.clear();
  m_seqLength = 0;
  m_gcCount = 0;
  m_fileName.clear();
  m_description.clear();
  DoSeqChange();
}

void TMolInfo::OpenFromFile(const std::string& path) {
  TSeqRecord record;
  record.fileName = path;
  bool readerRan = false;
  if (RegularFileExists(path)) {
    const TFileFormat* format = FindFileFormatOf(path);
    std::string readError;
    // readerRan stays false for an unknown extension or a format without a reader, such as the
    // project file.
    readerRan = format != nullptr && format->read != nullptr;
    if (readerRan) format->read(path, record, &readError);
    // A file that exists but cannot be loaded is an error of the open itself: the document stays.
    if (!readError.empty()) throw TFileError(path, StripPathPrefix(readError, path));
  } else {
    // A missing file reports this message and then kMsgNotRecognized below, because readerRan
    // stays false.
    ReportError(kMsgFileNotLoaded);
    m_sequence.clear();
    m_fileName.clear();
    m_molName.clear();
  }

  // Text without a single base is treated like a file without a sequence: reported, not opened.
  if (readerRan && HasAnyBase(record.sequence)) {
    // Each setter notifies on its own, so OnChange fires three times on a successful open.
    SetSequence(std::move(record.sequence));
    SetFileName(record.fileName);
    SetMolName(record.name);
  } else {
    ReportError(kMsgNotRecognized);
    SetSequence("");
    m_fileName.clear();
    m_molName.clear();
  }
  // Set last because SetSequence marked the document modified; any open that gets here, even a
  // failed one, ends unmodified with HasFile true.
  m_modified = false;
  m_hasFile = true;
}

std::string TMolInfo::TodayShortDate() const {
  // A ShortDate callback wins; otherwise the local date is formatted with POSIX localtime_r.
  if (ShortDate) return ShortDate();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

TSeqRecord TMolInfo::MakeRecord(const std::string& path) const {
  TSeqRecord record;
  record.name = m_molName;
  record.description = m_description;
  record.sequence = m_sequence;
  record.length = m_seqLength;
  record.fileName = path;
  return record;
}

void TMolInfo::WriteSequenceFile(const std::string& path) {
  const std::string ext = FileExtension(path);
  const TFileFormat* format = FindFileFormat(ext);
  // Refused up front: taking the new name without writing would report a save that never happened.
  if (format == nullptr || format->write == nullptr) {
    throw TFileError(path, "No sequence format is known for the extension \"" + ext + "\"");
  }
  // An empty sequence returns normally without writing, so SaveToFile still takes the name and
  // clears Modified.
  if (m_sequence.empty()) return;
  // The lambda runs only if the writer asks for a date, and of the writers shown only the GCG one
  // does.
  format->write(path, MakeRecord(path), [this] { return TodayShortDate(); });
}

void TMolInfo::SaveToFile(const std::string& path) {
  // Written first, so a throwing write leaves FileName, Modified and HasFile as they were.
  WriteSequenceFile(path);
  SetFileName(path);
  m_modified = false;
  m_hasFile = true;
}

}  // namespace vardelo
