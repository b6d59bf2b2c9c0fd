/*
 * Tests the document window's primer search and exports end to end: a full run, the specificity
 * check, cancelling, closing mid-search, the search log, order sheets and sending a primer to a
 * named local server. Windows come from the shared search helper, whose sequence file is
 * small.fst, and the fake main window records prompts and save answers. A search runs
 * asynchronously: Run starts it and shows the global progress form, and tests poll IsSearchRunning
 * through the event loop. Export failures surface as a single prompt error.
 */
#include <QAction>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTextEdit>
#include <QtEndian>
#include <QtTest>

#include "docwindow/childformseq.h"
#include "docwindow/formprintpreview.h"
#include "docwindow/frameparams.h"
#include "docwindow/frameprimerlist.h"
#include "docwindow/framepriminfo.h"
#include "docwindow/searchprogressform.h"
#include "docwindow/tessaronexport.h"
#include "docwindowfakes.h"
#include "richtext/richtextfile.h"
#include "searchwindowsupport.h"

using namespace vardelo;
using namespace vardelo::test;

class TDocWindowSearchTest : public QObject {
  Q_OBJECT

 private:
  // The helper's window is named small.fst, which the log and order sheet names below rely on.
  std::unique_ptr<TChildFormSeq> NewWindow(TFakeMain& main) { return NewSearchWindow(main); }

  // The lines of a CSV that must end each in CR LF.
  static QStringList ReadCsvLines(const QString& path) {
    // On failure the list holds a single line saying why, so QCOMPARE prints it as the difference.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("cannot read ") + path};
    const QByteArray bytes = file.readAll();
    // Every newline must belong to a CR LF: "a\r\nb\n" counts two newlines but one CR LF and is
    // rejected.
    if (!bytes.endsWith("\r\n") || bytes.count('\n') != bytes.count("\r\n"))
      return {QStringLiteral("not CR LF")};
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // Splitting text that ends in CR LF leaves an empty last entry.
    lines.removeLast();
    return lines;
  }

 private slots:
  void WholeSearchRun() {
    TFakeMain main;
    auto window = NewWindow(main);
    // The pairs tab comes with the first pair, while the search still runs.
    bool tabWhileRunning = false;
    // The action's changed signal fires when its enabled state changes, which happens while the
    // search still runs if pairs are shown early.
    QObject::connect(window->Action(TDocCommand::ViewPrimerPairs), &QAction::changed, window.get(), [&] {
      tabWhileRunning |=
          window->IsSearchRunning() &&
          Part<QTabWidget>(*window, "PageControl")->isTabVisible(TChildFormSeq::PagePrimerPairs);
    });
    // Starting a search shows the progress form and disables the buttons before Run returns.
    Run(*window, TDocCommand::PSSearch);
    TSearchProgressForm* progress = TSearchProgressForm::Current();
    QVERIFY(progress);
    QCOMPARE(progress->windowTitle(), QStringLiteral("Processing primers..."));
    QVERIFY(!Part<QPushButton>(*window, "BtnSearch")->isEnabled());
    QVERIFY(!Part<QPushButton>(*window, "BtnReset")->isEnabled());
    QVERIFY(window->IsSearchRunning());
    // Polls the event loop for up to 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearchRunning(), 60000);
    QVERIFY(tabWhileRunning);

    QVERIFY(TSearchProgressForm::Current() == nullptr);
    QVERIFY(window->PairList().Count() > 0);
    QCOMPARE(Part<TFramePrimerList>(*window, "FramePrimerList")->model()->rowCount(),
             int(window->PairList().Count()));
    QCOMPARE(Part<QTabWidget>(*window, "PageControl")->currentIndex(), int(TChildFormSeq::PagePrimerPairs));
    QVERIFY(Part<QTabWidget>(*window, "PageControl")->isTabVisible(TChildFormSeq::PagePrimerPairs));
    // The first pair is selected and placed into the document.
    QCOMPARE(Part<TFramePrimerList>(*window, "FramePrimerList")->SelectedRow(), 0);
    QVERIFY(Part<TFramePrimerList>(*window, "FramePrimerList")->EmptyText().isEmpty());
    const TPrimerPair* first = window->PairList().Pair(0);
    // The upper and lower positions must equal those of the first pair.
    QCOMPARE(window->Mol().UpperPos(), first->upper.position);
    QCOMPARE(window->Mol().LowerPos(), first->lower.position);
    QVERIFY(QFileInfo(window->TempLogFile()).size() > 0);
    QVERIFY(Part<QPushButton>(*window, "BtnSearch")->isEnabled());
    QVERIFY(window->Action(QStringLiteral("PSSearchLog"))->isEnabled());
    QVERIFY(Part<QPushButton>(*window, "BtnSearchLog")->isEnabled());
  }

