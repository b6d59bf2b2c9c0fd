/*
 * Tests the results report built from a primer document as a rich document of paragraphs, and how
 * it is written to a file. Prepare sets the document to a named state, BuildResults turns it into
 * paragraphs, and the helpers flatten those paragraphs into text lines or pick out the headings by
 * their underline. The tests check which sections appear, the exact lines and offsets within each
 * block, the per-paragraph styles, the choice of RTF or plain text by extension, the file name
 * printed for arbitrary bytes, and that a failed write throws with the path.
 */
#include <random>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/tmsantalucia.h"
#include "fileio/fileerror.h"
#include "guikit/pathbytes.h"
#include "paneltestsupport.h"
#include "report/filenametext.h"
#include "report/resultsreport.h"
#include "richtext/richdocument.h"
#include "settings/profilevalues.h"

using namespace vardelo;
using namespace vardelo::test;

// Lets TDocState be used as a QTest data column.
Q_DECLARE_METATYPE(vardelo::test::TDocState)

namespace {

// Fixed header fields keep the header line exactly comparable. The separator sets the decimal
// mark, so ',' gives "40,0 %".
TResultsHeader Header(char separator = '.') {
  TResultsHeader header;
  header.Version = "1.1.2";
  header.Date = "24.12.2024";
  header.DecimalSeparator = separator;
  return header;
}

// Gives one string per paragraph, read as Latin-1 so the report's non-ASCII bytes compare byte for
// byte.
QStringList Lines(const TRichDocument& report) {
  QStringList lines;
  for (const TParagraph& paragraph : report.Paragraphs) lines << QString::fromLatin1(paragraph.Text());
  return lines;
}

// A paragraph counts as a heading when its first run is underlined. Paragraphs with no runs are
// skipped.
QStringList Headings(const TRichDocument& report) {
  QStringList headings;
  for (const TParagraph& paragraph : report.Paragraphs) {
    if (!paragraph.Runs.empty() && paragraph.Runs.front().Format.Underline)
      headings << QString::fromLatin1(paragraph.Text());
  }
  return headings;
}

// The line after the one starting with `prefix`.
QString LineStarting(const QStringList& lines, const QString& prefix) {
  // Returns the first line that itself starts with prefix, or an empty string if none does.
  // Callers treat the empty string as absent.
  for (const QString& line : lines) {
    if (line.startsWith(prefix)) return line;
  }
  return {};
}

}  // namespace

class TResultsReportTest : public QObject {
  Q_OBJECT

 private slots:
  void SectionsFollowTheDocument_data() {
    QTest::addColumn<TDocState>("state");
    QTest::addColumn<QStringList>("headings");
    QTest::newRow("no sequence: header only") << TDocState::NoSequence << QStringList{};
    QTest::newRow("sequence only") << TDocState::SequenceOnly << QStringList{"Sequence"};
    QTest::newRow("upper only: no pair, product or pair annealing")
        << TDocState::UpperOnly
        << QStringList{"Sequence", "Upper primer", "Upper primer self annealing:", "Upper primer loops:"};
    QTest::newRow("both with product") << TDocState::BothWithProduct
                                       << QStringList{"Sequence",
                                                      "Upper primer",
                                                      "Lower primer",
                                                      "Primer pair properties",
                                                      "PCR product",
                                                      "Upper primer self annealing:",
                                                      "Upper primer loops:",
                                                      "Lower primer self annealing:",
                                                      "Lower primer loops:",
                                                      "Upper primer - Lower primer annealing:"};
    QTest::newRow("overlapping: five dimer sections, no pair or product")
        << TDocState::Overlapping
        << QStringList{"Sequence",
                       "Upper primer",
                       "Lower primer",
                       "Upper primer self annealing:",
                       "Upper primer loops:",
                       "Lower primer self annealing:",
                       "Lower primer loops:",
                       "Upper primer - Lower primer annealing:"};
  }
  // The first three lines are the header: a blank line, the version and date line, and another
  // blank line. With no sequence, nothing follows them.
  void SectionsFollowTheDocument() {
    QFETCH(TDocState, state);
    QFETCH(QStringList, headings);
    TPrimerMolInfo doc;
    Prepare(doc, state);
    const TRichDocument report = BuildResults(doc, Header());
    QCOMPARE(Headings(report), headings);
    const QStringList lines = Lines(report);
    QCOMPARE(lines.mid(0, 3), (QStringList{"", "Vardelo - 1.1.2        24.12.2024", ""}));
    if (state == TDocState::NoSequence) QCOMPARE(lines.size(), 3);
  }

