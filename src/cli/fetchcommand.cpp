#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/configfile.h"
#include "fileio/fileio.h"
#include "retrieve/retriever.h"
#include "settings/inifile.h"

namespace vardelo::cli {

namespace {

struct TFetchOptions {
  std::string Accession;
  std::string Database = "genbank";
  std::string Format = "fasta";
  std::string Output;
  bool Stdout = false;
  std::optional<long> Timeout;
};

void Fail(int code, const std::string& message) {
  std::cerr << "vardelo-cli: " << message << '\n';
  SetExitCode(code);
}

// The format entry the window would have selected; nothing when the service has no such format.
std::optional<int> FormatEntry(const std::string& format, retrieve::TDatabase database) {
  if (format == "fasta") return 0;
  if (format == "genbank" && database == retrieve::TDatabase::GenBank) return 1;
  if (format == "embl" && database == retrieve::TDatabase::EMBL) return 1;
  return std::nullopt;
}

void RunFetch(const TFetchOptions& o) {
  using namespace retrieve;
  const TDatabase database = o.Database == "embl" ? TDatabase::EMBL : TDatabase::GenBank;
  const std::optional<int> entry = FormatEntry(o.Format, database);
  if (!entry) return Fail(2, "--format " + o.Format + " is not offered by --db " + o.Database);
  TRetrieveRequest request{database, FormatKindOf(database, *entry), TrimAccession(o.Accession)};
  if (const std::string problem = AccessionProblem(request.Accession); !problem.empty())
    return Fail(2, problem);

  const IniFile config(FindConfig());
  THttpLimits limits = ReadHttpLimits(config);
  if (o.Timeout) limits.TimeLimitSeconds = *o.Timeout;
  const std::atomic<bool> never{false};
  const TRetrieveResult result = Retrieve(ReadServiceProfile(config), request, limits, {}, never);
  if (result.Outcome == TRetrieveResult::TOutcome::NotFound)
    return Fail(1, "No [" + request.Accession + "] sequence was found!");
  if (result.Outcome != TRetrieveResult::TOutcome::Found)
    return Fail(1, request.Accession + ": " + result.Error);

  if (o.Stdout) {
    std::cout << result.Text << std::flush;
    return;
  }
  const std::string path = o.Output.empty() ? *StoredFileName(request.Accession, request.Format) : o.Output;
  try {
    WriteFileAtomically(path, result.Text);
  } catch (const TFileError& e) {
    Fail(1, e.what());
  }
}

}  // namespace

void AddFetchCommand(CLI::App& app) {
  auto o = std::make_shared<TFetchOptions>();
  CLI::App* fetch = app.add_subcommand(
      "fetch",
      "Fetch a sequence record by accession number with the services of Config.ini's Retrieve section; "
      "writes ACCESSION.fst, .gb or .gcg");
  fetch->add_option("ACCESSION", o->Accession, "Accession number (letters, digits, _ . -)")->required();
  fetch->add_option("--db", o->Database, "Database")->check(CLI::IsMember({"genbank", "embl"}));
  fetch->add_option("--format", o->Format, "Record format (genbank for --db genbank, embl for --db embl)")
      ->check(CLI::IsMember({"fasta", "genbank", "embl"}));
  CLI::Option* output = fetch->add_option("-o,--output", o->Output, "Write the record to FILE");
  fetch->add_flag("--stdout", o->Stdout, "Write the record to standard output")->excludes(output);
  fetch->add_option("--timeout", o->Timeout, "Give up after SECONDS (default: Config.ini's TimeLimit)")
      ->check(CLI::Range(1L, 86400L));
  fetch->callback([o] { RunFetch(*o); });
}

}  // namespace vardelo::cli
