#include "retrieve/retrieverequest.h"

#include <cctype>

#include "settings/inifile.h"
#include "settings/settingskeys.h"

namespace vardelo::retrieve {

namespace {

bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string WithoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

TServiceProfile ReadServiceProfile(const IniFile& config) {
  TServiceProfile profile;
  profile.Service =
      SameText(settings::Read(config, settings::kRetrieveService), settings::kRetrieveServiceClassic)
          ? TService::Classic
          : TService::Current;
  profile.GenBankURL = settings::Read(config, settings::kRetrieveGenBankURL);
  profile.EMBLURL = settings::Read(config, settings::kRetrieveEMBLURL);
  profile.GenBankHost = settings::Read(config, settings::kRetrieveGenBankHost);
  profile.EMBLHost = settings::Read(config, settings::kRetrieveEMBLHost);
  return profile;
}

TFormatKind FormatKindOf(TDatabase database, int formatEntry) {
  if (formatEntry == 0) return TFormatKind::Fasta;
  return database == TDatabase::GenBank ? TFormatKind::GenBank : TFormatKind::EMBL;
}

std::string_view FormatText(TFormatKind kind) {
  switch (kind) {
    case TFormatKind::GenBank:
      return "GenBank";
    case TFormatKind::EMBL:
      return "EMBL";
    case TFormatKind::Fasta:
      break;
  }
  return "FASTA";
}

std::string_view StoredExtension(TFormatKind kind) {
  switch (kind) {
    case TFormatKind::GenBank:
      return ".gb";
    // The sequence reader opens ".gcg" with the EMBL reader.
    case TFormatKind::EMBL:
      return ".gcg";
    case TFormatKind::Fasta:
      break;
  }
  return ".fst";
}

std::string AccessionProblem(std::string_view accession) {
  if (accession.empty()) return "No accession number was given.";
  if (accession.size() > kMaxAccessionLength)
    return "The accession number is longer than " + std::to_string(kMaxAccessionLength) + " characters.";
  if (accession.front() == '.') return "An accession number cannot start with a dot.";
  for (const char c : accession) {
    const auto u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || c == '_' || c == '.' || c == '-'))
      return "An accession number holds only letters, digits, \"_\", \".\" and \"-\".";
  }
  return {};
}

bool IsSafeAccession(std::string_view accession) { return AccessionProblem(accession).empty(); }

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (IsUnreserved(u)) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

std::string RequestUrl(const TServiceProfile& profile, TDatabase database, TFormatKind kind,
                       std::string_view accession) {
  const std::string id = PercentEncode(accession);
  if (profile.Service == TService::Classic) {
    const std::string format(FormatText(kind));
    if (database == TDatabase::GenBank)
      return "http://" + profile.GenBankHost + "/entrez/query.fcgi?cmd=Search&db=nucleotide&term=" + id +
             "&doptcmdl=" + format;
    return "http://" + profile.EMBLHost + "/cgi-bin/emblfetch?&db=embl&style=raw&id=" + id +
           "&format=" + format;
  }
  if (database == TDatabase::GenBank)
    return profile.GenBankURL + "?db=nuccore&id=" + id +
           "&rettype=" + (kind == TFormatKind::Fasta ? "fasta" : "gb") + "&retmode=text";
  return WithoutTrailingSlash(profile.EMBLURL) + (kind == TFormatKind::Fasta ? "/fasta/" : "/embl/") + id;
}

std::optional<std::string> StoredFileName(std::string_view accession, TFormatKind kind) {
  if (!IsSafeAccession(accession)) return std::nullopt;
  return std::string(accession) + std::string(StoredExtension(kind));
}

}  // namespace vardelo::retrieve
