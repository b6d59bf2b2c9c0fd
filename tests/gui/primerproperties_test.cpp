#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include "docwindow/formprimerproperties.h"
#include "docwindowfakes.h"
#include "guikit/systemlocale.h"
#include "paneltestsupport.h"

using namespace vardelo;
using namespace vardelo::test;

namespace {

// The lines after the three header lines; "º", "°", "´" and "µ" written as <o>, <d>, <a> and <u>.
QStringList ReportLines(const TFormPrimerProperties& window, TPropertiesTab tab) {
  QStringList lines = window.Report(tab)->toPlainText().split(QLatin1Char('\n'));
  for (QString& line : lines) {
    line.replace(QChar(0xBA), QStringLiteral("<o>"))
        .replace(QChar(0xB0), QStringLiteral("<d>"))
        .replace(QChar(0xB4), QStringLiteral("<a>"))
        .replace(QChar(0xB5), QStringLiteral("<u>"));
  }
  return lines.mid(3);
}

QStringList ShownTabs(const TFormPrimerProperties& window) {
  QStringList tabs;
  for (int i = 0; i < window.Pages()->count(); ++i) {
    if (window.Pages()->isTabVisible(i)) tabs << window.Pages()->tabText(i);
  }
  return tabs;
}

enum class TExample { UpperOnly, CustomUpper, TwoPrimers };

// The two-primer example: upper primer ACGT x 5 at 11, lower primer on bases 101..120.
void Prepare(TPrimerMolInfo& doc, TExample example) {
  std::string sequence = TestSequence();
  sequence.replace(100, 20, kLowerSite);
  doc.SetSequence(sequence);
  doc.SetFileName("/some/folder/example.fasta");
  switch (example) {
    case TExample::UpperOnly:
      doc.SetUpperPrimer(false, 11, 20, "");
      break;
    case TExample::CustomUpper:
      doc.SetUpperPrimer(true, -1, 19, "ACGTACGTACGTGGGAAAA");
      doc.SetLowerPrimer(false, 101, 20, "");
      break;
    case TExample::TwoPrimers:
      doc.SetUpperPrimer(false, 11, 20, "");
      doc.SetLowerPrimer(false, 101, 20, "");
      break;
  }
}

}  // namespace

Q_DECLARE_METATYPE(TExample)
Q_DECLARE_METATYPE(vardelo::TPropertiesTab)

class TPrimerPropertiesTest : public QObject {
  Q_OBJECT

