#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vardelo {

struct TSeqRecord;

// The extension of a file name: the text from the last dot of its last path component, as written
// (".FST" stays ".FST"); empty when that component has no dot.
std::string FileExtension(std::string_view path);

// A document holding one nucleotide sequence, its names and its file. It never draws: every change
// is announced through the On* callbacks (the document is passed as sender), and the two user
// messages go to OnError. Copying is not allowed: owners hold it by value or pointer.
class TMolInfo {
 public:
  using TNotifyEvent = std::function<void(TMolInfo&)>;
  using TErrorEvent = std::function<void(TMolInfo&, const std::string& message)>;

  TMolInfo();
  virtual ~TMolInfo() = default;
  TMolInfo(const TMolInfo&) = delete;
  TMolInfo& operator=(const TMolInfo&) = delete;

  TNotifyEvent OnChange;
  TNotifyEvent OnSeqChange;
  // Receives "File do not exists or could not be loaded!" and "Sequence file was not recognized!".
  TErrorEvent OnError;
  // The user's short date for the GCG writer; when unset the date is written as yyyy-mm-dd.
  std::function<std::string()> ShortDate;

  // Filters `text` to the nucleotide alphabet (upper case unless UpperCaseSeq is off), builds the
  // complement and notifies OnSeqChange, then OnChange; sets Modified.
  virtual void SetSequence(std::string text);
  // Empties the document ("Untitled", no file); notifies like SetSequence, so Modified ends true.
  virtual void FormatNew();
  // Moves the sequence and its complement out, without notifying, for a caller that reads only the
  // document's name and settings afterwards: a chromosome handed to a search is not copied.
  void TakeStrands(std::string& sequence, std::string& complement);
  // Reads the file with the reader its extension selects (case-sensitive). A missing file or one
  // without a sequence is reported through OnError and empties the document. A file that exists but
  // cannot be loaded (unreadable, over 1 GB) throws TFileError and leaves the document unchanged.
  virtual void OpenFromFile(const std::string& path);
  // Writes the sequence with the writer the extension selects; an empty sequence writes no file.
  // Throws TFileError when the extension has no writer or the write fails; the document is then
  // unchanged (FileName and Modified keep their values).
  virtual void SaveToFile(const std::string& path);

  bool Modified() const { return m_modified; }
  void SetModified(bool value) { m_modified = value; }
  bool HasFile() const { return m_hasFile; }
  void SetHasFile(bool value) { m_hasFile = value; }
  const std::string& MolName() const { return m_molName; }
  void SetMolName(const std::string& value);
  const std::string& Sequence() const { return m_sequence; }
  // Base-by-base complement, same direction; empty while the sequence is empty.
  const std::string& Complement() const { return m_complement; }
  std::int32_t SeqLength() const { return m_seqLength; }
  const std::string& FileName() const { return m_fileName; }
  void SetFileName(const std::string& value);
  std::int32_t GCCount() const { return m_gcCount; }
  const std::string& Description() const { return m_description; }
  bool ExtendedBases() const { return m_extendedBases; }
  void SetExtendedBases(bool value) { m_extendedBases = value; }
  bool UpperCaseSeq() const { return m_upperCaseSeq; }
  // Re-filters the current sequence in the new case (a TPrimerMolInfo loses its primers).
  void SetUpperCaseSeq(bool value);
  bool Updating() const { return m_updating; }

 protected:
  virtual void DoChange();
  virtual void DoSeqChange();
  void ReportError(const std::string& message);
  // Filters `text` into Sequence/Complement and updates SeqLength and GCCount; no notification.
  void StoreSequence(std::string text);
  std::string TodayShortDate() const;
  TSeqRecord MakeRecord(const std::string& path) const;
  // Runs the writer chosen by the extension; throws TFileError when there is none.
  void WriteSequenceFile(const std::string& path);

  bool m_modified = false;
  bool m_hasFile = false;
  std::string m_molName = "Untitled";
  std::string m_sequence;
  std::string m_complement;
  std::int32_t m_seqLength = 0;
  std::string m_fileName;
  std::int32_t m_gcCount = 0;
  std::string m_description;
  bool m_extendedBases = false;
  bool m_upperCaseSeq = true;
  bool m_updating = false;
};

inline constexpr const char* kMsgFileNotLoaded = "File do not exists or could not be loaded!";
inline constexpr const char* kMsgNotRecognized = "Sequence file was not recognized!";

// True when `text` holds at least one letter of the nucleotide alphabet (either case), i.e. when
// filtering it leaves a sequence.
bool HasAnyBase(std::string_view text);

}  // namespace vardelo
