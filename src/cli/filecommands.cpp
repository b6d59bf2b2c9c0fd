#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/documentinput.h"
#include "cli/output.h"
#include "core/nucleotides.h"
#include "document/fileformats.h"
#include "document/primermolinfo.h"
#include "fileio/fileerror.h"

namespace vardelo::cli {

namespace {

// The program's texts are single-byte (Latin-1); the terminal and JSON want UTF-8.
std::string Utf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

// For the terminal: control characters (NCBI's Ctrl-A separators, escapes) shown as \xNN.
std::string Printable(const std::string& text) {
  std::string out;
  for (const char c : Utf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

struct TComposition {
  double weight = 0;            // g/mol
  std::int64_t extinction = 0;  // L/(mol·cm)
};

// The weight is summed in single precision, which suits primers; a whole chromosome is summed in
// pieces so its total keeps its digits.
TComposition Composition(const std::string& sequence) {
  constexpr std::size_t kPiece = 4096;
  TComposition result;
  for (std::size_t start = 0; start < sequence.size(); start += kPiece) {
    result.weight += MolecularWeight(std::string_view(sequence).substr(start, kPiece));
  }
  result.extinction = ExtinctionCoefficient(sequence);
  return result;
}

nlohmann::ordered_json PrimerJson(bool fixed, std::int32_t pos, std::int32_t length,
                                  const std::string& text) {
  return {{"fixed", fixed}, {"position", pos}, {"length", length}, {"text", Utf8(text)}};
}

std::string PrimerLine(bool fixed, std::int32_t pos, std::int32_t length, const std::string& text53) {
  std::string line = fixed ? "fixed" : "not fixed";
  if (text53.empty()) return line + ", not placed, length " + std::to_string(length);
  line += pos == -1 ? ", custom (not on the sequence)" : ", position " + std::to_string(pos);
  return line + ", length " + std::to_string(length) + ", 5'-" + Printable(text53) + "-3'";
}

void RunInfo(const std::string& path, bool json) {
  TPrimerMolInfo doc;
  if (!OpenDocument(path, doc)) return;
  const bool project = IsProjectFile(path);
  const TComposition composition = Composition(doc.Sequence());
  const double gcPercent = 100.0 * doc.GCCount() / doc.SeqLength();
  const std::int32_t unresolved = CountUnresolved(doc.Sequence());

  if (json) {
    nlohmann::ordered_json out = {
        {"name", Utf8(doc.MolName())},
        {"file", Utf8(doc.FileName())},
        {"project", project},
        {"length", doc.SeqLength()},
        {"gc_count", doc.GCCount()},
        {"gc_percent", gcPercent},
        {"unresolved", unresolved},
        {"molecular_weight", composition.weight},
        {"extinction_coefficient", composition.extinction},
    };
    if (project) {
      out["upper_primer"] =
          PrimerJson(doc.UpperFixed(), doc.UpperPos(), doc.UpperLength(), doc.UpperPrimer());
      // Stored as it reads on the complementary strand (3'->5'); text_5to3 is what is ordered.
      out["lower_primer"] =
          PrimerJson(doc.LowerFixed(), doc.LowerPos(), doc.LowerLength(), doc.LowerPrimer());
      out["lower_primer"]["text_5to3"] = Utf8(doc.LowerPrimer53());
    }
    std::cout << out.dump(2) << '\n';
    return;
  }
  std::cout << "Name:                   " << Printable(doc.MolName()) << '\n'
            << "File:                   " << Printable(doc.FileName()) << '\n'
            << "Length:                 " << doc.SeqLength() << " bp\n"
            << "G+C:                    " << doc.GCCount() << " (" << Fixed2(gcPercent) << " %)\n"
            << "Unresolved bases:       " << unresolved << '\n'
            << "Molecular weight:       " << Fixed2(composition.weight) << " g/mol\n"
            << "Extinction coefficient: " << composition.extinction << " L/(mol·cm)\n";
  if (project) {
    // A lower primer is shown by its 5' end, as everywhere in the program.
    const std::int32_t lowerPos = doc.LowerPos() == -1 ? -1 : doc.LowerPos() + doc.LowerLength() - 1;
    std::cout << "Upper primer:           "
              << PrimerLine(doc.UpperFixed(), doc.UpperPos(), doc.UpperLength(), doc.UpperPrimer()) << '\n'
              << "Lower primer:           "
              << PrimerLine(doc.LowerFixed(), lowerPos, doc.LowerLength(), doc.LowerPrimer53()) << '\n';
  }
}

void RunConvert(const std::string& input, const std::string& output) {
  TPrimerMolInfo doc;
  if (!OpenDocument(input, doc)) return;
  try {
    doc.SaveToFile(output);
  } catch (const TFileError& error) {
    Fail(error.Path(), error.Reason());
    return;
  }
  std::cout << "Wrote " << Printable(output) << " (" << doc.SeqLength() << " bp)\n";
}

}  // namespace

void AddFileCommands(CLI::App& app) {
  auto path = std::make_shared<std::string>();
  auto json = std::make_shared<bool>(false);
  CLI::App* info = app.add_subcommand("info",
                                      "Name, length and composition of a sequence or project file "
                                      "(format chosen by extension; FILE.gz is read compressed)");
  info->add_option("FILE", *path,
                   "Sequence file (FASTA, GenBank, EMBL, PIR, GCG, text; may end in .gz) "
                   "or project file (.vdp)")
      ->required();
  info->add_flag("--json", *json, "Machine-readable output");
  info->callback([=] { RunInfo(*path, *json); });

  auto files = std::make_shared<std::pair<std::string, std::string>>();
  CLI::App* convert = app.add_subcommand("convert",
                                         "Read a sequence or project file and write it in the "
                                         "format of OUT's extension (FASTA: .fa, .fasta, .fna, .ffn, "
                                         ".fst, .fs; .pir; GCG: .seq; plain: .txt or none; project: .vdp)");
  convert->add_option("IN", files->first, "File to read (format chosen by extension; may end in .gz)")
      ->required();
  convert->add_option("OUT", files->second, "File to write (format chosen by extension)")->required();
  convert->callback([=] { RunConvert(files->first, files->second); });
}

}  // namespace vardelo::cli
