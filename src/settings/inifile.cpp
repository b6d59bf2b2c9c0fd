/*
 * Implements IniFile on an in-memory model, TContent, that keeps every raw line in blocks, one per
 * section plus one for lines before any header. Keys are indexed in lower case, so comments, blank
 * lines and untouched entries are written back as read. Reads go through Inspect, which uses the
 * held content during an update or parses the file afresh. Writes go through Modify, which either
 * marks the held content changed or parses, changes and atomically rewrites the file. BeginUpdate,
 * EndUpdate and CancelUpdate share one depth counter and one THeld, created by the outermost begin
 * and released by the outermost end or cancel.
 */
#include "settings/inifile.h"

#include <stdexcept>
#include <unordered_map>

#include "fileio/fileio.h"
#include "settings/colornames.h"
#include "settings/profilevalues.h"

namespace vardelo {

namespace {

// Applied only in ReadString; ReadSectionValues returns values at full length.
constexpr std::size_t kMaxStringLength = 2047;

// Only spaces and tabs count as blanks here.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

// A section header gives its name; an entry gives key and value; anything else is kept as text only.
struct TLineParts {
  bool IsHeader = false;
  bool IsEntry = false;
  std::string_view Name;
  std::string_view Value;
};

// A trimmed line starting with ";" is a comment, and one starting with "[" is a header. A header's
// name runs to the first "]", or to the end if there is none, so "[ Main ] x" names "Main". An
// entry needs an "=" and a non-empty key; the value starts after the first "=", so "a=b=c" gives
// key "a" and value "b=c".
TLineParts Classify(std::string_view line) {
  TLineParts parts;
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return parts;
  if (t.front() == '[') {
    const auto close = t.find(']');
    parts.IsHeader = true;
    // close - 1 because the name starts after the "[" at position 0.
    parts.Name = Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return parts;
  }
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return parts;
  parts.Name = Trim(t.substr(0, eq));
  parts.Value = Trim(t.substr(eq + 1));
  parts.IsEntry = !parts.Name.empty();
  return parts;
}

// Rejects names that Classify would read back as something else or not at all; returns the trimmed
// name.
std::string CheckedName(std::string_view name, bool isKey) {
  const std::string_view t = Trim(name);
  const bool bad = t.empty() || t.front() == '[' || t.front() == ';' ||
                   t.find_first_of("\r\n") != std::string_view::npos ||
                   (isKey ? t.find('=') != std::string_view::npos : t.find(']') != std::string_view::npos);
  if (bad) throw std::invalid_argument("Invalid INI " + std::string(isKey ? "key" : "section") + " name");
  return std::string(t);
}

std::string CleanValue(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

}  // namespace

// The file as sections of raw lines, indexed so that bulk writes stay linear.
class IniFile::TContent {
 public:
  struct TBlock {
    std::string Header;              // the raw header line; empty for the lines before any section
    std::string Name;                // lower case
    std::vector<std::string> Lines;  // raw lines after the header
    std::unordered_map<std::string, std::size_t> Keys;  // lower-case key -> first line holding it
    std::size_t EntryEnd = 0;                           // one past the last entry line
  };

  // Block 0 has no header and is never put in m_sections, so entries before the first header
  // cannot be read or written by key.
  TContent() { m_blocks.emplace_back(); }  // the lines before any section

