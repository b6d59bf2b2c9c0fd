#include <zlib.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "docwindow/childformseq.h"
#include "docwindowfakes.h"
#include "guikit/pathbytes.h"
#include "insilicowindow/sitemodel.h"
#include "insilicowindow/specificityform.h"
#include "insilicowindow/specificityrun.h"
#include "insilicowindow/specificityservices.h"
#include "settings/inifile.h"
#include "settings/settingskeys.h"

using namespace vardelo;
using namespace vardelo::test;

namespace {

const QByteArray kUpper = "GACCTGAAGCTCAGTGGATC";
const QByteArray kLower = "TCGAGGTACCATGCTAGCAA";

QByteArray ReverseComplement(const QByteArray& seq) {
  QByteArray out;
  for (auto c = seq.rbegin(); c != seq.rend(); ++c)
    out += *c == 'A' ? 'T' : *c == 'C' ? 'G' : *c == 'G' ? 'C' : *c == 'T' ? 'A' : *c;
  return out;
}

// Bases that hold no seed of either primer.
QByteArray Filler(int length, unsigned seed) {
  QByteArray text;
  text.reserve(length);
  unsigned state = seed * 2654435761U + 1U;
  while (text.size() < length) {
    state = state * 1103515245U + 12345U;
    text += "ACGT"[(state >> 16) & 3U];
  }
  return text;
}

// A record holding a product between `upperSite` and the reverse complement of `lowerSite`.
QByteArray Record(const QByteArray& name, const QByteArray& upperSite, const QByteArray& lowerSite) {
  return ">" + name + "\n" + Filler(100, 1) + upperSite + Filler(200, 2) + ReverseComplement(lowerSite) +
         Filler(100, 3) + "\n";
}

// The pair's own product on chr1 and, for the unspecific genome, a second one on chr2 whose upper site
// has a mismatch at its 10th base and whose lower site has an N at its 8th.
const QByteArray kSpecific = Record("chr1", kUpper, kLower) + ">chr2\n" + Filler(500, 4) + "\n";
const QByteArray kUnspecific =
    Record("chr1", kUpper, kLower) + Record("chr2", "GACCTGAAGGTCAGTGGATC", "TCGAGGTNCCATGCTAGCAA");

QByteArray Gzip(const QByteArray& bytes) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("g.gz")));
  gzFile file = gzopen(path.constData(), "wb");
  gzwrite(file, bytes.constData(), unsigned(bytes.size()));
  gzclose(file);
  QFile in(QString::fromLocal8Bit(path));
  in.open(QIODevice::ReadOnly);
  return in.readAll();
}

// The document's pair with the default rules and conditions, as vardelo-cli takes them; the
// window's setting in a Config.ini of its own, through the program's services.
class TFakeSpecificityServices final : public TSpecificityServices {
 public:
  TPrompt& Prompt() override { return prompt; }
  TSpecificityRequest Request() override {
    return {kUpper.toStdString(), kLower.toStdString(), {}, {}, searchGenome};
  }
  QString AskGenomeFile(const QString&) override { return chosen; }
  // A file `name` of `bytes` in the temporary folder; its path.
  QString Genome(const QString& name, const QByteArray& bytes) {
    const QString path = home.filePath(name);
    if (!WriteFile(path, bytes)) qFatal("cannot write %s", qPrintable(path));
    return path;
  }
  QString RememberedGenome() override { return config.RememberedGenome(); }
  void RememberGenome(const QString& path) override { config.RememberGenome(path); }

  QTemporaryDir home;
  TScriptedPrompt prompt;
  TDialogSpecificityServices config{nullptr, prompt, home.filePath(QStringLiteral("Config.ini")),
                                    [] { return TSpecificityRequest{}; }};
  std::string searchGenome;
  QString chosen;
};

struct TWindow {
  TFakeSpecificityServices services;
  TSpecificityForm form{services, QStringLiteral("test.fst")};

  template <typename T>
  T* Child(const char* name) {
    return Part<T>(form, name);
  }
  // Checks against `genome` as a user does, by the field and the button.
  bool CheckAgainst(const QString& genome) {
    Child<QLineEdit>("GenomeEdit")->setText(genome);
    QSignalSpy ended(&form, &TSpecificityForm::CheckEnded);
    Child<QPushButton>("CheckButton")->click();
    // A file refused before the pass ends the check at once.
    return !form.IsRunning() || !ended.isEmpty() || ended.wait(60000);
  }
  QString Cell(const char* table, int row, int column) {
    QAbstractItemModel* model = Child<QTableView>(table)->model();
    return model->data(model->index(row, column)).toString();
  }
};

}  // namespace

class TestSpecificityWindow : public QObject {
  Q_OBJECT

 private slots:
  void productsEqualTheCommandLine_data();
  void productsEqualTheCommandLine();
  void unspecificPairMarksItsMismatches();
  void badGenomeChangesNothing_data();
  void badGenomeChangesNothing();
  void genomeSettingIsTheWindowsOwn();
  void stopEndsTheCheck();
  void documentCommandChecksTheCurrentPair();
};

