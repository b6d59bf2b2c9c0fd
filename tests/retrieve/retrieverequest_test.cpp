#include "retrieve/retrieverequest.h"

#include <gtest/gtest.h>

#include <string>

#include "../settings/testdir.h"
#include "fileio/fileio.h"
#include "retrieve/accessionhistory.h"
#include "settings/inifile.h"

namespace vardelo::retrieve {
namespace {

TServiceProfile Profile(TService service) {
  return {service, "http://h/efetch.fcgi", "http://h/api/", "gb.host", "embl.host"};
}

TEST(RetrieveRequest, AddressPerServiceDatabaseAndFormat) {
  struct TCase {
    TService Service;
    TDatabase Database;
    int Entry;
    std::string Url;
  } const cases[] = {
      {TService::Classic, TDatabase::GenBank, 1,
       "http://gb.host/entrez/query.fcgi?cmd=Search&db=nucleotide&term=X12345&doptcmdl=GenBank"},
      {TService::Classic, TDatabase::GenBank, 0,
       "http://gb.host/entrez/query.fcgi?cmd=Search&db=nucleotide&term=X12345&doptcmdl=FASTA"},
      {TService::Classic, TDatabase::EMBL, 1,
       "http://embl.host/cgi-bin/emblfetch?&db=embl&style=raw&id=X12345&format=EMBL"},
      {TService::Current, TDatabase::GenBank, 0,
       "http://h/efetch.fcgi?db=nuccore&id=X12345&rettype=fasta&retmode=text"},
      {TService::Current, TDatabase::GenBank, 1,
       "http://h/efetch.fcgi?db=nuccore&id=X12345&rettype=gb&retmode=text"},
      {TService::Current, TDatabase::EMBL, 0, "http://h/api/fasta/X12345"},
      {TService::Current, TDatabase::EMBL, 1, "http://h/api/embl/X12345"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(RequestUrl(Profile(c.Service), c.Database, FormatKindOf(c.Database, c.Entry), "X12345"), c.Url);
}

// The accession is a value: nothing it holds can add a query key or leave the path segment.
TEST(RetrieveRequest, AccessionIsPercentEncoded) {
  EXPECT_EQ(PercentEncode("x&db=y"), "x%26db%3Dy");
  EXPECT_EQ(PercentEncode("a/b x?#%"), "a%2Fb%20x%3F%23%25");
  EXPECT_EQ(PercentEncode("NM_000546.6-a~"), "NM_000546.6-a~");
  EXPECT_EQ(RequestUrl(Profile(TService::Current), TDatabase::EMBL, TFormatKind::Fasta, "../x"),
            "http://h/api/fasta/..%2Fx");
  EXPECT_EQ(RequestUrl(Profile(TService::Classic), TDatabase::GenBank, TFormatKind::Fasta, "x&db=y"),
            "http://gb.host/entrez/query.fcgi?cmd=Search&db=nucleotide&term=x%26db%3Dy&doptcmdl=FASTA");
}

TEST(RetrieveRequest, StoredFileNameAndHostileAccessions) {
  EXPECT_EQ(StoredFileName("X12345", TFormatKind::GenBank), "X12345.gb");
  EXPECT_EQ(StoredFileName("X12345", TFormatKind::Fasta), "X12345.fst");
  EXPECT_EQ(StoredFileName("AJ131523.1", TFormatKind::EMBL), "AJ131523.1.gcg");
  EXPECT_EQ(StoredFileName("NZ_CP0-1", TFormatKind::Fasta), "NZ_CP0-1.fst");
  for (const std::string& bad :
       {std::string("../x"), std::string("a/b"), std::string("x&db=y"), std::string("x y"), std::string(),
        std::string(".hidden"), std::string("a\\b"), std::string("caf\xe9"), std::string(10000, 'A')}) {
    EXPECT_FALSE(StoredFileName(bad, TFormatKind::Fasta)) << bad.substr(0, 20);
    EXPECT_FALSE(AccessionProblem(bad).empty());
  }
  EXPECT_TRUE(IsSafeAccession(std::string(kMaxAccessionLength, 'A')));
}

TEST(RetrieveRequest, FormatEntries) {
  EXPECT_EQ(FormatKindOf(TDatabase::EMBL, 0), TFormatKind::Fasta);
  EXPECT_EQ(FormatKindOf(TDatabase::GenBank, 1), TFormatKind::GenBank);
  EXPECT_EQ(FormatKindOf(TDatabase::EMBL, 1), TFormatKind::EMBL);
  EXPECT_EQ(FormatText(TFormatKind::EMBL), "EMBL");
  EXPECT_EQ(StoredExtension(TFormatKind::EMBL), ".gcg");
}

class RetrieveSettingsTest : public test::TTempDirTest {};

TEST_F(RetrieveSettingsTest, ProfileFromConfig) {
  IniFile config(PathOf("Config.ini"));
  const TServiceProfile defaults = ReadServiceProfile(config);
  EXPECT_EQ(defaults.Service, TService::Current);
  EXPECT_EQ(defaults.GenBankURL, "https://eutils.ncbi.nlm.nih.gov/entrez/eutils/efetch.fcgi");
  EXPECT_EQ(defaults.EMBLURL, "https://www.ebi.ac.uk/ena/browser/api");
  config.WriteString("Retrieve", "Service", "Classic");
  config.WriteString("Retrieve", "GenBankHost", "127.0.0.1:8");
  const TServiceProfile classic = ReadServiceProfile(config);
  EXPECT_EQ(classic.Service, TService::Classic);
  EXPECT_EQ(classic.GenBankHost, "127.0.0.1:8");
  config.WriteString("Retrieve", "Service", "other");
  EXPECT_EQ(ReadServiceProfile(config).Service, TService::Current);
}

class AccessionHistoryTest : public test::TTempDirTest {};

TEST_F(AccessionHistoryTest, AddAndRemoveIgnoreLetterCase) {
  TAccessionHistory history({"X12345", "AB000001"});
  history.Add("x12345");
  history.Add("M10051");
  EXPECT_EQ(history.Entries(), (std::vector<std::string>{"X12345", "AB000001", "M10051"}));
  history.Remove("ab000001");
  history.Remove("NOTHERE");
  EXPECT_EQ(history.Entries(), (std::vector<std::string>{"X12345", "M10051"}));
}

TEST_F(AccessionHistoryTest, FileRoundTrip) {
  const std::string path = PathOf("history.dat");
  TAccessionHistory({"X12345", "M10051"}).Save(path);
  EXPECT_EQ(ReadFileBytes(path), "X12345\r\nM10051\r\n");
  EXPECT_EQ(TAccessionHistory::Load(path).Entries(), (std::vector<std::string>{"X12345", "M10051"}));
  WriteFileAtomically(path, "A1\nB2");
  EXPECT_EQ(TAccessionHistory::Load(path).Entries(), (std::vector<std::string>{"A1", "B2"}));
  EXPECT_THROW(TAccessionHistory::Load(PathOf("missing.dat")), TFileError);
}

}  // namespace
}  // namespace vardelo::retrieve
