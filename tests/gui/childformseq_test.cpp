/*
 * Qt Test cases for the sequence document window TChildFormSeq, run against a fake main window.
 * They cover opening each file format and projects, the enabled and checked state of the window's
 * actions for each primer state, keyboard and length-field commands, find and navigation, colour
 * settings, layout on small screens, close queries, and saving sequences and results. Each test
 * builds a TFakeMain and creates the window, often through NewWindow. It then acts through
 * actions, buttons or TDocCommand runs, and checks the document's TPrimerMolInfo together with the
 * prompts and save-dialog answers the fake main recorded. Tests that leave a changed document
 * switch the window's close query off before the window goes out of scope.
 */
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "applookguard.h"
#include "docwindow/childformseq.h"
#include "docwindow/findseqdialog.h"
#include "docwindow/formprintpreview.h"
#include "docwindow/framedimers.h"
#include "docwindow/frameparams.h"
#include "docwindow/framepriminfo.h"
#include "docwindowfakes.h"
#include "richtext/richtextfile.h"

using namespace vardelo;
using namespace vardelo::test;

// Each slot builds its own TFakeMain, so settings written with WriteConfig, queued answers and
// recorded messages never reach another test.
class TChildFormSeqTest : public QObject {
  Q_OBJECT

 private:
  // Types `text` into the find dialog and presses its Find Next.
  static void FindNext(TChildFormSeq& window, const QString& text) {
    // The dialog and its button are looked up under their object names, and the text is set and
    // Find Next clicked the way a user would do it.
    auto* dialog = Part<TFindSeqDialog>(window, "FindDialog");
    dialog->SetFindText(text);
    Part<QPushButton>(*dialog, "BtnFindNext")->click();
  }

  // A shown window of 800 x 600 on `sequence` (as if typed in: no file of its own).
  // `attach`: the main window's length fields forward to this window (it is the active one).
  std::unique_ptr<TChildFormSeq> NewWindow(TFakeMain& main, const std::string& sequence, bool attach = true) {
    // The window is created before any sequence is given, so each setup step below runs on a
    // window that already exists.
    auto window = std::make_unique<TChildFormSeq>(main);
    if (attach) main.Attach(window.get());
    window->resize(800, 600);
    window->show();
    // An empty argument leaves the window without a sequence; StateUpdate's "no sequence" row
    // relies on this.
    if (!sequence.empty()) window->Mol().SetSequence(sequence);
    // The name is set after the sequence, so the window has a file name but no file of its own;
    // FailedSaveChangesNothing expects HasFile to be false with this name.
    window->Mol().SetFileName("/data/example.fst");
    // The tests change the document directly through Mol(), which bypasses the commands, so the
    // action states have to be recomputed here.
    window->ActionState();
    return window;
  }