void TestSpecificityWindow::productsEqualTheCommandLine_data() {
  QTest::addColumn<QByteArray>("fasta");
  QTest::addColumn<bool>("gzip");
  QTest::addColumn<int>("products");
  QTest::newRow("specific pair") << kSpecific << false << 1;
  QTest::newRow("unspecific pair") << kUnspecific << false << 2;
  QTest::newRow("unspecific pair, gzip") << kUnspecific << true << 2;
}

void TestSpecificityWindow::productsEqualTheCommandLine() {
  QFETCH(QByteArray, fasta);
  QFETCH(bool, gzip);
  QFETCH(int, products);
  TWindow w;
  const QString genome = w.services.Genome(gzip ? QStringLiteral("g.fa.gz") : QStringLiteral("g.fa"),
                                           gzip ? Gzip(fasta) : fasta);
  QVERIFY(w.CheckAgainst(genome));
  QVERIFY(w.services.prompt.Messages.isEmpty());

  QProcess cli;
  cli.start(QStringLiteral(VARDELO_CLI),
            {QStringLiteral("pcr"), genome, QStringLiteral("--pair"), QString::fromLatin1(kUpper),
             QString::fromLatin1(kLower), QStringLiteral("--json")});
  QVERIFY(cli.waitForFinished(60000));
  QCOMPARE(cli.exitCode(), 0);
  const QJsonArray expected = QJsonDocument::fromJson(cli.readAllStandardOutput())["products"].toArray();
  QCOMPARE(expected.size(), products);
  QCOMPARE(w.Child<QTableView>("ProductTable")->model()->rowCount(), products);
  const auto site = [](const QJsonValue& s) {
    return QStringList{
        s["primer"].toString() + QStringLiteral(" (") + s["orientation"].toString() + QLatin1Char(')'),
        QStringLiteral("%1 (%2 in the last 5)")
            .arg(s["mismatches"].toInt())
            .arg(s["tail_mismatches"].toInt()),
        QString::number(s["tm"].toDouble(), 'f', 2)};
  };
  for (int row = 0; row < products; ++row) {
    const QJsonValue p = expected[row];
    QStringList want{p["record"].toString(),
                     QStringLiteral("%1-%2").arg(p["start"].toInt()).arg(p["end"].toInt()),
                     QString::number(p["length"].toInt())};
    want << site(p["forward"]) << site(p["reverse"]) << p["class"].toString();
    QStringList shown;
    for (int column = 0; column < want.size(); ++column) shown << w.Cell("ProductTable", row, column);
    QCOMPARE(shown, want);
  }
}

// The extra product's sites show where they differ from the primers: a plain mismatch and an N.
void TestSpecificityWindow::unspecificPairMarksItsMismatches() {
  TWindow w;
  QVERIFY(w.CheckAgainst(w.services.Genome(QStringLiteral("g.fa"), kUnspecific)));
  const int column = TSiteModel::AlignmentColumn();
  QCOMPARE(w.Cell("SiteTable", 2, 0), QStringLiteral("2"));
  QCOMPARE(w.Cell("SiteTable", 2, column),
           QStringLiteral("5' GACCTGAAGCTCAGTGGATC 3'\n   |||||||||x||||||||||\n5' GACCTGAAGgTCAGTGGATC 3'"));
  QCOMPARE(w.Cell("SiteTable", 3, column),
           QStringLiteral("5' TCGAGGTACCATGCTAGCAA 3'\n   |||||||x||||||||||||\n5' TCGAGGTnCCATGCTAGCAA 3'"));
  QCOMPARE(w.Cell("ProductTable", 1, 9), QStringLiteral("likely"));
}

void TestSpecificityWindow::badGenomeChangesNothing_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("reason");
  const QByteArray gzip = Gzip(kSpecific + ">chr3\n" + Filler(20000, 5) + "\n");
  QTest::newRow("missing") << QStringLiteral("missing.fa") << QByteArray() << QStringLiteral("missing.fa: ");
  QTest::newRow("not FASTA") << QStringLiteral("notes.txt") << QByteArray("ACGT\n>chr1\nACGT\n")
                             << QStringLiteral("notes.txt: Not a FASTA file");
  QTest::newRow("truncated gzip") << QStringLiteral("cut.fa.gz") << gzip.left(gzip.size() / 2)
                                  << QStringLiteral("cut.fa.gz: Compressed file is truncated");
  QTest::newRow("a folder") << QStringLiteral("folder") << QByteArray() << QStringLiteral("folder: ");
}

