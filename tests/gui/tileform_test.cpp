/*
 * Qt Test suite that drives the tiling dialog of a sequence window through its spin boxes, line
 * edits and buttons, then checks the scheme it builds. Each test calls NewWindow for a shown
 * window holding a sequence, then OpenTile to open the dialog through the TileSequence command and
 * set the four settings, then RunToEnd to click Run and wait for RunEnded, and only then reads
 * form->Scheme(). The tests compare the scheme and exported files with the command-line tool's
 * JSON and files, click a scheme bar to place a primer pair that one undo removes, stop a run,
 * edit the sequence, and give an unreadable genome file. Every test shares the one fake main
 * window m_main, so its prompt script and its Config.ini carry from test to test.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "docwindow/childformseq.h"
#include "docwindow/graphpanel.h"
#include "docwindow/pbmouseover.h"
#include "docwindow/schemetrack.h"
#include "docwindowfakes.h"
#include "settings/inifile.h"
#include "tile/tilesettings.h"
#include "tilewindow/tileform.h"

using namespace vardelo;
using namespace vardelo::test;

namespace {

// What both the dialog's scheme and the command line's JSON say of each amplicon.
QStringList Amplicons(const TTileScheme& scheme) {
  QStringList rows;
  // One row per amplicon in scheme order, in the same format as the JSON overload, so the two
  // lists are equal only when order, coordinates, pools and both primer sequences all agree.
  for (const TTileAmplicon& a : scheme.Amplicons)
    rows << QStringLiteral("%1-%2 pool %3 %4 %5")
                .arg(a.Start)
                .arg(a.End)
                .arg(a.Pool)
                .arg(QString::fromStdString(a.UpperSequence), QString::fromStdString(a.LowerSequence));
  return rows;
}

QStringList Amplicons(const QJsonDocument& json) {
  QStringList rows;
  // A missing key reads as 0 or an empty string, and a missing "amplicons" as an empty array, so
  // JSON of the wrong shape shows up as unequal rows rather than an error.
  for (const QJsonValue& a : json[QStringLiteral("amplicons")].toArray())
    rows << QStringLiteral("%1-%2 pool %3 %4 %5")
                .arg(a[QStringLiteral("start")].toInteger())
                .arg(a[QStringLiteral("end")].toInteger())
                .arg(a[QStringLiteral("pool")].toInt())
                .arg(a[QStringLiteral("left")][QStringLiteral("seq")].toString(),
                     a[QStringLiteral("right")][QStringLiteral("seq")].toString());
  return rows;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // An unopenable file gives an empty array, so callers cannot tell an absent file from an empty
  // one.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The one m_main outlives every test function and each window is attached to it, so the prompt
// script and settings it keeps are shared by all tests.
class TTileFormTest : public QObject {
  Q_OBJECT

 private:
  TFakeMain m_main;

  // The window is shown at 900x600 so the scheme paint box has a real width to lay bars on;
  // ActionState and processEvents run after the sequence is set so the window's actions match the
  // loaded sequence before OpenTile uses them.
  std::unique_ptr<TChildFormSeq> NewWindow(const std::string& sequence) {
    auto window = std::make_unique<TChildFormSeq>(m_main);
    m_main.Attach(window.get());
    window->resize(900, 600);
    window->show();
    window->Mol().SetSequence(sequence);
    window->Mol().SetFileName("/data/tiled.fst");
    window->Mol().SetMolName("tiled");
    window->ActionState();
    QCoreApplication::processEvents();
    return window;
  }

  // Opens the dialog with these settings.
  static TTileForm* OpenTile(TChildFormSeq& window, int shortest, int longest, int overlap, int pools) {
    // The dialog is found by object name only after the command has run, so OpenTile must follow a
    // NewWindow whose actions are already enabled.
    Run(window, TDocCommand::TileSequence);
    auto* form = Part<TTileForm>(window, "TileForm");
    Part<QSpinBox>(*form, "SpinAmpliconMin")->setValue(shortest);
    Part<QSpinBox>(*form, "SpinAmpliconMax")->setValue(longest);
    Part<QSpinBox>(*form, "SpinOverlap")->setValue(overlap);
    Part<QSpinBox>(*form, "SpinPools")->setValue(pools);
    // The dialog remembers the files of an earlier test.
    Part<QLineEdit>(*form, "EditGenomes")->clear();
    Part<QLineEdit>(*form, "EditBackground")->clear();
    return form;
  }

  static bool RunToEnd(TTileForm& form) {
    // The spy exists before the click so a RunEnded sent during the click is still counted; the
    // result is false if no signal arrives within 120 seconds.
    QSignalSpy ended(&form, &TTileForm::RunEnded);
    Part<QPushButton>(form, "BtnRun")->click();
    return ended.wait(120000);
  }

 private slots:
  // This window is never given a sequence, so after ActionState the tile action must be disabled.
  void TileNeedsSequence() {
    TChildFormSeq window(m_main);
    window.ActionState();
    QVERIFY(!window.Action(TDocCommand::TileSequence)->isEnabled());
  }

  // Each row runs the whole comparison below once with its four settings.
  void SchemeEqualsCommandLine_data() {
    QTest::addColumn<int>("shortest");
    QTest::addColumn<int>("longest");
    QTest::addColumn<int>("overlap");
    QTest::addColumn<int>("pools");
    QTest::newRow("two pools, 350-450") << 350 << 450 << 50 << 2;
    QTest::newRow("three pools, 280-330") << 280 << 330 << 40 << 3;
  }
  // The same walk as the command line's, the same files from Export, and the settings remembered.
  void SchemeEqualsCommandLine() {
    QFETCH(int, shortest);
    QFETCH(int, longest);
    QFETCH(int, overlap);
    QFETCH(int, pools);
    // A fixed length and seed give the same 2600 bases on every run, so the scheme does not change
    // between runs.
    const std::string sequence = RandomSequence(2600, 4242);
    auto window = NewWindow(sequence);
    TTileForm* form = OpenTile(*window, shortest, longest, overlap, pools);
    QVERIFY(RunToEnd(*form));
    QVERIFY(form->Scheme());
    // At least four amplicons keeps the comparison from passing on an almost empty scheme.
    QVERIFY(form->Scheme()->Amplicons.size() >= 4);

    // The directory and every file in it are removed when dir goes out of scope at the end of the
    // test.
    const QTemporaryDir dir;
    const QString fasta = dir.filePath(QStringLiteral("tiled.fa"));
    QVERIFY(WriteFile(fasta, ">tiled\n" + QByteArray::fromStdString(sequence) + "\n"));
    // Separate cli and gui subdirectories let both sides write files with the same base name
    // without overwriting each other.
    QDir(dir.path()).mkpath(QStringLiteral("cli"));
    QDir(dir.path()).mkpath(QStringLiteral("gui"));
    QProcess cli;
    // The tool gets the same sequence, the same four settings and the same Config.ini the dialog
    // uses, prints JSON on stdout and writes its files under cli/tiled.
    cli.start(QStringLiteral(VARDELO_CLI),
              {QStringLiteral("tile"), fasta, QStringLiteral("--amplicon"),
               QStringLiteral("%1-%2").arg(shortest).arg(longest), QStringLiteral("--overlap"),
               QString::number(overlap), QStringLiteral("--pools"), QString::number(pools),
               QStringLiteral("--params"), m_main.ApplicationDir() + QStringLiteral("Config.ini"),
               QStringLiteral("--json"), QStringLiteral("--out"), dir.filePath(QStringLiteral("cli/tiled"))});
    QVERIFY(cli.waitForFinished(120000));
    QCOMPARE(cli.exitCode(), 0);
    // Output that does not parse gives an empty document, so the comparisons below fail instead of
    // crashing.
    const QJsonDocument json = QJsonDocument::fromJson(cli.readAllStandardOutput());
    QCOMPARE(Amplicons(*form->Scheme()), Amplicons(json));
    // Gaps are compared by count only.
    QCOMPARE(qsizetype(form->Scheme()->Gaps.size()), json[QStringLiteral("gaps")].toArray().size());

    // One export to gui/tiled.tsv writes a set of files sharing the base gui/tiled, which the loop
    // below checks suffix by suffix.
    QVERIFY(form->ExportTo(dir.filePath(QStringLiteral("gui/tiled.tsv"))));
    QStringList files{QStringLiteral("primer.bed"), QStringLiteral("amplicons.bed"), QStringLiteral("tsv")};
    // One CSV per pool, numbered from 1: three pools add pool1.csv, pool2.csv and pool3.csv.
    for (int pool = 1; pool <= pools; ++pool) files << QStringLiteral("pool%1.csv").arg(pool);
    for (const QString& file : files) {
      const QByteArray written = ReadAll(dir.filePath(QStringLiteral("gui/tiled.") + file));
      // An empty read means the dialog wrote nothing, which would otherwise compare equal to a
      // missing file from the tool.
      QVERIFY2(!written.isEmpty(), qPrintable(file));
      QCOMPARE(written, ReadAll(dir.filePath(QStringLiteral("cli/tiled.") + file)));
    }
    // The report is only checked to exist, not compared with the tool's.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("gui/tiled.report.txt"))));

    // A second export asks once before replacing; Cancel leaves the files as they were.
    TScriptedPrompt& prompt = m_main.PromptScript;
    // Clearing Messages first lets the count below hold only this export's prompts; the one
    // scripted Cancel answers the overwrite question.
    prompt.Messages.clear();
    prompt.Answers = {TPromptAnswer::Cancel};
    QVERIFY(!form->ExportTo(dir.filePath(QStringLiteral("gui/tiled"))));
    QCOMPARE(prompt.Messages.size(), 1);

    // The dialog saves its last settings into the Config.ini it shares with m_main, so reading
    // that file back must give this row's four values.
    const IniFile config((m_main.ApplicationDir() + QStringLiteral("Config.ini")).toStdString());
    const TTileChoices remembered = ReadTileChoices(config);
    QCOMPARE(remembered.Settings.AmpliconMin, shortest);
    QCOMPARE(remembered.Settings.AmpliconMax, longest);
    QCOMPARE(remembered.Settings.Overlap, overlap);
    QCOMPARE(remembered.Settings.Pools, pools);
  }

  // -1 stands for the last amplicon, resolved once the scheme's size is known.
  void ClickPlacesAmpliconPair_data() {
    QTest::addColumn<int>("amplicon");
    QTest::newRow("first") << 0;
    QTest::newRow("second, lower row") << 1;
    QTest::newRow("last") << -1;
  }
  // A click on a bar places that amplicon's pair, as the pair list does: one undo step takes it back.
  void ClickPlacesAmpliconPair() {
    QFETCH(int, amplicon);
    auto window = NewWindow(RandomSequence(2600, 4242));
    TTileForm* form = OpenTile(*window, 350, 450, 50, 2);
    QVERIFY(RunToEnd(*form));
    const TTileScheme& scheme = *form->Scheme();
    const int index = amplicon >= 0 ? amplicon : int(scheme.Amplicons.size()) - 1;
    auto* box = Part<TPBMouseOver>(*window, "PaintBoxScheme");
    QVERIFY(box->isVisible());
    // The layout is recomputed with the paint box's own width so the click lands on the rectangle
    // of the chosen bar; the other arguments must give the same layout the box paints.
    const graph::TSchemeTrack track =
        graph::ComputeSchemeTrack(scheme, window->Mol().SeqLength(), box->width(), 1, 1, -1, -1);
    const graph::TRect& bar = track.Bars[std::size_t(index)].Box;
    // The click goes to the bar's centre: a box from 100 to 180 across and 10 to 30 down is
    // clicked at (140, 20).
    QTest::mouseClick(box, Qt::LeftButton, {},
                      QPoint((bar.Left + bar.Right) / 2, (bar.Top + bar.Bottom) / 2));
    QCoreApplication::processEvents();

    const TTileAmplicon& a = scheme.Amplicons[std::size_t(index)];
    const TPrimerMolInfo& mol = window->Mol();
    // Scheme coordinates are 0-based and the molecule's positions 1-based, so Start 349 shows as
    // upper position 350; the lower primer's position comes from InsertEnd, not End.
    QCOMPARE(mol.UpperPos(), int(a.Start + 1));
    QCOMPARE(mol.UpperPrimer(), a.UpperSequence);
    QCOMPARE(mol.LowerPos(), int(a.InsertEnd + 1));
    QCOMPARE(mol.LowerPrimer53(), a.LowerSequence);
    // The placed upper primer must also be scrolled into the visible range of bases.
    QVERIFY(window->FirstVisibleBase() <= mol.UpperPos() && mol.UpperPos() <= window->LastVisibleBase());
    Run(*window, TDocCommand::EditUndo);
    QCoreApplication::processEvents();
    // -1 means no primer is placed, so a single undo step removes both primers of the pair.
    QCOMPARE(mol.UpperPos(), -1);
    QCOMPARE(mol.LowerPos(), -1);
  }

  // Stop ends the walk and keeps the scheme shown before; editing the sequence clears it.
  void StopKeepsSchemeAndEditClears() {
    auto window = NewWindow(RandomSequence(2600, 4242));
    TTileForm* form = OpenTile(*window, 350, 450, 50, 2);
    QVERIFY(RunToEnd(*form));
    const std::shared_ptr<const TTileScheme> first = form->Scheme();
    QVERIFY(first);

    // A changed setting gives the second run something new to compute before Stop arrives.
    Part<QSpinBox>(*form, "SpinAmpliconMin")->setValue(300);
    QSignalSpy ended(form, &TTileForm::RunEnded);
    Part<QPushButton>(*form, "BtnRun")->click();
    // IsRunning confirms Stop is pressed during the walk, not after it ended.
    QVERIFY(form->IsRunning());
    Part<QPushButton>(*form, "BtnStop")->click();
    QVERIFY(ended.wait(120000));
    // Comparing shared pointers checks that the very same scheme object is kept, not an equal
    // copy.
    QCOMPARE(form->Scheme(), first);
    QVERIFY(Part<TPBMouseOver>(*window, "PaintBoxScheme")->isVisible());

    // A different seed gives a new sequence, which must drop the scheme, hide the scheme track and
    // disable Export.
    window->Mol().SetSequence(RandomSequence(2600, 99));
    QCoreApplication::processEvents();
    QVERIFY(!form->Scheme());
    QVERIFY(!Part<TPBMouseOver>(*window, "PaintBoxScheme")->isVisible());
    QVERIFY(!Part<QPushButton>(*form, "BtnExport")->isEnabled());
  }

  // A variant file that cannot be read is named in the message, and the scheme stays.
  void UnreadableGenomesKeepScheme() {
    auto window = NewWindow(RandomSequence(2600, 4242));
    TTileForm* form = OpenTile(*window, 350, 450, 50, 2);
    QVERIFY(RunToEnd(*form));
    const std::shared_ptr<const TTileScheme> first = form->Scheme();
    // The run still ends with RunEnded, yet must leave the earlier scheme and exactly one message
    // that names this path.
    Part<QLineEdit>(*form, "EditGenomes")->setText(QStringLiteral("/nonexistent/variants.fa"));
    m_main.PromptScript.Messages.clear();
    QVERIFY(RunToEnd(*form));
    QCOMPARE(form->Scheme(), first);
    QCOMPARE(m_main.PromptScript.Messages.size(), 1);
    QVERIFY2(m_main.PromptScript.Messages.front().contains(QStringLiteral("/nonexistent/variants.fa")),
             qPrintable(m_main.PromptScript.Messages.front()));
  }
};

QTEST_MAIN(TTileFormTest)
#include "tileform_test.moc"