 private slots:
  // The reports line by line; the three header lines are checked by Formats.
  void Reports_data() {
    QTest::addColumn<TExample>("example");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<TPropertiesTab>("tab");
    QTest::addColumn<QStringList>("lines");
    const QStringList all{"&Upper primer", "&Lower primer", "&PCR", "&Sequence"};
    QTest::newRow("upper only") << TExample::UpperOnly << QStringList{"&Upper primer", "&Sequence"}
                                << TPropertiesTab::UpperPrimer
                                << QStringList{
                                       "Upper primer",
                                       "",
                                       "Sequence      : 5<a>-ACGTACGTACGTACGTACGT-3<a>",
                                       "                3<a>-TGCATGCATGCATGCATGCA-5<a>",
                                       "Length        : 20",
                                       "5'-position   : 11",
                                       "",
                                       "Properties",
                                       "",
                                       "Tm (basic)    : 60.0 <o>C",
                                       "Tm (salt)     : 58.4 <o>C",
                                       "Tm (NN)       : 55.7 <o>C",
                                       "",
                                       "GC%           : 50.0 %",
                                       "dG            : -35.4 kcal/mol",
                                       "3'-tail GC%   : 57.1 %",
                                       "3'-tail dG    : -12.2 kCal/mol",
                                       "",
                                       "",
                                       "Molecular weight : 6179.0 g/mol",
                                       "",
                                       "1 ml of the primer solution with an",
                                       "absorbance of 1 at 260 nm is 4.69 <u>M",
                                       "and contains 29.0 <u>g ssDNA",
                                   };
    // GGGAAAA at the 3' end with a 7-base tail: 3 of 7 G+C.
    QTest::newRow("custom upper primer: FIXED, no PCR tab")
        << TExample::CustomUpper << QStringList{"&Upper primer", "&Lower primer", "&Sequence"}
        << TPropertiesTab::UpperPrimer
        << QStringList{
               "Upper primer",
               "",
               "Sequence      : 5<a>-ACGTACGTACGTGGGAAAA-3<a>",
               "                3<a>-AAAAGGGTGCATGCATGCA-5<a>",
               "Length        : 19",
               "5'-position   : FIXED",
               "",
               "Properties",
               "",
               "Tm (basic)    : 56.0 <o>C",
               "Tm (salt)     : 55.2 <o>C",
               "Tm (NN)       : 58.9 <o>C",
               "",
               "GC%           : 47.4 %",
               "dG            : -36.4 kcal/mol",
               "3'-tail GC%   : 42.9 %",
               "3'-tail dG    : -13.6 kCal/mol",
               "",
               "",
               "Molecular weight : 5947.9 g/mol",
               "",
               "1 ml of the primer solution with an",
               "absorbance of 1 at 260 nm is 4.45 <u>M",
               "and contains 26.5 <u>g ssDNA",
           };
    // The lower primer on bases 101..120: its 5' end is base 120; Tm (NN), dG and the tail use it 5'->3'.
    QTest::newRow("two primers: lower primer") << TExample::TwoPrimers << all << TPropertiesTab::LowerPrimer
                                               << QStringList{
                                                      "Lower primer",
                                                      "",
                                                      "Sequence      : 5<a>-GGCCAAAATTTTGGGGCCCC-3<a>",
                                                      "                3<a>-CCCCGGGGTTTTAAAACCGG-5<a>",
                                                      "Length        : 20",
                                                      "5'-position   : 120",
                                                      "",
                                                      "Properties",
                                                      "",
                                                      "Tm (basic)    : 64.0 <o>C",
                                                      "Tm (salt)     : 62.5 <o>C",
                                                      "Tm (NN)       : 72.2 <o>C",
                                                      "",
                                                      "GC%           : 60.0 %",
                                                      "dG            : -47.9 kcal/mol",
                                                      "3'-tail GC%   : 100.0 %",
                                                      "3'-tail dG    : -18.5 kCal/mol",
                                                      "",
                                                      "",
                                                      "Molecular weight : 6180.0 g/mol",
                                                      "",
                                                      "1 ml of the primer solution with an",
                                                      "absorbance of 1 at 260 nm is 4.79 <u>M",
                                                      "and contains 29.6 <u>g ssDNA",
                                                  };
    QTest::newRow("two primers: PCR") << TExample::TwoPrimers << all << TPropertiesTab::PCR
                                      << QStringList{
                                             "PCR product",
                                             "",
                                             "Position      : 11 - 120",
                                             "Length        : 110 bp",
                                             "GC%           : 53.6 %",
                                             "",
                                             "Tm(product)   : 75.8 <o>C",
                                             "Tm(annealing) : 57.3 <o>C",
                                             "",
                                             "Primer pair properties",
                                             "",
                                             "Length difference    : 0",
                                             "Tm (basic) difference: 4.0 <d>C",
                                             "Tm (salt) difference : 4.1 <o>C",
                                             "Tm (NN) difference   : 16.6 <d>C",
                                             "GC% difference       : 10.0 %",
                                             "",
                                             "",
                                             "Molecular weight : 34020.0 g/mol",
                                             "",
                                             "1 ml of the primer solution with an",
                                             "absorbance of 1 at 260 nm is 0.85 <u>M",
                                             "and contains 28.9 <u>g ssDNA",
                                         };
    QTest::newRow("two primers: sequence") << TExample::TwoPrimers << all << TPropertiesTab::Sequence
                                           << QStringList{
                                                  "Sequence",
                                                  "",
                                                  "Filename      : example.fasta",
                                                  "Length        : 600 bp",
                                                  "Unresolved    : 0 bp",
                                                  "GC%           : 50.5 %",
                                              };
  }
  void Reports() {
    QFETCH(TExample, example);
    QFETCH(QStringList, tabs);
    QFETCH(TPropertiesTab, tab);
    QFETCH(QStringList, lines);
    TFakeMain main;
    TPrimerMolInfo doc;
    Prepare(doc, example);
    TFormPrimerProperties window(main, doc, nullptr);
    QCOMPARE(ShownTabs(window), tabs);
    QCOMPARE(ReportLines(window, tab), lines);
  }