// One message, and the last good check and the remembered genome stay.
void TestSpecificityWindow::badGenomeChangesNothing() {
  QFETCH(QString, name);
  QFETCH(QByteArray, bytes);
  QFETCH(QString, reason);
  TWindow w;
  const QString good = w.services.Genome(QStringLiteral("good.fa"), kUnspecific);
  QVERIFY(w.CheckAgainst(good));
  const auto shown = w.form.Shown();
  QVERIFY(shown);
  if (!bytes.isEmpty()) w.services.Genome(name, bytes);
  if (name == QStringLiteral("folder")) QDir(w.services.home.path()).mkdir(name);

  QVERIFY(w.CheckAgainst(w.services.home.filePath(name)));
  QCOMPARE(w.services.prompt.Messages.size(), 1);
  QVERIFY2(w.services.prompt.Messages[0].contains(reason), qPrintable(w.services.prompt.Messages[0]));
  QCOMPARE(w.form.Shown(), shown);
  QCOMPARE(w.Child<QTableView>("ProductTable")->model()->rowCount(), 2);
  QCOMPARE(w.services.RememberedGenome(), good);
  QVERIFY(!w.form.IsRunning());
}

// The search's genome is only offered until the window has checked against one of its own.
void TestSpecificityWindow::genomeSettingIsTheWindowsOwn() {
  TFakeSpecificityServices services;
  services.searchGenome = "/data/search.fa";
  const QString genome = services.Genome(QStringLiteral("g.fa"), kSpecific);
  {
    TSpecificityForm form(services, QStringLiteral("test.fst"));
    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("GenomeEdit"))->text(),
             QStringLiteral("/data/search.fa"));
    services.chosen = genome;
    QSignalSpy ended(&form, &TSpecificityForm::CheckEnded);
    form.Browse();
    QVERIFY(!ended.isEmpty() || ended.wait(60000));
  }
  QCOMPARE(services.RememberedGenome(), genome);
  TSpecificityForm again(services, QStringLiteral("test.fst"));
  QCOMPARE(again.findChild<QLineEdit*>(QStringLiteral("GenomeEdit"))->text(), genome);
}

void TestSpecificityWindow::stopEndsTheCheck() {
  TWindow w;
  QByteArray big;
  for (int record = 0; record < 8; ++record)
    big += ">r" + QByteArray::number(record) + "\n" + Filler(1 << 20, 10 + record) + "\n";
  const QString genome = w.services.Genome(QStringLiteral("big.fa"), big);
  w.Child<QLineEdit>("GenomeEdit")->setText(genome);
  QSignalSpy ended(&w.form, &TSpecificityForm::CheckEnded);
  w.Child<QPushButton>("CheckButton")->click();
  QVERIFY(w.form.IsRunning());
  QVERIFY(w.Child<QPushButton>("StopButton")->isEnabled());
  w.Child<QPushButton>("StopButton")->click();
  QVERIFY(!ended.isEmpty() || ended.wait(60000));
  QVERIFY(!w.form.IsRunning());
  QVERIFY(w.form.Shown()->Result.Stopped);
  QVERIFY(w.Child<QPushButton>("CheckButton")->isEnabled());
  QVERIFY(w.services.prompt.Messages.isEmpty());
}

// The command hands the window the document's pair, the lower primer 5'->3', and the window's own
// setting lands in the program's Config.ini.
void TestSpecificityWindow::documentCommandChecksTheCurrentPair() {
  TFakeMain main;
  TChildFormSeq window(main);
  window.show();
  const QByteArray record = Record("chr1", kUpper, kLower);
  window.Mol().SetSequence(record.mid(record.indexOf('\n') + 1).trimmed().toStdString());
  window.Mol().SetUpperPrimer(false, 101, 20, "");
  window.Mol().SetLowerPrimer(false, 321, 20, "");
  window.ActionState();
  QVERIFY(window.Action(TDocCommand::CheckSpecificity)->isEnabled());
  window.Action(TDocCommand::CheckSpecificity)->trigger();
  TSpecificityForm* form = window.SpecificityForm();
  QVERIFY(form && form->isVisible() && !form->IsRunning());

  const QString genome = QDir(main.ApplicationDir()).filePath(QStringLiteral("genome.fa"));
  QVERIFY(WriteFile(genome, record));
  Part<QLineEdit>(*form, "GenomeEdit")->setText(genome);
  QSignalSpy ended(form, &TSpecificityForm::CheckEnded);
  Part<QPushButton>(*form, "CheckButton")->click();
  QVERIFY(ended.wait(60000));
  QAbstractItemModel* products = Part<QTableView>(*form, "ProductTable")->model();
  QCOMPARE(products->rowCount(), 1);
  QCOMPARE(products->data(products->index(0, 1)).toString(), QStringLiteral("101-340"));
  QCOMPARE(products->data(products->index(0, 6)).toString(), QStringLiteral("lower (reverse)"));
  const IniFile config(PathToBytes(main.ApplicationDir() + QStringLiteral("Config.ini")));
  QCOMPARE(PathFromBytes(settings::Read(config, settings::kSpecificityFormGenome)), genome);
}

QTEST_MAIN(TestSpecificityWindow)
#include "specificitywindow_test.moc"
