#include "document/fileformats.h"

#include <array>

#include "document/molinfo.h"
#include "document/seqio.h"
#include "fileio/gzip.h"

namespace vardelo {

namespace {

using TShortDate = std::function<std::string()>;

void WriteFastaFile(const std::string& path, const TSeqRecord& record, const TShortDate&) {
  WriteFasta(path, record);
}
void WritePirFile(const std::string& path, const TSeqRecord& record, const TShortDate&) {
  WritePir(path, record);
}
void WritePlainFile(const std::string& path, const TSeqRecord& record, const TShortDate&) {
  WritePlain(path, record);
}
void WriteGcgFile(const std::string& path, const TSeqRecord& record, const TShortDate& shortDate) {
  WriteGcg(path, record, shortDate());
}

// The named rows come first, in the order of the dialogs. ".gcg" files are read as EMBL text; the
// GCG reader and writer belong to ".seq".
constexpr std::array kFormats{
    TFileFormat{".vdp", "Vardelo project", nullptr, nullptr, true},
    TFileFormat{".txt", "Text files", ReadFasta, WritePlainFile},
    TFileFormat{".fst", "Fasta 'Pearson'", ReadFasta, WriteFastaFile},
    TFileFormat{".pir", "PIR", ReadPir, WritePirFile},
    TFileFormat{".emb", "EMBL", ReadEmbl, nullptr},
    TFileFormat{".gcg", "GCG", ReadEmbl, nullptr},
    TFileFormat{".gb", "GeneBank", ReadGenBank, nullptr},
    TFileFormat{".fsa", "", ReadFasta, nullptr},
    TFileFormat{".fas", "", ReadFasta, nullptr},
    TFileFormat{".fs", "", ReadFasta, WriteFastaFile},
    TFileFormat{".seq", "", ReadGcg, WriteGcgFile},
    TFileFormat{".nbr", "", ReadPir, nullptr},
    // The names sequence files carry today; rows sharing a filter name share one dialog entry.
    TFileFormat{".fa", "FASTA", ReadFasta, WriteFastaFile},
    TFileFormat{".fasta", "FASTA", ReadFasta, WriteFastaFile},
    TFileFormat{".fna", "FASTA", ReadFasta, WriteFastaFile},
    TFileFormat{".ffn", "FASTA", ReadFasta, WriteFastaFile},
    TFileFormat{".gbk", "GenBank", ReadGenBank, nullptr},
    TFileFormat{".gbff", "GenBank", ReadGenBank, nullptr},
    TFileFormat{".genbank", "GenBank", ReadGenBank, nullptr},
    TFileFormat{".embl", "EMBL flat file", ReadEmbl, nullptr},
    // A name without an extension is read as Fasta and written as plain text.
    TFileFormat{"", "", ReadFasta, WritePlainFile},
};

}  // namespace

std::span<const TFileFormat> FileFormats() { return kFormats; }

const TFileFormat* FindFileFormat(std::string_view extension) {
  for (const TFileFormat& format : kFormats) {
    if (format.extension == extension) return &format;
  }
  return nullptr;
}

const TFileFormat* FindFileFormatOf(std::string_view path) {
  if (!HasGzipName(path)) return FindFileFormat(FileExtension(path));
  const TFileFormat* inner =
      FindFileFormat(FileExtension(path.substr(0, path.size() - kGzipExtension.size())));
  return inner != nullptr && inner->read != nullptr ? inner : nullptr;
}

bool IsProjectFile(std::string_view path) {
  const TFileFormat* format = FindFileFormat(FileExtension(path));
  return format != nullptr && format->project;
}

}  // namespace vardelo