  // Header grey and bold, title bold and underlined, sub-heading underlined only, the rest plain black;
  // 10 pt with a 10 pt first-line indent; numbers with the user's separator.
  void Formats() {
    TFakeMain main;
    TPrimerMolInfo doc;
    Prepare(doc, TExample::UpperOnly);
    doc.SetDecimalSeparator(',');
    TFormPrimerProperties window(main, doc, nullptr);
    const QTextDocument* report = window.Report(TPropertiesTab::UpperPrimer)->document();
    QCOMPARE(report->findBlockByNumber(1).text(),
             QStringLiteral("Vardelo - 1.1.2        ") + QString::fromLatin1(SystemShortDate().c_str()));
    const auto format = [report](int line) {
      QTextCursor cursor(report->findBlockByNumber(line));
      cursor.movePosition(QTextCursor::NextCharacter);
      const QTextCharFormat f = cursor.charFormat();
      return QStringLiteral("%1%2 %3 %4pt")
          .arg(f.fontWeight() >= QFont::Bold ? "B" : "-", f.fontUnderline() ? "U" : "-",
               f.foreground().color().name())
          .arg(f.fontPointSize());
    };
    QCOMPARE(format(1), QStringLiteral("B- #808080 10pt"));
    QCOMPARE(format(3), QStringLiteral("BU #000000 10pt"));
    QCOMPARE(format(10), QStringLiteral("-U #000000 10pt"));
    QCOMPARE(format(13), QStringLiteral("-- #000000 10pt"));
    QCOMPARE(report->findBlockByNumber(12).text(), QStringLiteral("Tm (basic)    : 60,0 \u00BAC"));
    QVERIFY(report->findBlockByNumber(12).blockFormat().textIndent() > 0);
  }

  // No A, C, G or T: no extinction coefficient, so no concentration figures.
  void ConcentrationsWithoutBases() {
    TPropertiesSnapshot snapshot;
    snapshot.UpperPrimer = "NNNNNNNNNNNNNNNNNNNN";
    snapshot.UpperLength = 20;
    snapshot.UpperPos = 5;
    QStringList lines;
    for (const TParagraph& line : BuildPropertiesReport(snapshot, TPropertiesTab::UpperPrimer, {}).Paragraphs)
      lines << QString::fromLatin1(line.Text().c_str());
    QCOMPARE(lines.mid(lines.size() - 5),
             (QStringList{"Molecular weight : 0.0 g/mol", "", "1 ml of the primer solution with an",
                          "absorbance of 1 at 260 nm is n/a", "and contains n/a"}));
  }

  // The SantaLucia method adds its Tm and conditions under the three Tm lines.
  void SantaLuciaLines() {
    TPropertiesSnapshot snapshot;
    snapshot.UpperPrimer = "GATTACAGATTACAGGCCTA";
    snapshot.UpperLength = 20;
    snapshot.UpperPos = 5;
    snapshot.BasesFromEnd = 7;
    snapshot.TmMethod = TTmMethod::SantaLucia;
    snapshot.TmConditions = TTmConditions{50, 200, 1.5, 0.6, TSaltModel::SantaLucia1998};
    QStringList lines;
    for (const TParagraph& line : BuildPropertiesReport(snapshot, TPropertiesTab::UpperPrimer, {}).Paragraphs)
      lines << QString::fromLatin1(line.Text().c_str());
    qsizetype nn = 0;
    while (nn < lines.size() && !lines[nn].startsWith(QStringLiteral("Tm (NN) "))) ++nn;
    QVERIFY(nn + 2 < lines.size());
    // primer3's oligotm gives 53.415 for these conditions.
    QCOMPARE(lines[nn + 1], QString::fromLatin1("Tm (SantaLucia): 53.4 \xBA"
                                                "C"));
    QCOMPARE(lines[nn + 2],
             QStringLiteral("                SantaLucia 1998 salt correction, Mg2+ 1.5 mM, dNTP 0.6 mM"));
  }