  static TContent Parse(std::string_view bytes) {
    TContent content;
    // A UTF-8 byte order mark is dropped; Serialize does not write it back.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // Lines end at CR LF, LF or a lone CR, as in the sequence files; a file written on an old Mac
    // would otherwise be one long line with every key lost.
    while (!bytes.empty()) {
      const auto end = bytes.find_first_of("\r\n");
      const std::string_view line = bytes.substr(0, end);
      std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
      // CR followed by LF counts as one line end. A final line end adds no empty line, since the
      // loop stops once the bytes run out.
      if (end != std::string_view::npos && bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
      bytes.remove_prefix(next);
      content.AddLine(std::string(line));
    }
    // AddLine only splits lines into blocks; the key indexes are built here, once all lines are
    // in.
    content.Reindex();
    return content;
  }

  // Every line is written with CR LF, so a file read with LF ends is rewritten with CR LF.
  std::string Serialize() const {
    std::string out;
    for (const TBlock& block : m_blocks) {
      if (!block.Header.empty()) out.append(block.Header).append("\r\n");
      for (const std::string& line : block.Lines) out.append(line).append("\r\n");
    }
    return out;
  }

  const TBlock* Find(std::string_view section) const {
    const auto it = m_sections.find(Lower(Trim(section)));
    return it == m_sections.end() ? nullptr : &m_blocks[it->second];
  }

  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const {
    const TBlock* block = Find(section);
    if (block == nullptr) return std::nullopt;
    const auto it = block->Keys.find(Lower(Trim(key)));
    if (it == block->Keys.end()) return std::nullopt;
    // The value is re-taken from the stored line and comes back trimmed.
    return Classify(block->Lines[it->second]).Value;
  }

  std::vector<std::string> SectionNames() const {
    std::vector<std::string> names;
    for (const TBlock& block : m_blocks) {
      // Lists every header block, so a duplicated section appears more than once, spelled as in
      // the file.
      if (!block.Header.empty()) names.emplace_back(Classify(block.Header).Name);
    }
    return names;
  }

  // Expects names already trimmed and checked by CheckedName. A new section goes at the end of the
  // file, after a blank line unless the file is empty or already ends in one.
  void Write(const std::string& section, const std::string& key, const std::string& value) {
    std::size_t index = 0;
    if (const auto found = m_sections.find(Lower(section)); found != m_sections.end()) {
      index = found->second;
    } else {
      TBlock& last = m_blocks.back();
      const bool hasText = !last.Header.empty() || !last.Lines.empty();
      if (hasText && (last.Lines.empty() || !Trim(last.Lines.back()).empty())) last.Lines.emplace_back();
      index = m_blocks.size();
      m_blocks.emplace_back();
      m_blocks.back().Header = "[" + section + "]";
      m_blocks.back().Name = Lower(section);
      m_sections.emplace(Lower(section), index);
    }
    TBlock& block = m_blocks[index];
    const std::string lowerKey = Lower(key);
    if (const auto it = block.Keys.find(lowerKey); it != block.Keys.end()) {
      std::string& line = block.Lines[it->second];
      line = std::string(Classify(line).Name) + "=" + value;  // keeps the file's spelling of the key
      return;
    }
    // After the section's last entry, so comments and blank lines before the next section stay there.
    block.Lines.insert(block.Lines.begin() + static_cast<std::ptrdiff_t>(block.EntryEnd), key + "=" + value);
    block.Keys.emplace(lowerKey, block.EntryEnd);
    ++block.EntryEnd;
  }

  // Removes every block of that name, duplicates included, then reindexes because block positions
  // moved. Returns false when none matched.
  bool Erase(std::string_view section) {
    const std::string name = Lower(Trim(section));
    const auto before = m_blocks.size();
    std::erase_if(m_blocks, [&](const TBlock& b) { return !b.Header.empty() && b.Name == name; });
    if (m_blocks.size() == before) return false;
    Reindex();
    return true;
  }

 private:
  // A header opens a new block; every other line joins the latest block.
  void AddLine(std::string line) {
    const TLineParts parts = Classify(line);
    if (parts.IsHeader) {
      m_blocks.emplace_back();
      m_blocks.back().Name = Lower(parts.Name);
      m_blocks.back().Header = std::move(line);
    } else {
      m_blocks.back().Lines.push_back(std::move(line));
    }
  }

  // Later duplicates of a section or key are shadowed by the first, as on reading.
  void Reindex() {
    m_sections.clear();
    for (std::size_t b = 0; b < m_blocks.size(); ++b) {
      TBlock& block = m_blocks[b];
      if (block.Header.empty()) continue;
      m_sections.emplace(block.Name, b);
      block.Keys.clear();
      block.EntryEnd = 0;
      for (std::size_t i = 0; i < block.Lines.size(); ++i) {
        const TLineParts parts = Classify(block.Lines[i]);
        if (!parts.IsEntry) continue;
        block.Keys.emplace(Lower(parts.Name), i);
        block.EntryEnd = i + 1;
      }
    }
  }

  std::vector<TBlock> m_blocks;
  std::unordered_map<std::string, std::size_t> m_sections;
};

struct IniFile::THeld {
  TContent Content;
  // Set by BeginUpdate instead of throwing, so reads during the update see an empty file.
  std::string LoadError;  // why an existing file could not be read; a write then must not replace it
  bool Changed = false;
};

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}
IniFile::~IniFile() = default;
// m_held and the depth are not copied; the copy starts outside any update.
IniFile::IniFile(const IniFile& other) : m_path(other.m_path) {}
IniFile& IniFile::operator=(const IniFile& other) {
  if (this != &other) {
    m_path = other.m_path;
    // Dropping this object's held update discards its changes without writing.
    m_held.reset();
    m_updateDepth = 0;
  }
  return *this;
}

template <typename Read>
auto IniFile::Inspect(Read read) const {
  // During an update, reads see changes not yet written.
  if (m_held) return read(m_held->Content);
  TContent content;
  // A missing file or a TFileError from reading both give empty content, so every reader returns
  // its default.
  if (RegularFileExists(m_path)) {
    try {
      content = TContent::Parse(ReadFileBytes(m_path));
    } catch (const TFileError&) {
      // An unreadable file reads as an empty one: every reader gets its default.
    }
  }
  return read(content);
}

template <typename Change>
void IniFile::Modify(Change change) {
  if (m_held) {
    change(m_held->Content);
    m_held->Changed = true;
    return;
  }
  // An existing file that cannot be read is never replaced: ReadFileBytes throws for it.
  TContent content = RegularFileExists(m_path) ? TContent::Parse(ReadFileBytes(m_path)) : TContent{};
  change(content);
  WriteFileAtomically(m_path, content.Serialize());
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  return Inspect([&](const TContent& content) {
    const auto value = content.Value(section, key);
    // A missing key gives def; a key present with an empty value gives "", not def.
    return value ? std::string(value->substr(0, kMaxStringLength)) : std::string(def);
  });
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const {
  // A missing key reads as "", which fails to parse, so a missing and a non-numeric value both
  // give def.
  return ParseProfileInteger(ReadString(section, key, "")).value_or(def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  // Any nonzero integer is true; a value that is not an integer gives def.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double def,
                          char decimalSeparator) const {
  return ParseProfileFloat(ReadString(section, key, ""), decimalSeparator).value_or(def);
}

std::uint32_t IniFile::ReadColor(std::string_view section, std::string_view key, std::uint32_t def) const {
  return StringToColor(ReadString(section, key, "")).value_or(def);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // Names are checked before any file access, so a bad name throws without reading or writing.
  const std::string s = CheckedName(section, false);
  const std::string k = CheckedName(key, true);
  const std::string v = CleanValue(value);
  Modify([&](TContent& content) { content.Write(s, k, v); });
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value,
                         char decimalSeparator) {
  WriteString(section, key, FormatProfileFloat(value, decimalSeparator));
}

void IniFile::WriteColor(std::string_view section, std::string_view key, std::uint32_t value) {
  WriteString(section, key, ColorToString(value));
}

bool IniFile::SectionExists(std::string_view section) const {
  return Inspect([&](const TContent& content) { return content.Find(section) != nullptr; });
}

void IniFile::EraseSection(std::string_view section) {
  // Outside an update, an erase reads the file twice: once here and once in Modify.
  if (!SectionExists(section)) return;  // nothing to write
  Modify([&](TContent& content) { content.Erase(section); });
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  return Inspect([&](const TContent& content) {
    std::vector<std::string> keys;
    if (const auto* block = content.Find(section)) {
      // Duplicate keys are all listed, though reads return only the first.
      for (std::size_t i = 0; i < block->EntryEnd; ++i) {
        const TLineParts parts = Classify(block->Lines[i]);
        if (parts.IsEntry) keys.emplace_back(parts.Name);
      }
    }
    return keys;
  });
}

std::vector<std::string> IniFile::ReadSectionValues(std::string_view section) const {
  return Inspect([&](const TContent& content) {
    std::vector<std::string> lines;
    if (const auto* block = content.Find(section)) {
      for (std::size_t i = 0; i < block->EntryEnd; ++i) {
        const TLineParts parts = Classify(block->Lines[i]);
        // Names and values come back trimmed and rejoined as "name=value".
        if (parts.IsEntry) lines.push_back(std::string(parts.Name) + "=" + std::string(parts.Value));
      }
    }
    return lines;
  });
}

std::vector<std::string> IniFile::ReadSections() const {
  return Inspect([](const TContent& content) { return content.SectionNames(); });
}

void IniFile::BeginUpdate() {
  // Only the outermost level loads the file.
  if (m_updateDepth++ > 0) return;
  auto held = std::make_unique<THeld>();
  if (RegularFileExists(m_path)) {
    try {
      held->Content = TContent::Parse(ReadFileBytes(m_path));
    } catch (const TFileError& e) {
      held->LoadError = e.Reason();
    }
  }
  m_held = std::move(held);
}

// An EndUpdate with no update open does nothing.
void IniFile::EndUpdate() {
  if (m_updateDepth == 0) return;
  if (--m_updateDepth > 0) return;
  // Moving m_held out first leaves no held state even if the throw or write below fails; the
  // changes are then lost.
  const std::unique_ptr<THeld> held = std::move(m_held);
  if (!held->Changed) return;
  // A changed update over a file that could not be read throws and leaves the file as it was.
  if (!held->LoadError.empty()) throw TFileError(m_path, held->LoadError);
  WriteFileAtomically(m_path, held->Content.Serialize());
}

void IniFile::CancelUpdate() {
  if (m_updateDepth == 0) return;
  // An inner cancel only lowers the depth; changes made at that level stay held for the outer
  // EndUpdate to write.
  if (--m_updateDepth == 0) m_held.reset();
}

}  // namespace vardelo