  // With the specificity option on, a genome holding the sequence once keeps every pair, each with
  // its own product counted; a genome that cannot be read is one message before the search starts.
  void SpecificityCheck() {
    TFakeMain main;
    auto window = NewWindow(main);
    QTemporaryDir dir;
    const QString genome = dir.filePath(QStringLiteral("genome.fa"));
    {
      QFile file(genome);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // The genome holds the window's sequence exactly once.
      file.write(">g\n" + QByteArray::fromStdString(window->Mol().Sequence()) + "\n");
    }
    TSpecificitySettings settings;
    settings.Checked = true;
    // A path that does not exist is tried first.
    settings.Genome = dir.filePath(QStringLiteral("missing.fa")).toStdString();
    Part<TFrameParams>(*window, "FrameParams")->Parameters().SetSpecificity(settings);
    Run(*window, TDocCommand::PSSearch);
    // No progress form: the check fails before the search starts, with one message that names the
    // file.
    QVERIFY(TSearchProgressForm::Current() == nullptr);
    QCOMPARE(main.PromptScript.Messages.size(), 1);
    QVERIFY(main.PromptScript.Messages.front().contains(QStringLiteral("missing.fa")));
    QVERIFY(Part<QPushButton>(*window, "BtnSearch")->isEnabled());

    settings.Genome = genome.toStdString();
    Part<TFrameParams>(*window, "FrameParams")->Parameters().SetSpecificity(settings);
    Run(*window, TDocCommand::PSSearch);
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearchRunning(), 60000);
    QVERIFY(window->PairList().Count() > 0);
    // With the sequence once in the genome, each pair has exactly one product.
    QCOMPARE(window->PairList().Pair(0)->products, 1);
    QCOMPARE(Part<TFramePrimerList>(*window, "FramePrimerList")->model()->columnCount(), 11);
  }

  // Cancel in the pair phase keeps the pairs found so far; a second window's Search meanwhile only
  // brings the running search's progress window to the front.
  void CancelledSearchRun() {
    TFakeMain main;
    // A pair phase that lasts: ten thousand candidates on each side, few pairs accepted, the first early.
    main.WriteConfig(QStringLiteral("DIDUrized"), QStringLiteral("PrimerCountLimit"),
                     QStringLiteral("100000"));
    main.WriteConfig(QStringLiteral("DIDUrized"), QStringLiteral("PrimerPairCountLimit"),
                     QStringLiteral("10000000"));
    auto window = NewSearchWindow(main, RandomSequence(20000));
    TSearchParameters& params = Part<TFrameParams>(*window, "FrameParams")->Parameters();
    // Upper primers come from bases up to 10000 and lower primers from 10001 to 20000 of the
    // 20000-base sequence.
    params.SetValue("PCRUpperStop", 10000);
    params.SetValue("PCRLowerStart", 10001);
    params.SetValue("PCRLowerStop", 20000);
    params.SetValue("PCRPrimersTmDifference", 0);
    Part<TFrameParams>(*window, "FrameParams")->UpdateFields();
    auto other = NewWindow(main);
    Run(*window, TDocCommand::PSSearch);
    TSearchProgressForm* progress = TSearchProgressForm::Current();
    QVERIFY(progress);
    // A second Search while one runs starts nothing and keeps the same progress form.
    Run(*other, TDocCommand::PSSearch);
    QCOMPARE(TSearchProgressForm::Current(), progress);
    QVERIFY(Part<QPushButton>(*other, "BtnSearch")->isEnabled());
    QVERIFY(!other->IsSearchRunning());

    // Stale cancel requests (another progress window) are ignored.
    QCoreApplication::postEvent(window.get(), new TSearchCancelEvent(other.get()));
    while (window->PairList().Count() == 0 && window->IsSearchRunning()) QCoreApplication::processEvents();
    QVERIFY(window->IsSearchRunning());
    // Pairs found before the cancel; the count afterwards must not be lower.
    const auto found = window->PairList().Count();
    QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearchRunning(), 60000);

    QVERIFY(TSearchProgressForm::Current() == nullptr);
    QVERIFY(window->PairList().Count() >= found);
    // A cancelled search did not run to its end: no claim that nothing was found.
    QVERIFY(Part<TFramePrimerList>(*window, "FramePrimerList")->EmptyText().isEmpty());
    QCOMPARE(Part<TFramePrimerList>(*window, "FramePrimerList")->model()->rowCount(),
             int(window->PairList().Count()));
    QCOMPARE(Part<QTabWidget>(*window, "PageControl")->currentIndex(), int(TChildFormSeq::PagePrimerPairs));
    bool bold = false;
    // LastLogLine reports the log's last line and whether it is bold.
    QCOMPARE(LastLogLine(window->TempLogFile(), &bold), QStringLiteral("Search canceled by user!"));
    QVERIFY(bold);
  }

  // Closing a window stops its search and waits for it before the pair list goes.
  void CloseDuringSearch() {
    TFakeMain main;
    auto window = NewWindow(main);
    Run(*window, TDocCommand::PSSearch);
    QVERIFY(window->IsSearchRunning());
    // Close succeeds while a search runs and returns only after the search has stopped and its
    // progress form is gone, so reset destroys an idle window.
    QVERIFY(window->close());
    QVERIFY(!window->IsSearchRunning());
    QVERIFY(TSearchProgressForm::Current() == nullptr);
    window.reset();
  }

  // "Search log..." shows the log of the search that just ran, with its counters, 520 pixels wide.
  void SearchLogShowsTheLastSearch() {
    TFakeMain main;
    auto window = NewWindow(main);
    Run(*window, TDocCommand::PSSearch);
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearchRunning(), 60000);
    QString caption;
    QString text;
    int width = 0;
    QVERIFY(InModalDialog([&] { Part<QPushButton>(*window, "BtnSearchLog")->click(); },
                          [&](QDialog& dialog) {
                            caption = dialog.windowTitle();
                            width = dialog.width();
                            text = static_cast<TFormPrintPreview&>(dialog).TextBox()->toPlainText();
                          }));
    QCOMPARE(caption, QStringLiteral("Search log"));
    QCOMPARE(width, 520);
    QVERIFY(text.contains(QLatin1String("Filename      : small.fst")));
    // Multiline mode anchors to each line; the captured count must equal the pair list's.
    const QRegularExpression accepted(QStringLiteral("^Accepted primer pairs +(\\d+)$"),
                                      QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = accepted.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    QCOMPARE(match.captured(1).toLongLong(), qint64(window->PairList().Count()));
    QVERIFY(text.contains(QLatin1String("Total  (actual)")));
  }

  void ExportRecord_data() {
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("upper") << true << QByteArray("ACGTACGTACGTACGTACGT + x.fa -  Upper primer");
    // The lower record is the reverse complement of GGGGCCCCAAAATTTTGGCC, inserted at index 400,
    // which is 1-based position 401.
    QTest::newRow("lower") << false << QByteArray("GGCCAAAATTTTGGGGCCCC + x.fa -  Lower primer");
  }
  void ExportRecord() {
    QFETCH(bool, upper);
    QFETCH(QByteArray, text);
    TFakeMain main;
    auto window = NewWindow(main);
    std::string sequence = RandomSequence();
    sequence.replace(10, 20, "ACGTACGTACGTACGTACGT");
    sequence.replace(400, 20, "GGGGCCCCAAAATTTTGGCC");
    window->Mol().SetSequence(sequence);
    window->Mol().SetFileName("/some/where/x.fa");
    window->Mol().SetUpperPrimer(false, 11, 20, "");
    window->Mol().SetLowerPrimer(false, 401, 20, "");

    // Clears a stale socket of the same name so listen succeeds.
    QLocalServer::removeServer(QString::fromLatin1(kTessaronServerName));
    QLocalServer server;
    QVERIFY(server.listen(QString::fromLatin1(kTessaronServerName)));
    // The last state update may have disabled the export, so it is enabled by force.
    RunDespiteState(*window, upper ? TDocCommand::ExportUpperToTessaron : TDocCommand::ExportLowerToTessaron);
    QTRY_VERIFY(server.hasPendingConnections());
    QLocalSocket* socket = server.nextPendingConnection();
    QByteArray received = socket->readAll();
    // Reads until the 8-byte header, the text and its terminating NUL have arrived, or one second
    // passes with no data.
    while (received.size() < 8 + text.size() + 1 && socket->waitForReadyRead(1000))
      received += socket->readAll();
    // Two little-endian 32-bit words lead the record: the first must be 1, the second the text
    // length including the NUL. For the upper row that is 43 + 1 = 44.
    QCOMPARE(qFromLittleEndian<quint32>(received.constData()), 1U);
    QCOMPARE(qFromLittleEndian<quint32>(received.constData() + 4), quint32(text.size() + 1));
    QCOMPARE(received.mid(8), text + QByteArray(1, '\0'));
    QVERIFY(main.PromptScript.Messages.isEmpty());
  }

  // The pair list's order sheet holds every pair in the list's order, read back from the file; the
  // panels' holds the current primers; a folder that cannot be written gives the save error.
  void ExportOrderSheet() {
    TFakeMain main;
    auto window = NewWindow(main);
    Run(*window, TDocCommand::PSSearch);
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearchRunning(), 60000);
    // After sorting, row order differs from serial order, so the names below follow serial
    // numbers, not rows.
    Part<TFramePrimerList>(*window, "FramePrimerList")->SortByProductLength();
    const TPrimerPairList& pairs = window->PairList();
    QVERIFY(pairs.Count() > 1);

    const QString listPath = main.Path(QStringLiteral("sheets/list.csv"));
    QVERIFY(QDir().mkpath(QFileInfo(listPath).absolutePath()));
    main.SaveAnswers << listPath;
    Part<TFramePrimerList>(*window, "FramePrimerList")->ExportOrderSheetAction()->trigger();
    // The suggested name comes from small.fst, and the chosen file's folder becomes the working
    // directory.
    QCOMPARE(main.Suggested.last(), QStringLiteral("small.csv"));
    QCOMPARE(main.Working, QFileInfo(listPath).absolutePath());
    QStringList expected{QStringLiteral("Name,Sequence,Scale,Purification")};
    // In the list's order, named by the number of its first column.
    for (qint64 row = 0; row < pairs.Count(); ++row) {
      const TPrimerPair* pair = pairs.Pair(row);
      // Serials are 0-based: serial 4 gives small_F5 and small_R5.
      const int number = pair->serial + 1;
      expected << QStringLiteral("small_F%1,%2,25nm,STD")
                      .arg(number)
                      .arg(QString::fromStdString(pair->upper.sequence))
               << QStringLiteral("small_R%1,%2,25nm,STD")
                      .arg(number)
                      .arg(QString::fromStdString(pair->lower.reversed));
    }
    QCOMPARE(ReadCsvLines(listPath), expected);

    const QString currentPath = main.Path(QStringLiteral("current.csv"));
    main.SaveAnswers << currentPath;
    // The search placed the first pair in the document, so the primer panel's export is enabled.
    QVERIFY(Part<TFramePrimerInfo>(*window, "FramePrimerInfo")->ExportOrderSheetAction()->isEnabled());
    Part<TFramePrimerInfo>(*window, "FramePrimerInfo")->ExportOrderSheetAction()->trigger();
    QCOMPARE(
        ReadCsvLines(currentPath),
        (QStringList{
            QStringLiteral("Name,Sequence,Scale,Purification"),
            QStringLiteral("small_F1,%1,25nm,STD").arg(QString::fromStdString(window->Mol().UpperPrimer())),
            QStringLiteral("small_R1,%1,25nm,STD")
                .arg(QString::fromStdString(window->Mol().LowerPrimer53()))}));

    // A file in a folder that does not exist; the export must not create the folder.
    main.SaveAnswers << main.Path(QStringLiteral("no-such-folder/x.csv"));
    Part<TFramePrimerList>(*window, "FramePrimerList")->ExportOrderSheetAction()->trigger();
    QCOMPARE(main.PromptScript.Messages.size(), 1);
    QVERIFY(
        main.PromptScript.Messages.first().startsWith(QStringLiteral("error: The file could not be saved!")));
    QVERIFY(!QFileInfo::exists(main.Path(QStringLiteral("no-such-folder"))));
  }

  void ExportStartFailure_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    // Each path must produce the prompt's error with its code; the codes are compared as given.
    QTest::newRow("missing folder") << "no-such-folder/tessaron" << 3;
    QTest::newRow("missing file") << "tessaron" << 2;
    QTest::newRow("not a program") << "Config.ini" << 31;
  }
  void ExportStartFailure() {
    QFETCH(QString, path);
    QFETCH(int, code);
    TFakeMain main;
    // Set before the window is built, relative to the fake program folder.
    main.Tessaron = main.Path(path);
    auto window = NewWindow(main);
    window->Mol().SetUpperPrimer(false, 11, 20, "");
    // No server listens, so the export has to start the program at `path`, and that fails.
    QLocalServer::removeServer(QString::fromLatin1(kTessaronServerName));
    RunDespiteState(*window, TDocCommand::ExportUpperToTessaron);
    QCOMPARE(
        main.PromptScript.Messages,
        QStringList{QStringLiteral("error: Error occured when Vardelo tried to open Tessaron! ErrorCode = %1")
                        .arg(code)});
  }
};

QTEST_MAIN(TDocWindowSearchTest)
#include "docwindowsearch_test.moc"