 private slots:
  // Each row gives a file name whose extension selects the reader, and a content that wraps the
  // same 57 bases in that format's framing.
  void OpensEachFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    const QByteArray bases = "ACGTTGCAAGGCTTAACCGGTTAAGGCCTTAGACATGCATGCAGTCAGTTGACCAGT";
    // The FASTA row uses CRLF line ends; the EMBL row lowers the case; the GenBank and GCG rows
    // put a position number before the bases; the PIR row ends with a star.
    QTest::newRow("FASTA") << "seq.fst" << (">x description\r\n" + bases + "\r\n");
    QTest::newRow("plain text") << "seq.txt" << bases;
    QTest::newRow("EMBL") << "seq.emb"
                          << ("ID   X\nDE   desc\nSQ   Sequence\n     " + bases.toLower() + "\n//\n");
    QTest::newRow("GenBank") << "seq.gb"
                             << ("LOCUS x\nDEFINITION  desc\nORIGIN\n        1 " + bases + "\n//\n");
    QTest::newRow("PIR") << "seq.pir" << (">P1;X\n" + bases + "*\n");
    // The GCG header states the same 57 bases that the test expects to be read.
    QTest::newRow("GCG") << "seq.seq" << ("x  Length: 57  Type: N  Check: 1 ..\n\n       1 " + bases + "\n");
  }
  void OpensEachFormat() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    TFakeMain main;
    QVERIFY(WriteFile(main.Path(name), content));
    TChildFormSeq window(main);
    window.Mol().SetFileName(main.Path(name).toStdString());
    window.FileOpen();
    // Every format must give exactly 57 letters: position numbers, PIR's star and line ends must
    // not be counted, and EMBL's lower-case bases must be.
    QCOMPARE(window.Mol().SeqLength(), 57);
    // The title is the bare file name, without the main window's folder.
    QCOMPARE(window.windowTitle(), name);
    QVERIFY(main.PromptScript.Messages.isEmpty());
    QVERIFY(window.Action(QStringLiteral("FileSaveSequence"))->isEnabled());
  }

  // A project brings its sequence, primers and search parameters back.
  void OpensProjectWithParameters() {
    TFakeMain main;
    const QString path = main.Path(QStringLiteral("work.vdp"));
    {
      // RandomSequence() gives 600 bases here, which is what the length and range checks below
      // expect.
      auto window = NewWindow(main, RandomSequence());
      // This is an ordinary upper primer (not custom) at base 11, 20 bases long; the reopened
      // project must bring position 11 back.
      window->Mol().SetUpperPrimer(false, 11, 20, "");
      // SaveAnswers queues the path the fake save dialog returns to the next save.
      main.SaveAnswers << path;
      Run(*window, TDocCommand::FileSaveSequenceAs);
      QVERIFY(QFileInfo::exists(path));
      // Saving also moves the main window's working folder to the folder of the saved file.
      QCOMPARE(main.Working, QFileInfo(path).absolutePath());
    }
    // The writing window was destroyed at the closing brace, so this fresh window sees only what
    // the project file holds.
    TChildFormSeq window(main);
    window.Mol().SetFileName(path.toStdString());
    window.FileOpen();
    QCOMPARE(window.Mol().SeqLength(), 600);
    QCOMPARE(window.Mol().UpperPos(), 11);
    // The search range bound of the reopened parameters is 600, the length of the sequence.
    QCOMPARE(Part<TFrameParams>(window, "FrameParams")->Parameters().RangeBound(), 600);
  }

  // The missing .fst file and the unreadable .xyz file each end with their own error message as
  // the last prompt.
  void FailedOpenClosesWindow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("lastMessage");
    QTest::newRow("missing file") << "nothing.fst"
                                  << "error: File do not exists or could not be loaded!";
    QTest::newRow("not a sequence") << "bad.xyz"
                                    << "error: Sequence file was not recognized!";
  }
  void FailedOpenClosesWindow() {
    QFETCH(QString, name);
    QFETCH(QString, lastMessage);
    TFakeMain main;
    // Only the unrecognised case writes a file, so that its failure comes from the format and not
    // from a missing file.
    if (name != QLatin1String("nothing.fst")) QVERIFY(WriteFile(main.Path(name), "ACGT"));
    auto* window = new TChildFormSeq(main);
    // With WA_DeleteOnClose set, the close that follows the failed open also deletes the window,
    // and the QPointer then becomes null.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QPointer<TChildFormSeq> alive(window);
    window->Mol().SetFileName(main.Path(name).toStdString());
    window->FileOpen();
    QVERIFY(!main.PromptScript.Messages.isEmpty());
    QCOMPARE(main.PromptScript.Messages.last(), lastMessage);
    // The close may only take effect once events are processed; QTRY_VERIFY keeps the event loop
    // running until the pointer is null or the time runs out.
    QTRY_VERIFY(alive.isNull());
    // The failed open asks nothing about saving.
    for (const QString& message : main.PromptScript.Messages)
      QVERIFY(!message.startsWith(QLatin1String("ask")));
  }

  // The state number picks the setup in StateUpdate; "enabled" lists every watched action that
  // must be enabled and "checked" lists the fix items that must be checked.
  void StateUpdate_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("checked");
    // These four actions are enabled in every state, even without a sequence.
    const QStringList always{"FilePrint", "FilePrintPreview", "PrimerProperties", "FileClose"};
    const QStringList sequence =
        always + QStringList{"FileSaveSequence", "EditCopySequenceToClipBoard", "ToTheEnd",
                             "FixCustomPrimer",  "ChangeUpperPrimerLength",     "ChangeLowerPrimerLength"};
    const QStringList upper{"EditCopyUpperPrimerToClipBoard", "EraseUpperPrimer", "MoveToUpperPrimer",
                            "FixCurrentUpperPrimer"};
    const QStringList lower{"EditCopyLowerPrimerToClipBoard", "EraseLowerPrimer", "MoveToLowerPrimer",
                            "FixCurrentLowerPrimer"};
    // Without a sequence, only the four always-on actions and the two length commands are enabled.
    QTest::newRow("no sequence") << 0
                                 << (always +
                                     QStringList{"ChangeUpperPrimerLength", "ChangeLowerPrimerLength"})
                                 << QStringList{};
    QTest::newRow("sequence only") << 1 << sequence << QStringList{};
    QTest::newRow("upper only") << 2 << (sequence + upper) << QStringList{};
    QTest::newRow("both with product")
        << 3 << (sequence + upper + lower + QStringList{"EditCopyPCRProductToClipBoard"}) << QStringList{};
    // Fixing the upper primer keeps all the primer actions but locks the upper length command, and
    // FixCurrentUpperPrimer shows checked.
    QStringList fixedUpper = sequence + upper + lower + QStringList{"EditCopyPCRProductToClipBoard"};
    fixedUpper.removeAll(QStringLiteral("ChangeUpperPrimerLength"));
    QTest::newRow("fixed upper") << 4 << fixedUpper << QStringList{"FixCurrentUpperPrimer"};
    // A custom upper primer has no position, so moving to it and fixing it are disabled, and the
    // product copy stays disabled even though a lower primer is placed.
    QStringList customUpper =
        sequence + lower + QStringList{"EditCopyUpperPrimerToClipBoard", "EraseUpperPrimer"};
    customUpper.removeAll(QStringLiteral("ChangeUpperPrimerLength"));
    QTest::newRow("custom upper") << 5 << customUpper << QStringList{"FixCustomPrimer"};
    // The document holds at most one custom primer: defining the lower one releases the upper one.
    QTest::newRow("custom lower after custom upper")
        << 6
        << (sequence + upper + QStringList{"EditCopyLowerPrimerToClipBoard", "EraseLowerPrimer"})
               .filter(QRegularExpression("^(?!ChangeLower)"))
        << QStringList{"FixCustomPrimer"};
  }
  void StateUpdate() {
    QFETCH(int, state);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, checked);
    TFakeMain main;
    // State 0 passes an empty sequence, so no sequence is set; every other state gets 600 random
    // bases.
    auto window = NewWindow(main, state == 0 ? std::string() : RandomSequence());
    TPrimerMolInfo& mol = window->Mol();
    if (state == 2 || state == 3) mol.SetUpperPrimer(false, 11, 20, "");
    if (state == 3) mol.SetLowerPrimer(false, 401, 20, "");
    if (state == 4) {
      mol.SetUpperPrimer(false, 11, 20, "");
      mol.SetLowerPrimer(false, 401, 20, "");
      // The fix goes through the command and not through Mol(), so that the command itself sets
      // the checked state that the row expects.
      Run(*window, TDocCommand::FixCurrentUpperPrimer);
    }
    // A custom primer is given position -1 and its own 18 letters instead of a place on the
    // sequence.
    if (state == 5) mol.SetUpperPrimer(true, -1, 18, "GATTACAGATTACAGATT");
    if (state == 5) mol.SetLowerPrimer(false, 401, 20, "");
    if (state == 6) {
      mol.SetUpperPrimer(false, 11, 20, "");
      mol.SetLowerPrimer(true, -1, 18, "TTAGACATTAGACATTAG");
    }
    window->ActionState();

    // PSSearchLog and ExportUpperToTessaron appear in no row's list, so they must be disabled in
    // every state.
    const QStringList watched{"FilePrint",
                              "FilePrintPreview",
                              "PrimerProperties",
                              "FileClose",
                              "FileSaveSequence",
                              "EditCopySequenceToClipBoard",
                              "ToTheEnd",
                              "FixCustomPrimer",
                              "EditCopyUpperPrimerToClipBoard",
                              "EraseUpperPrimer",
                              "MoveToUpperPrimer",
                              "FixCurrentUpperPrimer",
                              "EditCopyLowerPrimerToClipBoard",
                              "EraseLowerPrimer",
                              "MoveToLowerPrimer",
                              "FixCurrentLowerPrimer",
                              "EditCopyPCRProductToClipBoard",
                              "ChangeUpperPrimerLength",
                              "ChangeLowerPrimerLength",
                              "PSSearchLog",
                              "ExportUpperToTessaron"};
    // Each watched action's enabled state must match whether the row lists it; QVERIFY2 names the
    // action that differs.
    for (const QString& name : watched)
      QVERIFY2(window->Action(name)->isEnabled() == enabled.contains(name), qPrintable(name));
    for (const char* name : {"FixCurrentUpperPrimer", "FixCurrentLowerPrimer", "FixCustomPrimer"})
      QVERIFY2(window->Action(QLatin1String(name))->isChecked() == checked.contains(QLatin1String(name)),
               name);
    // The main window's length field follows its command.
    QCOMPARE(main.UpperLengthField()->isEnabled(), !mol.UpperFixed());
    // The primer pairs page stays hidden in every state.
    QVERIFY(!Part<QTabWidget>(*window, "PageControl")->isTabVisible(TChildFormSeq::PagePrimerPairs));
  }

  // Each list holds the upper position and length, then the lower position and length; a position
  // of -1 means no primer. The field value is checked only when it is not 0.
  void KeyboardAndLengthCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("before");  // upper pos, len, lower pos, len (pos -1: none)
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("field");  // the length field afterwards, 0 when not checked
    const QList<int> none{-1, 20, -1, 20};
    // F5 at 15 bases changes nothing, so 15 is the shortest length it allows.
    QTest::newRow("F5 at 15 bases does nothing")
        << "UpperLengthShorter" << QList<int>{100, 15, -1, 20} << QList<int>{100, 15, -1, 20} << 0;
    // The upper primer spans bases 100 to 115; shortening by one moves its start to 101, so the 3'
    // end stays at 115.
    QTest::newRow("F5 at 16 keeps the 3' end")
        << "UpperLengthShorter" << QList<int>{100, 16, -1, 20} << QList<int>{101, 15, -1, 20} << 15;
    // At base 1 the start cannot move left, so the primer grows to the right instead.
    QTest::newRow("F8 at base 1 grows to the right")
        << "UpperLengthLonger" << QList<int>{1, 20, -1, 20} << QList<int>{1, 21, -1, 20} << 21;
    QTest::newRow("F6 steps back") << "UpperStepBackward" << QList<int>{100, 20, -1, 20}
                                   << QList<int>{99, 20, -1, 20} << 0;
    QTest::newRow("F9 at 15 bases does nothing")
        << "LowerLengthShorter" << QList<int>{-1, 20, 300, 15} << QList<int>{-1, 20, 300, 15} << 0;
    // On 600 bases, placing at 581 gives position 580 with length 20, which covers bases 580 to
    // 599.
    QTest::newRow("lower placed at the end stops one base short")
        << "PlaceLowerAtEnd" << none << QList<int>{-1, 20, 580, 20} << 0;
    // Length 21 from 580 reaches base 600, the last base.
    QTest::newRow("F12 then reaches the last base")
        << "LowerLengthLonger" << QList<int>{-1, 20, 580, 20} << QList<int>{-1, 20, 580, 21} << 21;
    QTest::newRow("F11 at the end stays")
        << "LowerStepForward" << QList<int>{-1, 20, 580, 20} << QList<int>{-1, 20, 580, 20} << 0;
    QTest::newRow("keys off the Graph page do nothing")
        << "F8 on search page" << QList<int>{100, 20, -1, 20} << QList<int>{100, 20, -1, 20} << 0;
    // The old end is 100 + 20 - 1 = 119, and keeping it with length 25 gives a start of 119 - 25 +
    // 1 = 95.
    QTest::newRow("upper length keeps the 3' end")
        << "upper field 25" << QList<int>{100, 20, -1, 20} << QList<int>{95, 25, -1, 20} << 25;
    // The end is base 24, so a length of 25 would start at base 0; the change is refused and the
    // field goes back to 20.
    QTest::newRow("upper length before base 1 resets the field")
        << "upper field 25" << QList<int>{5, 20, -1, 20} << QList<int>{5, 20, -1, 20} << 20;
    QTest::newRow("upper length without primer is kept")
        << "upper field 25" << none << QList<int>{-1, 25, -1, 20} << 25;
    QTest::newRow("fixed upper resets the field")
        << "fixed upper field 25" << QList<int>{100, 20, -1, 20} << QList<int>{100, 20, -1, 20} << 20;
    // The lower primer keeps its position of 570 and grows to length 25.
    QTest::newRow("lower length keeps the 3' end")
        << "lower field 25" << QList<int>{-1, 20, 570, 20} << QList<int>{-1, 20, 570, 25} << 25;
    // 570 + 35 - 1 = 604 lies past base 600, so the change is refused and the field shows 20
    // again.
    QTest::newRow("lower length past the end resets the field")
        << "lower field 35" << QList<int>{-1, 20, 570, 20} << QList<int>{-1, 20, 570, 20} << 20;
  }
  void KeyboardAndLengthCommands() {
    QFETCH(QString, command);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(int, field);
    TFakeMain main;
    auto window = NewWindow(main, RandomSequence());
    TPrimerMolInfo& mol = window->Mol();
    // Only a positive position places a primer; -1 leaves that strand without one.
    if (before[0] > 0) mol.SetUpperPrimer(false, before[0], before[1], "");
    if (before[2] > 0) mol.SetLowerPrimer(false, before[2], before[3], "");
    if (command == QLatin1String("PlaceLowerAtEnd")) {
      window->PlaceLowerPrimer(581, 20);
    } else if (command == QLatin1String("F8 on search page")) {
      // The keys act only on the Graph page, so F8 is sent while the search page is shown.
      Part<QTabWidget>(*window, "PageControl")->setCurrentIndex(TChildFormSeq::PagePrimerSearch);
      window->Action(QStringLiteral("UpperLengthLonger"))->trigger();
    } else if (command.startsWith(QLatin1String("fixed upper field"))) {
      Run(*window, TDocCommand::FixCurrentUpperPrimer);
      // section(' ', -1) takes the last word of the command, so "fixed upper field 25" sets 25.
      main.UpperLengthField()->setValue(command.section(QLatin1Char(' '), -1).toInt());
    } else if (command.startsWith(QLatin1String("upper field"))) {
      main.UpperLengthField()->setValue(command.section(QLatin1Char(' '), -1).toInt());
    } else if (command.startsWith(QLatin1String("lower field"))) {
      main.LowerLengthField()->setValue(command.section(QLatin1Char(' '), -1).toInt());
    } else {
      window->Action(command)->trigger();
    }
    QCOMPARE(QList<int>({mol.UpperPos(), mol.UpperLength(), mol.LowerPos(), mol.LowerLength()}), after);
    if (field != 0) {
      // Lower action names and "lower field" commands check the lower field; every other command,
      // "F8 on search page" included, checks the upper field.
      QSpinBox* spin =
          command.startsWith(QLatin1String("Lower")) || command.startsWith(QLatin1String("lower"))
              ? main.LowerLengthField()
              : main.UpperLengthField();
      QCOMPARE(spin->value(), field);
    }
  }

  void LengthFieldsShownSilently_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("shown");
    // In every row the field must go on showing 20, the length of the active window's primer.
    QTest::newRow("primer placed in a window in the background") << "place" << 20;
    QTest::newRow("Reset of a window in the background") << "reset" << 20;
    QTest::newRow("fixed primer resets the field") << "fixed" << 20;
  }
  // The fields show the active window's lengths only, and showing a length must not run the length
  // command, which would resize the active window's primer.
  void LengthFieldsShownSilently() {
    QFETCH(QString, trigger);
    QFETCH(int, shown);
    TFakeMain main;
    // The configured default of 24 sets Reset's result apart from both 20 and 25.
    main.WriteConfig(QStringLiteral("Analyse"), QStringLiteral("UpperLength"), QStringLiteral("24"));
    auto active = NewWindow(main, RandomSequence());
    active->Mol().SetUpperPrimer(false, 100, 20, "");
    // The background window is not attached and gets a different sequence, from seed 777.
    auto background = NewWindow(main, RandomSequence(600, 777), false);
    // The spy counts valueChanged: showing a length must not emit it, since the main window would
    // otherwise run the length command on the active window.
    QSignalSpy changes(main.UpperLengthField(), &QSpinBox::valueChanged);
    if (trigger == QLatin1String("place")) {
      background->PlaceUpperPrimer(200, 25);
      QCOMPARE(background->Mol().UpperLength(), 25);
    } else if (trigger == QLatin1String("reset")) {
      Part<QPushButton>(*background, "BtnReset")->click();
      QCOMPARE(background->Mol().UpperLength(), 24);
    } else {
      Run(*active, TDocCommand::FixCurrentUpperPrimer);
      main.UpperLengthField()->setValue(30);
      // From here on nothing may emit valueChanged, yet the field must read 20.
      changes.clear();
      // The command's own check, not only its disabled action, keeps the fixed primer.
      RunDespiteState(*active, TDocCommand::ChangeUpperPrimerLength);
    }
    QCOMPARE(main.UpperLengthField()->value(), shown);
    QCOMPARE(changes.count(), 0);
    // The active window's primer must still be at 100 with 20 bases, whatever happened in the
    // background.
    QCOMPARE(QList<int>({active->Mol().UpperPos(), active->Mol().UpperLength()}), QList<int>({100, 20}));
    // Both windows hold changed documents, so their close queries are switched off to keep
    // destruction from asking.
    background->SetCloseQueryEnabled(false);
    active->SetCloseQueryEnabled(false);
  }

  // Names the file system holds in UTF-8 must come back unchanged: as Latin-1 they would be mangled.
  void FileNamesInOtherScripts() {
    TFakeMain main;
    const QString sequenceFile = main.Path(QStringLiteral("Größe-序列.fst"));
    QFile file(sequenceFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(">x\n" + QByteArray::fromStdString(RandomSequence()) + "\n");
    file.close();
    auto window = std::make_unique<TChildFormSeq>(main);
    // encodeName gives the name in the file system's byte form, which SetFileName takes as a
    // std::string.
    window->Mol().SetFileName(QFile::encodeName(sequenceFile).toStdString());
    window->FileOpen();
    QCOMPARE(window->Mol().SeqLength(), 600);
    QCOMPARE(window->windowTitle(), QStringLiteral("Größe-序列.fst"));

    // The two answers are used in order: the first by the sequence Save As, the second by the
    // results Save As.
    main.SaveAnswers << main.Path(QStringLiteral("Kopie-序列.fst")) << main.Path(QStringLiteral("结果.rtf"));
    Run(*window, TDocCommand::FileSaveSequenceAs);
    QVERIFY(QFileInfo::exists(main.Path(QStringLiteral("Kopie-序列.fst"))));
    QCOMPARE(window->windowTitle(), QStringLiteral("Kopie-序列.fst"));
    Run(*window, TDocCommand::FileSaveResultsAs);
    QVERIFY(QFileInfo::exists(main.Path(QStringLiteral("结果.rtf"))));
    QVERIFY(main.PromptScript.Messages.isEmpty());
    // A new sequence (seed 99) marks the document as changed, so closing must ask; Cancel keeps
    // the window open.
    window->Mol().SetSequence(RandomSequence(600, 99));
    main.PromptScript.Answers << TPromptAnswer::Cancel;
    QVERIFY(!window->close());
    // The question must name the file in its saved, non-Latin form.
    QVERIFY(main.PromptScript.Messages.last().contains(QStringLiteral("(Kopie-序列.fst)")));
    window->SetCloseQueryEnabled(false);
  }

  // A maximised document window (the program's 10 point font) shows all the search page's groups
  // and buttons without scrolling sideways, genome coordinates in the range fields included.
  void SearchPageFitsTheScreen_data() {
    QTest::addColumn<QSize>("size");
    // The size is the space left for the document window, not the size of the screen.
    QTest::newRow("1280 x 800 screen") << QSize(1276, 660);
    // The first start's window on a 1152 x 720 screen: nine tenths of it, less menu, tool and status bars.
    QTest::newRow("1152 x 720 screen") << QSize(1030, 520);
  }
  void SearchPageFitsTheScreen() {
    QFETCH(QSize, size);
    // The guard puts back the font and style that this test changes below, even if a check fails.
    const TAppLookGuard look;
    QFont font = QApplication::font();
    font.setPointSizeF(10);
    QApplication::setFont(font);
    QApplication::setStyle(QStringLiteral("Fusion"));
    TFakeMain main;
    auto window = NewWindow(main, RandomSequence());
    // With 100 million bases, the range fields must fit nine-digit coordinates.
    window->Mol().SetSequence(std::string(100000000, 'A'));
    window->resize(size);
    Part<QTabWidget>(*window, "PageControl")->setCurrentIndex(TChildFormSeq::PagePrimerSearch);
    // Pending layout and resize events are processed so that the geometry checked below is final.
    QApplication::processEvents();
    QWidget* page = Part<QTabWidget>(*window, "PageControl")->currentWidget();
    auto* scroll = Part<TFrameParams>(*window, "FrameParams")->findChild<QScrollArea*>();
    QVERIFY(scroll);
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    // The viewport rectangle is mapped into page coordinates so it can be compared with the group
    // boxes, which are mapped the same way.
    const QRect viewport(scroll->viewport()->mapTo(page, QPoint(0, 0)), scroll->viewport()->size());
    for (QGroupBox* group : Part<TFrameParams>(*window, "FrameParams")->findChildren<QGroupBox*>()) {
      const QRect box(group->mapTo(page, QPoint(0, 0)), group->size());
      QVERIFY2(box.right() <= viewport.right(), qPrintable(group->title()));
    }
    for (QPushButton* button :
         {Part<QPushButton>(*window, "BtnSearch"), Part<QPushButton>(*window, "BtnReset"),
          Part<QPushButton>(*window, "BtnSearchLog"), Part<QPushButton>(*window, "BtnWhatToRelax")}) {
      QVERIFY(button->isVisible());
      // Each button's whole rectangle must lie inside the page, not only its top-left corner.
      QVERIFY2(page->rect().contains(QRect(button->mapTo(page, QPoint(0, 0)), button->size())),
               qPrintable(button->text()));
    }
    window->SetCloseQueryEnabled(false);
  }

  // Colour settings: a system colour of the name table is the window's palette colour of the same
  // purpose; clNone keeps the default.
  void ColorSettings_data() {
    // The lower and PCR settings are fixed for every row; only the upper setting varies.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QColor>("expected");  // invalid: the palette colour `role`
    QTest::addColumn<int>("role");
    QTest::newRow("RGB") << "$00008000" << QColor(0, 128, 0) << 0;
    QTest::newRow("clHighlight") << "clHighlight" << QColor() << int(QPalette::Highlight);
    QTest::newRow("clWindow") << "clWindow" << QColor() << int(QPalette::Base);
    QTest::newRow("clBtnFace") << "clBtnFace" << QColor() << int(QPalette::Button);
    // The clNone row expects red, the upper colour the window starts with, because clNone keeps
    // it.
    QTest::newRow("clNone") << "clNone" << QColor(Qt::red) << 0;
  }
  void ColorSettings() {
    QFETCH(QString, setting);
    QFETCH(QColor, expected);
    QFETCH(int, role);
    TFakeMain main;
    main.WriteConfig(QStringLiteral("Visualization"), QStringLiteral("UpperColor"), setting);
    main.WriteConfig(QStringLiteral("Visualization"), QStringLiteral("LowerColor"),
                     QStringLiteral("clInfoBk"));
    main.WriteConfig(QStringLiteral("Visualization"), QStringLiteral("PCRColor"),
                     QStringLiteral("clWindowText"));
    auto window = NewWindow(main, RandomSequence());
    // The settings are read again after the config was written, since the window was created
    // before.
    window->ReadAnalysisSettings();
    const QPalette palette = window->palette();
    QCOMPARE(window->UpperColor(), expected.isValid() ? expected : palette.color(QPalette::ColorRole(role)));
    // clInfoBk maps to the palette's ToolTipBase, and clWindowText maps to Text.
    QCOMPARE(window->LowerColor(), palette.color(QPalette::ToolTipBase));
    QCOMPARE(window->PCRColor(), palette.color(QPalette::Text));
  }

  void KeysAndCaptions() {
    TFakeMain main;
    TChildFormSeq window(main);
    QCOMPARE(window.Action(QStringLiteral("UpperLengthShorter"))->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(window.Action(QStringLiteral("LowerLengthLonger"))->shortcut(), QKeySequence(Qt::Key_F12));
    QCOMPARE(window.Action(QStringLiteral("SearchFindSeq"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+F")));
    QCOMPARE(window.Action(QStringLiteral("MoveToUpperPrimer"))->text(),
             QStringLiteral("Move to &Upper primer"));
    QCOMPARE(window.Action(QStringLiteral("MoveToUpperPrimer"))->statusTip(),
             QStringLiteral("Jump to upper primer location"));
    // The search log command starts disabled because no search has written a log yet.
    QVERIFY(!window.Action(QStringLiteral("PSSearchLog"))->isEnabled());
    QList<int> groups;
    for (const auto& [group, menu] : window.MergeMenus()) groups << group;
    // The menus merge in order: one each in groups 0, 1 and 3, and three in group 2.
    QCOMPARE(groups, QList<int>({0, 1, 2, 2, 2, 3}));
    QCOMPARE(window.SaveMenu()->actions().size(), 2);
  }

  void Navigation() {
    TFakeMain main;
    auto window = NewWindow(main, RandomSequence());
    const int span = Part<QScrollBar>(*window, "ScrollBar")->pageStep();
    // The number of bases per page equals the paint box width divided by 8, less 2.
    QCOMPARE(span, window->findChild<QWidget*>(QStringLiteral("PaintBoxSekv"))->width() / 8 - 2);
    // The maximum is chosen so that the last page ends on base 600.
    QCOMPARE(Part<QScrollBar>(*window, "ScrollBar")->maximum(), 600 - span);
    Part<QTabWidget>(*window, "PageControl")->setCurrentIndex(TChildFormSeq::PagePrimerSearch);
    Run(*window, TDocCommand::ToTheEnd);
    // To the end scrolls without leaving the page; the others show the Graph page.
    QCOMPARE(Part<QTabWidget>(*window, "PageControl")->currentIndex(), int(TChildFormSeq::PagePrimerSearch));
    QCOMPARE(window->FirstVisibleBase(), 600 - span);
    QCOMPARE(window->LastVisibleBase(), 600);
    // Already at the end, JumpForward leaves the first base where it is but still switches to the
    // Graph page.
    Run(*window, TDocCommand::JumpForward);
    QCOMPARE(window->FirstVisibleBase(), 600 - span);
    QCOMPARE(Part<QTabWidget>(*window, "PageControl")->currentIndex(), int(TChildFormSeq::PageGraph));
    Run(*window, TDocCommand::ToTheMiddle);
    // The middle is half the scroll range: (600 - span) / 2.
    QCOMPARE(window->FirstVisibleBase(), (600 - span) / 2);
    Run(*window, TDocCommand::ToTheBeginning);
    Run(*window, TDocCommand::StepBackward);
    // Stepping back from the beginning stays on base 1.
    QCOMPARE(window->FirstVisibleBase(), 1);
  }

  // The selection start and length, and the last prompt, are expected after every text in the row
  // has been found in turn; an empty message means no prompt.
  void Find_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("message");
    QTest::newRow("upper strand, typed in lower case") << QStringList{"gattaca"} << 200 << 7 << QString();
    // CTAATGT pairs base for base with GATTACA, so a match on the complement selects the same 7
    // bases at 200.
    QTest::newRow("complementary strand only") << QStringList{"CTAATGT"} << 200 << 7 << QString();
    // G is base 3 on the upper strand and base 2 on the complement; a repeat starts at the match.
    QTest::newRow("one letter twice finds the same base") << QStringList{"G", "G"} << 2 << 1 << QString();
    QTest::newRow("not found") << QStringList{"GGGGGG"} << 0 << 0
                               << "info(Information): Search string 'GGGGGG' not found";
  }
  void Find() {
    QFETCH(QStringList, texts);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, message);
    TFakeMain main;
    auto window = NewWindow(main, FindSequence());
    Run(*window, TDocCommand::SearchFindSeq);
    QVERIFY(Part<TFindSeqDialog>(*window, "FindDialog")->isVisible());
    for (const QString& text : texts) FindNext(*window, text);
    QCOMPARE(window->SelStart(), selStart);
    QCOMPARE(window->SelLength(), selLength);
    // Rows that expect no message also require that nothing was prompted at all.
    QCOMPARE(main.PromptScript.Messages.isEmpty() ? QString() : main.PromptScript.Messages.last(), message);
    if (selStart > 0)
      QVERIFY(window->FirstVisibleBase() <= selStart && selStart <= window->LastVisibleBase());
    Part<TFindSeqDialog>(*window, "FindDialog")->close();
    // Closing the dialog clears the selection back to 0.
    QCOMPARE(window->SelStart(), 0);
  }

  // F3 repeats the last find from the found place; before any find it opens the dialog.
  void FindNextRepeats() {
    TFakeMain main;
    auto window = NewWindow(main, FindSequence());
    QAction* findNext = window->Action(TDocCommand::FindNext);
    QCOMPARE(findNext->shortcut(), QKeySequence(Qt::Key_F3));
    // Before any find has run, F3 opens the dialog instead of searching.
    findNext->trigger();
    QVERIFY(Part<TFindSeqDialog>(*window, "FindDialog")->isVisible());
    Part<TFindSeqDialog>(*window, "FindDialog")->close();
    FindNext(*window, QStringLiteral("acgt"));
    QCOMPARE(window->SelStart(), 1);
    findNext->trigger();
    // Each repeat searches on from the last match, so the starts run 1, 5, 9.
    QCOMPARE(window->SelStart(), 5);
    findNext->trigger();
    QCOMPARE(window->SelStart(), 9);
  }

  // The fixed primer items are radio items whose buttons may all be up.
  void FixedPrimerItemsAreExclusive() {
    TFakeMain main;
    auto window = NewWindow(main, RandomSequence());
    window->Mol().SetUpperPrimer(false, 100, 20, "");
    window->Mol().SetLowerPrimer(false, 400, 20, "");
    QAction* upper = window->Action(TDocCommand::FixCurrentUpperPrimer);
    QAction* lower = window->Action(TDocCommand::FixCurrentLowerPrimer);
    QAction* custom = window->Action(TDocCommand::FixCustomPrimer);
    // All three items start unchecked, even with both primers placed.
    QVERIFY(!upper->isChecked() && !lower->isChecked() && !custom->isChecked());
    upper->trigger();
    QVERIFY(window->Mol().UpperFixed());
    QVERIFY(upper->isChecked());
    // Checking lower unchecks upper because both belong to one action group, which also holds the
    // custom item.
    lower->setChecked(true);
    QVERIFY(!upper->isChecked());
    QCOMPARE(upper->actionGroup(), custom->actionGroup());
    window->SetCloseQueryEnabled(false);
  }

  void CloseQuery_data() {
    // The kind decides where the document comes from: written to disk, saved as a project, or
    // typed in with no file.
    QTest::addColumn<QString>("kind");    // "disk", "project", "typed"
    QTest::addColumn<QString>("change");  // after opening: "", "parameter", "primer"
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveDialogOk");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    const int yes = int(TPromptAnswer::Yes), no = int(TPromptAnswer::No), cancel = int(TPromptAnswer::Cancel);
    // Unchanged documents close without asking, so the queued Cancel is never used.
    QTest::newRow("unchanged file from disk closes silently") << "disk"
                                                              << "" << cancel << false << false << true;
    QTest::newRow("unchanged project closes silently") << "project"
                                                       << "" << cancel << false << false << true;
    QTest::newRow("project with a changed parameter asks") << "project"
                                                           << "parameter" << no << false << true << true;
    QTest::newRow("project with a placed primer asks") << "project"
                                                       << "primer" << cancel << false << true << false;
    QTest::newRow("Cancel keeps the window") << "typed"
                                             << "" << cancel << false << true << false;
    QTest::newRow("No closes without saving") << "typed"
                                              << "" << no << false << true << true;
    QTest::newRow("Yes then cancelled dialog keeps it") << "typed"
                                                        << "" << yes << false << true << false;
    QTest::newRow("Yes then saved closes") << "typed"
                                           << "" << yes << true << true << true;
  }
  void CloseQuery() {
    QFETCH(QString, kind);
    QFETCH(QString, change);
    QFETCH(int, answer);
    QFETCH(bool, saveDialogOk);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    TFakeMain main;
    const QString path =
        main.Path(kind == QLatin1String("project") ? QStringLiteral("p.vdp") : QStringLiteral("s.fst"));
    // For the disk and project kinds, a separate writer window first saves the file that the
    // tested window then opens.
    if (kind != QLatin1String("typed")) {
      auto writer = NewWindow(main, RandomSequence());
      main.SaveAnswers << path;
      Run(*writer, TDocCommand::FileSaveSequenceAs);
      writer->SetCloseQueryEnabled(false);
    }
    TChildFormSeq window(main);
    window.show();
    if (kind == QLatin1String("typed")) {
      window.Mol().SetSequence(RandomSequence());
      // The name "Untitled" is what the close question shows for a typed-in document.
      window.Mol().SetFileName("Untitled");
    } else {
      window.Mol().SetFileName(path.toStdString());
      window.FileOpen();
    }
    if (change == QLatin1String("parameter"))
      Part<TFrameParams>(window, "FrameParams")->Change([](TSearchParameters& p) {
        p.SetValue("PrimerHighestTm", 71);
      });
    if (change == QLatin1String("primer")) window.PlaceUpperPrimer(5, 20);
    main.PromptScript.Answers << TPromptAnswer(answer);
    // When no path is queued, the Yes rows stand for a save dialog that was cancelled, and the
    // window stays open.
    if (saveDialogOk) main.SaveAnswers << main.Path(QStringLiteral("saved.fst"));
    QCOMPARE(window.close(), closed);
    // At most one question is asked, and only in the rows that expect it.
    QCOMPARE(main.PromptScript.Messages.size(), asked ? 1 : 0);
    if (asked) {
      const QString name =
          kind == QLatin1String("project") ? QStringLiteral("p.vdp") : QStringLiteral("Untitled");
      QCOMPARE(main.PromptScript.Messages.first(),
               "ask: File (" + name + ") has been changed! Do you want to save changes?");
    }
    window.SetCloseQueryEnabled(false);
  }

  // Options > OK: the details and the dimer reports show the new method and limit at once, not only
  // after the primers are placed again.
  void PanelsFollowNewAnalysisSettings() {
    TFakeMain main;
    auto window = NewWindow(main, RandomSequence());
    window->PlaceUpperPrimer(11, 20);
    const auto tm = [&] {
      return Part<TFramePrimerInfo>(*window, "FramePrimerInfo")->ValueText(QStringLiteral("LabelUpperTm"));
    };
    const auto loops = [&] {
      return Part<TFrameDimers>(*window, "FrameDimers")->Pane(TDimerPane::UpperLoops)->toPlainText();
    };
    const auto selfAnnealing = [&] {
      return Part<TFrameDimers>(*window, "FrameDimers")->Pane(TDimerPane::UpperSelfAnnealing)->toPlainText();
    };
    const QString tmBefore = tm();
    const QString reportsBefore = loops() + selfAnnealing();
    // Both values must differ from the ones the window was using; after ReadAnalysisSettings the
    // Tm text and the dimer reports must change without the primer being placed again.
    main.WriteConfig(QStringLiteral("Analyse"), QStringLiteral("TmMethod"), QStringLiteral("0"));
    main.WriteConfig(QStringLiteral("Analyse"), QStringLiteral("dGLimit"), QStringLiteral("-20"));
    window->ReadAnalysisSettings();
    QVERIFY(tm() != tmBefore);
    QVERIFY(loops() + selfAnnealing() != reportsBefore);
    window->SetCloseQueryEnabled(false);
  }

  // The search log's Save as keeps its own name: a later Save results asks for one instead of
  // writing over the saved log.
  void SearchLogSaveAsLeavesTheResultsName() {
    TFakeMain main;
    auto window = NewWindow(main, RandomSequence());
    // A minimal RTF log at the window's temp path stands in for the log a search leaves behind.
    QFile log(window->TempLogFile());
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("{\\rtf1 log\\par}");
    log.close();
    // The state update sees the log, as after a search, and enables its command.
    window->ActionState();
    const QString saved = main.Path(QStringLiteral("log.rtf"));
    main.SaveAnswers << saved;
    // The single shot runs once the modal preview has started its own event loop; it presses Save
    // As there and then accepts the preview.
    QTimer::singleShot(0, window.get(), [] {
      if (auto* preview = qobject_cast<TFormPrintPreview*>(QApplication::activeModalWidget())) {
        preview->TBSaveAsClick();
        preview->accept();
      }
    });
    Run(*window, TDocCommand::PSSearchLog);
    QVERIFY(QFileInfo::exists(saved));
    // Saving the log must not become the results file name.
    QVERIFY(window->ResultsFileName().isEmpty());
    const QByteArray logBytes = [&] {
      QFile file(saved);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    Run(*window, TDocCommand::FileSaveResults);
    // Save results asks for a name, suggesting Results.rtf, instead of writing to the log's path.
    QCOMPARE(main.Suggested.last(), QStringLiteral("Results.rtf"));
    QFile after(saved);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // The saved log's bytes must be unchanged after Save results.
    QCOMPARE(after.readAll(), logBytes);
    window->SetCloseQueryEnabled(false);
  }

  // Saving a project makes it unchanged again.
  void SavedProjectClosesSilently() {
    TFakeMain main;
    auto window = NewWindow(main, RandomSequence());
    // Placing a primer marks the document as changed.
    window->PlaceUpperPrimer(5, 20);
    main.SaveAnswers << main.Path(QStringLiteral("w.vdp"));
    Run(*window, TDocCommand::FileSaveSequenceAs);
    // After saving, the close returns true without any question.
    QVERIFY(window->close());
    QVERIFY(main.PromptScript.Messages.isEmpty());
  }

  void SaveResultsAs_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("rtf");
    // The check for an existing .rtf is case-sensitive, so ".RTF" still gets ".rtf" appended.
    QTest::newRow("upper-case RTF gets .rtf appended") << "report.RTF"
                                                       << "report.RTF.rtf" << true;
    // A .txt name is written as plain text, without the RTF header.
    QTest::newRow("txt stays plain text") << "notes.txt"
                                          << "notes.txt" << false;
    QTest::newRow("no extension gets .rtf") << "plain"
                                            << "plain.rtf" << true;
  }
  void SaveResultsAs() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(bool, rtf);
    TFakeMain main;
    auto window = NewWindow(main, RandomSequence());
    main.SaveAnswers << main.Path(chosen);
    Run(*window, TDocCommand::FileSaveResultsAs);
    QCOMPARE(main.Suggested.last(), QStringLiteral("Results.rtf"));
    QFile file(main.Path(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().startsWith("{\\rtf"), rtf);
    // The results file name becomes the path that was actually written, with any appended
    // extension.
    QCOMPARE(window->ResultsFileName(), main.Path(written));
    window->SetCloseQueryEnabled(false);
  }

  // A failed save reports path and reason and leaves the document as it was.
  void FailedSaveChangesNothing() {
    TFakeMain main;
    auto window = NewWindow(main, RandomSequence());
    // Both paths point into folders that do not exist, so both saves fail.
    main.SaveAnswers << main.Path(QStringLiteral("missing-folder/s.fst"))
                     << main.Path(QStringLiteral("no/r.rtf"));
    Run(*window, TDocCommand::FileSaveSequenceAs);
    // After the failure, the file name and the no-file state are what NewWindow set.
    QCOMPARE(window->Mol().FileName(), std::string("/data/example.fst"));
    QVERIFY(!window->Mol().HasFile());
    QCOMPARE(main.PromptScript.Messages.size(), 1);
    QVERIFY(main.PromptScript.Messages.first().contains(QLatin1String("missing-folder/s.fst")));
    Run(*window, TDocCommand::FileSaveResultsAs);
    QVERIFY(window->ResultsFileName().isEmpty());
    // The failed results save adds exactly one more message.
    QCOMPARE(main.PromptScript.Messages.size(), 2);
    window->SetCloseQueryEnabled(false);
  }
};

// QTEST_MAIN creates a full QApplication, which the widgets, fonts and styles used here need.
QTEST_MAIN(TChildFormSeqTest)
#include "childformseq_test.moc"