  // Lines from index 3 on. "ACGTNNACGT" gives 10 bp, 2 unresolved bases for the two N, and GC 4 of
  // 10, which prints as "40,0 %". Only the base name of the path is shown.
  void SequenceBlockLines() {
    TPrimerMolInfo doc;
    doc.SetSequence("ACGTNNACGT");
    doc.SetFileName("/data/seq/sample.fasta");
    const QStringList lines = Lines(BuildResults(doc, Header(',')));
    QCOMPARE(lines.mid(3), (QStringList{"Sequence", "", "Filename     : sample.fasta", "Length       : 10 bp",
                                        "Unresolved   : 2 bp", "GC %         : 40,0 %", ""}));
  }

  // Offsets count from the "Upper primer" heading. The 3'-tail GC follows from the last 7 bases,
  // CGTACGT, which hold 4 G or C, and 4/7 prints as 57.1 %.
  void PrimerBlockLines() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::BothWithProduct);
    const QStringList lines = Lines(BuildResults(doc, Header()));
    const int upper = static_cast<int>(lines.indexOf("Upper primer"));
    QVERIFY(upper > 0);
    QCOMPARE(lines[upper + 1], QString("5'-position  : 11"));
    QCOMPARE(lines[upper + 2], QString("Length       : 20"));
    QCOMPARE(lines[upper + 3], QString::fromLatin1("Sequence     : 5\xB4-ACGTACGTACGTACGTACGT-3\xB4"));
    QCOMPARE(lines[upper + 4], QString::fromLatin1("               3\xB4-TGCATGCATGCATGCATGCA-5\xB4"));
    QCOMPARE(lines[upper + 5], QString());
    QCOMPARE(lines[upper + 6], QString::fromLatin1("Tm (basic)   : 60.0 \xBA"
                                                   "C"));
    QVERIFY(lines[upper + 9].isEmpty());
    // The primer's GC % is not followed by an empty line, unlike the sequence's.
    QCOMPARE(lines[upper + 10], QString("GC %         : 50.0 %"));
    QCOMPARE(lines[upper + 11], QString::fromLatin1("3\xB4-tail GC % : 57.1 %"));
    QVERIFY(lines[upper + 12].startsWith("dG           : ") && lines[upper + 12].endsWith(" kcal/mol"));
    QVERIFY(lines[upper + 13].endsWith(" kCal/mol"));
    QCOMPARE(lines[upper + 14], QString());

    // The lower primer is shown by its 5' end; its 5'->3' text is the complement of the site, reversed.
    const int lower = static_cast<int>(lines.indexOf("Lower primer"));
    // The product position runs from the upper primer's 5' end to the lower one's, so 11 - 420 is
    // 420 - 11 + 1 = 410 bp.
    QCOMPARE(lines[lower + 1], QString("5'-position  : 420"));
    QCOMPARE(lines[lower + 3], QString::fromLatin1("Sequence     : 5\xB4-GGCCAAAATTTTGGGGCCCC-3\xB4"));

    QCOMPARE(LineStarting(lines, "Length difference"), QString("Length difference    : 0"));
    QVERIFY(LineStarting(lines, "Tm (basic) difference: ")
                .endsWith(QString::fromLatin1(" \xB0"
                                              "C")));
    QVERIFY(LineStarting(lines, "Tm (salt) difference : ")
                .endsWith(QString::fromLatin1(" \xBA"
                                              "C")));
    QVERIFY(LineStarting(lines, "Tm (NN) difference   : ")
                .endsWith(QString::fromLatin1(" \xB0"
                                              "C")));
    // Spelt with a space here, unlike the properties window's "GC% difference".
    QVERIFY(LineStarting(lines, "GC % difference      : ").endsWith(" %"));
    QCOMPARE(LineStarting(lines, "Position          : "), QString("Position          : 11 - 420"));
    QCOMPARE(LineStarting(lines, "Length            : "), QString("Length            : 410 bp"));
    QVERIFY(LineStarting(lines, "Tm(annealing)     : ")
                .endsWith(QString::fromLatin1(" \xBA"
                                              "C")));
  }

  // The SantaLucia method adds its Tm with its conditions under the three, and its difference; the
  // other methods' reports stay as they were.
  void SantaLuciaLines() {
    // Without the method switch there is no SantaLucia line. The expected Tm is computed with
    // TmSantaLucia and formatted with ',', so the test does not hard-code a value.
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::BothWithProduct);
    QVERIFY(LineStarting(Lines(BuildResults(doc, Header())), "Tm (SantaLucia)").isEmpty());
    doc.SetAnalysisParams(250, 50, 7, 0.5F, TTmMethod::SantaLucia, TGraphMethod::MeltingTemp);
    doc.SetSaltConditions(2, 0.5, TSaltModel::Owczarzy2008);
    const QStringList lines = Lines(BuildResults(doc, Header(',')));
    const int upper = static_cast<int>(lines.indexOf("Upper primer"));
    const TTmConditions conditions{50, 250, 2, 0.5, TSaltModel::Owczarzy2008};
    const std::string tm = FormatFixed(TmSantaLucia("ACGTACGTACGTACGTACGT", conditions), 1, ',');
    // The Tm line and its conditions line take offsets 9 and 10, which pushes the block's empty
    // line down to offset 11.
    QCOMPARE(lines[upper + 9], QString::fromLatin1(("Tm (SantaLucia): " + tm +
                                                    " \xBA"
                                                    "C")
                                                       .c_str()));
    QCOMPARE(lines[upper + 10],
             QString("               Owczarzy 2008 salt correction, Mg2+ 2 mM, dNTP 0,5 mM"));
    QVERIFY(lines[upper + 11].isEmpty());
    QVERIFY(LineStarting(lines, "Tm (SantaLucia) difference: ")
                .endsWith(QString::fromLatin1(" \xB0"
                                              "C")));
  }

  // A custom primer has no place on the sequence: its position must not read -1 or a made-up base.
  void CustomPrimerPositionReadsFixed() {
    // Custom primers in either role print FIXED as their 5'-position.
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::CustomUpper);
    QVERIFY(Lines(BuildResults(doc, Header())).contains("5'-position  : FIXED"));
    TPrimerMolInfo lowerDoc;
    Prepare(lowerDoc, TDocState::CustomLower);
    const QStringList lines = Lines(BuildResults(lowerDoc, Header()));
    QCOMPARE(lines[lines.indexOf("Lower primer") + 1], QString("5'-position  : FIXED"));
  }

  // The text just before the next heading is not blank, and exactly one empty line separates them.
  // The report ends with one empty line after non-empty text.
  void DimerTextsEndWithOneEmptyLine() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::UpperOnly);
    const QStringList lines = Lines(BuildResults(doc, Header()));
    const int self = static_cast<int>(lines.indexOf("Upper primer self annealing:"));
    const int loops = static_cast<int>(lines.indexOf("Upper primer loops:"));
    QVERIFY(self > 0 && loops > self + 2);
    QVERIFY(!lines[loops - 2].trimmed().isEmpty());
    QVERIFY(lines[loops - 1].isEmpty());
    QVERIFY(lines.last().isEmpty() && !lines[lines.size() - 2].isEmpty());
  }

  // Every paragraph is a single run with the same indent, font and size. The three header
  // paragraphs are bold grey and never underlined, headings are bold black, and the rest are plain
  // black.
  void Styles() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::BothWithProduct);
    const TRichDocument report = BuildResults(doc, Header());
    for (std::size_t i = 0; i < report.Paragraphs.size(); ++i) {
      const TParagraph& paragraph = report.Paragraphs[i];
      QCOMPARE(paragraph.Format.LeftIndent, 20.0);
      QCOMPARE(paragraph.Runs.size(), std::size_t{1});
      const TCharFormat& format = paragraph.Runs.front().Format;
      QCOMPARE(QString::fromStdString(format.FontName), QString("Courier New"));
      QCOMPARE(format.FontSize, 10.0);
      const bool header = i < 3;
      const bool heading = format.Underline;
      QCOMPARE(format.Bold, header || heading);
      QCOMPARE(format.Color, header ? kColorGrey : kColorBlack);
      if (header) QVERIFY(!heading);
    }
  }

  // Only an exact lower-case final ".rtf" selects RTF, so "report.RTF" is plain text and
  // "x.TXT.rtf" is RTF.
  void FileFormatByExactExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rtf");
    QTest::newRow(".rtf") << "report.rtf" << true;
    QTest::newRow(".RTF is plain text") << "report.RTF" << false;
    QTest::newRow(".txt") << "report.txt" << false;
    QTest::newRow("x.TXT.rtf") << "x.TXT.rtf" << true;
  }
  // An older, longer file is already at the path, and the output must begin with the new report.
  // Plain text uses CRLF line ends.
  void FileFormatByExactExtension() {
    QFETCH(QString, name);
    QFETCH(bool, rtf);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::UpperOnly);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old contents that are longer than nothing");
    old.close();
    WriteResults(path.toStdString(), doc, Header());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.startsWith("{\\rtf"), rtf);
    if (!rtf) {
      QVERIFY(bytes.startsWith("\r\nVardelo - 1.1.2        24.12.2024\r\n\r\nSequence\r\n"));
      QVERIFY(
          bytes.contains("Tm (basic)   : 60.0 \xBA"
                         "C\r\n"));
    }
  }

  // A failed write must reach the caller with the path, not pass as a saved report.
  // The reports name the file without Qt; they must print what the window's conversion shows,
  // whatever bytes the file system gave the name.
  void FileNameAsTheWindowConvertsIt() {
    // With a fixed seed, 20000 names of 0 to 6 bytes are drawn from the pool. Each name's report
    // form must equal the window conversion in Latin-1, byte for byte.
    std::mt19937 random(11);
    const char pool[] = {'a',    '.',    '\x80', '\xA9', '\xBF', '\xC0', '\xC3', '\xDF', '\xE0', '\xE2',
                         '\xED', '\xEF', '\xF0', '\xF4', '\xF5', '\xFF', '\x82', '\x9F', '\xA0'};
    for (int round = 0; round < 20000; ++round) {
      std::string name(random() % 7, 'a');
      for (char& c : name) c = pool[random() % sizeof pool];
      const QByteArray expected = PathFromBytes(name).toLatin1();
      QCOMPARE(QByteArray::fromStdString(ReportFileName("/d/" + name)), expected);
    }
  }

  // The folders do not exist, so the write must throw. TFileError carries the exact path and a
  // non-empty reason. If nothing is thrown, the test fails.
  void WriteFailureThrowsWithPath() {
    QTemporaryDir dir;
    const std::string path = dir.filePath("missing/folder/report.rtf").toStdString();
    TPrimerMolInfo doc;
    try {
      WriteResults(path, doc, Header());
      QFAIL("no error");
    } catch (const TFileError& error) {
      QCOMPARE(error.Path(), path);
      QVERIFY(!error.Reason().empty());
    }
  }
};

// QTEST_GUILESS_MAIN is enough here, since no widgets are created.
QTEST_GUILESS_MAIN(TResultsReportTest)
#include "resultsreport_test.moc"