  void Window_data() {
    QTest::addColumn<TExample>("example");
    QTest::addColumn<TPropertiesTab>("asked");
    QTest::addColumn<int>("shown");
    QTest::newRow("primer properties") << TExample::TwoPrimers << TPropertiesTab::UpperPrimer << 0;
    QTest::newRow("sequence properties") << TExample::TwoPrimers << TPropertiesTab::Sequence << 3;
    QTest::newRow("a hidden tab gives the first shown one")
        << TExample::UpperOnly << TPropertiesTab::PCR << 0;
  }
  void Window() {
    QFETCH(TExample, example);
    QFETCH(TPropertiesTab, asked);
    QFETCH(int, shown);
    TFakeMain main;
    TPrimerMolInfo doc;
    Prepare(doc, example);
    TFormPrimerProperties window(main, doc, nullptr);
    QCOMPARE(window.windowTitle(), QStringLiteral("Primer properties"));
    QCOMPARE(window.PrintButton()->text(), QStringLiteral("P&rint"));
    window.SelectTab(asked);
    QCOMPARE(window.Pages()->currentIndex(), shown);
    // The reports describe the document as it was.
    doc.ClearUpperPrimer(false);
    QVERIFY(window.Report(TPropertiesTab::UpperPrimer)->toPlainText().contains(QLatin1String("ACGTACGT")));
  }

  // Print sends the active tab's report to the application's printer, named after the tab; a printer
  // that writes a file goes through the print dialog, so an earlier PDF is never overwritten unasked.
  void PrintsTheActiveTab() {
    TFakeMain main;
    TPrimerMolInfo doc;
    Prepare(doc, TExample::TwoPrimers);
    TFormPrimerProperties window(main, doc, nullptr);
    window.SelectTab(TPropertiesTab::PCR);
    main.PrintAnswers << TPrintChoice{};
    window.BtnPrintClick();
    QCOMPARE(main.OfferedPages.size(), 1);
    QCOMPARE(main.Printer().docName(), QStringLiteral("Vardelo  PCR primer properties"));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {main.Path(QStringLiteral("print.pdf")), QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY2(text.contains(QLatin1String("PCR product")) && text.contains(QLatin1String(": 11 - 120")) &&
                 text.contains(QStringLiteral("Tm (basic) difference: 4.0 \u00B0C")),
             qPrintable(text));
    QVERIFY(main.PromptScript.Messages.isEmpty());

    // The dialog cancelled: the last PDF stays as it was.
    const QByteArray before = [&] {
      QFile pdf(main.Path(QStringLiteral("print.pdf")));
      return pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
    }();
    window.SelectTab(TPropertiesTab::Sequence);
    window.BtnPrintClick();
    QCOMPARE(main.OfferedPages.size(), 2);
    QFile pdf(main.Path(QStringLiteral("print.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QCOMPARE(pdf.readAll(), before);
    QVERIFY(main.PromptScript.Messages.isEmpty());

    main.Printer().setOutputFileName(main.Path(QStringLiteral("no-folder/print.pdf")));
    main.PrintAnswers << TPrintChoice{};
    window.BtnPrintClick();
    QCOMPARE(main.Printer().docName(), QStringLiteral("Vardelo  Sequence properties"));
    // No printer installed and no file chosen.
    main.Printer().setOutputFileName(QString());
    main.PrintAnswers << TPrintChoice{};
    window.BtnPrintClick();
    const QString failed =
        QStringLiteral("error: The report could not be printed: the printer is not available.");
    QCOMPARE(main.PromptScript.Messages, (QStringList{failed, failed}));
  }
};

QTEST_MAIN(TPrimerPropertiesTest)
#include "primerproperties_test.moc"
