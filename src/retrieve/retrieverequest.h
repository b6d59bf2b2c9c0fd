#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vardelo {

class IniFile;

namespace retrieve {

enum class TDatabase { GenBank, EMBL };

// Which record format a request asked for; decides the stored file's extension.
enum class TFormatKind { Fasta = 0, GenBank = 1, EMBL = 2 };

// "current": today's services at GenBankURL and EMBLURL. "classic": the query and fetch paths of the
// older services at GenBankHost and EMBLHost.
enum class TService { Current, Classic };

struct TServiceProfile {
  TService Service = TService::Current;
  std::string GenBankURL;
  std::string EMBLURL;
  std::string GenBankHost;
  std::string EMBLHost;
};

// The Retrieve section of Config.ini; an unknown Service value means "current".
TServiceProfile ReadServiceProfile(const IniFile& config);

// Format entry 0 is FASTA; entry 1 is the service's own format.
TFormatKind FormatKindOf(TDatabase database, int formatEntry);
// The format entry's text: "FASTA", "GenBank" or "EMBL".
std::string_view FormatText(TFormatKind kind);
// ".fst", ".gb" or ".gcg".
std::string_view StoredExtension(TFormatKind kind);

// Accessions may become file names: letters, digits, "_", "." and "-", no leading dot, at most
// kMaxAccessionLength characters.
inline constexpr std::size_t kMaxAccessionLength = 64;
bool IsSafeAccession(std::string_view accession);
// Why an accession is refused; empty when it is safe.
std::string AccessionProblem(std::string_view accession);

// `text` with every byte but letters, digits, "-", ".", "_" and "~" written as %XX.
std::string PercentEncode(std::string_view text);

// The request address for one record; the accession always goes in percent-encoded.
std::string RequestUrl(const TServiceProfile& profile, TDatabase database, TFormatKind kind,
                       std::string_view accession);

// "ACCESSION.ext", or nothing when the accession is not safe as a file name.
std::optional<std::string> StoredFileName(std::string_view accession, TFormatKind kind);

}  // namespace retrieve
}  // namespace vardelo
