/*
 * Qt Test suite for the main window TMainVardeloForm, run in a temporary settings home with fake
 * documents in place of real document windows. MakeForm passes a factory that creates a
 * TFakeDocument per opened file; each fake logs the commands it runs into m_log, takes its
 * sequence from m_sequence and is remembered in m_lastDocument. init reseeds the home and resets
 * this shared state before every slot. Modal dialogs such as the editor, the options, the page
 * set-up and the print dialog are driven by timers that look for the active modal widget inside
 * the dialog's own event loop. The slots check the toolbar, hints, status bar, menus, saved
 * placement, drag and drop, closing, help and printing.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <memory>

#include "docwindow/baseseqedit.h"
#include "docwindow/childformseq.h"
#include "docwindow/insertseqform.h"
#include "docwindow/seqmemo.h"
#include "settings/inifile.h"
#include "shell/documenttoolbar.h"
#include "shell/helpfile.h"
#include "shell/mainvardeloform.h"
#include "shell/optionsdlg.h"
#include "shellfakes.h"

using namespace vardelo;
using vardelo::test::SeedSettingsHome;
using vardelo::test::TFakeDocument;
using vardelo::test::TRecordingPrompt;

// Registers QList<int> with the meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(QList<int>)

class TestMainVardeloForm : public QObject {
  Q_OBJECT

 private:
  // One temporary folder serves every slot; init reseeds its settings before each one.
  QTemporaryDir m_home;
  QStringList m_log;
  // Records each message the form shows, prefixed with its kind, such as "error: ".
  TRecordingPrompt m_prompt;
  QString m_sequence;
  // Not owned: the form owns its documents, so this is valid only while that document's window is
  // open.
  TFakeDocument* m_lastDocument = nullptr;

  // Ends with a slash so file names can be appended directly.
  QString Home() const { return m_home.path() + QLatin1Char('/'); }

  // With show=false the form is returned without FormCreate, so a slot can call it itself or
  // inspect fields made in the constructor. Returns nullptr when FormCreate fails or the window is
  // never exposed; callers check it with QVERIFY.
  std::unique_ptr<TMainVardeloForm> MakeForm(bool show = true) {
    auto form = std::make_unique<TMainVardeloForm>(Home(), m_prompt, [this](TMainServices&) {
      auto document = std::make_unique<TFakeDocument>(m_log, m_sequence);
      m_lastDocument = document.get();
      return std::unique_ptr<TDocumentView>(std::move(document));
    });
    form->SetSplashEnabled(false);
    if (show) {
      if (!form->FormCreate()) return nullptr;
      form->show();
      if (!QTest::qWaitForWindowExposed(form.get())) return nullptr;
    }
    return form;
  }

  QString ReadConfig() const {
    QFile file(Home() + QStringLiteral("Config.ini"));
    // An empty string when the file does not exist.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
  }

 private slots:
  // Runs before every slot, so each starts with seeded settings, an empty log and the ten-base
  // sequence.
  void init() {
    QVERIFY(m_home.isValid());
    QVERIFY(SeedSettingsHome(Home()));
    m_log.clear();
    m_prompt.Messages.clear();
    m_sequence = QStringLiteral("ACGTGGCCAT");
    m_lastDocument = nullptr;
  }

  void toolbarRunsTheActiveWindowsCommands_data() {
    QTest::addColumn<int>("command");
    using C = TDocCommand;
    // The command travels as an int and each row is named after the command's Name.
    for (C command : {C::FilePrint, C::FilePrintPreview, C::SearchFindSeq, C::ToTheMiddle, C::FixCustomPrimer,
                      C::ExportLowerToTessaron})
      QTest::newRow(CommandInfo(command).Name.data()) << int(command);
  }
  void toolbarRunsTheActiveWindowsCommands() {
    QFETCH(int, command);
    const auto which = TDocCommand(command);
    auto form = MakeForm();
    QVERIFY(form);
    QToolButton* button = form->ToolBarSeq()->Button(which);
    QVERIFY(button);
    // No document window: the click goes nowhere and nothing breaks.
    button->click();
    form->OpenFileInNewDocument(Home() + QStringLiteral("a.fst"));
    TFakeDocument* first = m_lastDocument;
    form->OpenFileInNewDocument(Home() + QStringLiteral("b.fst"));
    // Cleared after the opens so only the click's entry remains.
    m_log.clear();
    button->click();
    const QString name = Latin1(CommandInfo(which).Name);
    // Only the active window, the last opened b.fst, runs the command.
    QCOMPARE(m_log, QStringList{name + QStringLiteral(" in ") + Home() + QStringLiteral("b.fst")});
    // The button is the active window's own action: its state is that window's.
    QCOMPARE(button->defaultAction(), m_lastDocument->Action(which));
    // The fake document's widget sits inside a QMdiSubWindow, which is its parent widget.
    form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->Widget()->parentWidget()));
    QCOMPARE(button->defaultAction(), first->Action(which));
    // The button shows the action, so disabling the window's action disables the button.
    first->Action(which)->setEnabled(false);
    QVERIFY(!button->isEnabled());
  }

  // Every button and both length fields run their own command, in toolbar order.
  void toolbarOrder() {
    auto form = MakeForm();
    QVERIFY(form);
    form->OpenFileInNewDocument(Home() + QStringLiteral("a.fst"));
    m_log.clear();
    QStringList expected;
    QStringList separatorsAfter;
    QString previous;
    // Walks the toolbar in order; each separator records the name of the widget just before it.
    for (QAction* action : form->ToolBarSeq()->actions()) {
      if (action->isSeparator()) {
        separatorsAfter << previous;
        continue;
      }
      // The help button belongs to the toolbar itself, not to a document command.
      if (action->objectName() == QLatin1String("HelpAction")) continue;
      QWidget* widget = form->ToolBarSeq()->widgetForAction(action);
      if (auto* button = qobject_cast<QToolButton*>(widget)) {
        previous = button->objectName();
        button->click();
        expected << button->defaultAction()->objectName();
      } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        previous = spin->objectName();
        // Changing a length field's value makes the document run the matching length command.
        spin->setValue(spin->value() + 1);
        expected << (spin == form->UpperLengthField() ? QStringLiteral("ChangeUpperPrimerLength")
                                                      : QStringLiteral("ChangeLowerPrimerLength"));
      }
    }
    for (QString& entry : expected) entry += QStringLiteral(" in ") + Home() + QStringLiteral("a.fst");
    QCOMPARE(m_log, expected);
    // These are the widgets after which groups end.
    QCOMPARE(separatorsAfter,
             (QStringList{"TBPrintPreview", "TBFind", "TBEnd", "TBSpinLowerLength", "TBMoveToLower",
                          "TBEraseLower", "TBFixCustomPrimer", "TBExportLower"}));
    // The toolbar ends with its own help button.
    QCOMPARE(form->ToolBarSeq()->actions().last()->objectName(), QStringLiteral("HelpAction"));
  }

  void hints_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<bool>("checkable");
    // Rows cover a hint with separate short and long parts, a single text serving as both, and a
    // checkable button.
    QTest::newRow("short|long") << "TBFind"
                                << "Find"
                                << "Finds the specified text" << false;
    QTest::newRow("one part serves both") << "TBMoveToUpper"
                                          << "Jump to upper primer location"
                                          << "Jump to upper primer location" << false;
    QTest::newRow("check button") << "TBFixCurrentLowerPrimer"
                                  << "Fix current lower primer"
                                  << "Fix current lower primer" << true;
  }
  void hints() {
    QFETCH(QString, button);
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);
    QFETCH(bool, checkable);
    auto form = MakeForm();
    form->OpenFileInNewDocument(Home() + QStringLiteral("a.fst"));
    auto* tool = form->ToolBarSeq()->findChild<QToolButton*>(button);
    QVERIFY(tool);
    QCOMPARE(tool->toolTip(), toolTip);
    QCOMPARE(tool->statusTip(), statusTip);
    QCOMPARE(tool->isCheckable(), checkable);
    // A change of the action's state keeps the button's own hint.
    tool->defaultAction()->setEnabled(false);
    QCOMPARE(tool->statusTip(), statusTip);
  }

  void lengthFields() {
    // The length fields already exist before FormCreate.
    auto form = MakeForm(false);
    for (QSpinBox* spin : {form->UpperLengthField(), form->LowerLengthField()}) {
      QCOMPARE(spin->minimum(), 10);
      QCOMPARE(spin->maximum(), 100);
      QCOMPARE(spin->value(), 20);
      spin->setValue(100);
      QCOMPARE(spin->text(), QStringLiteral("100"));
      // A third typed character is refused.
      auto* edit = spin->findChild<QLineEdit*>();
      // The field accepts 100 when set in code, but typing stops at two characters, so "456"
      // leaves "45".
      edit->selectAll();
      QTest::keyClicks(edit, QStringLiteral("456"));
      QCOMPARE(edit->text(), QStringLiteral("45"));
    }
  }

  void statusBar_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<QString>("lengthText");
    // Six of the ten bases are G or C, so GC is 60.0%; the panel shows the file name without its
    // folder.
    QTest::newRow("GC 60 %") << "x/seq.fst"
                             << "ACGTGGCCAT"
                             << " File: seq.fst"
                             << " Length: 10 bp (GC: 60.0%)";
    // One G in three bases gives 33.3%, shown with one decimal.
    QTest::newRow("one decimal") << "a.b.gb"
                                 << "GAA"
                                 << " File: a.b.gb"
                                 << " Length: 3 bp (GC: 33.3%)";
    QTest::newRow("no GC") << "at.txt"
                           << "ATTA"
                           << " File: at.txt"
                           << " Length: 4 bp (GC: 0.0%)";
    // An empty sequence must not divide by zero nor show stale texts.
    QTest::newRow("empty sequence") << "empty.txt"
                                    << ""
                                    << ""
                                    << "";
  }
  void statusBar() {
    QFETCH(QString, file);
    QFETCH(QString, sequence);
    QFETCH(QString, fileText);
    QFETCH(QString, lengthText);
    m_sequence = sequence;
    auto form = MakeForm();
    QVERIFY(form);
    form->OpenFileInNewDocument(Home() + file);
    form->UpdateStatusBar();
    QCOMPARE(form->StatusPanelText(1), fileText);
    QCOMPARE(form->StatusPanelText(2), lengthText);
    QCOMPARE(form->StatusPanelText(3), QString());
    // Widths are checked only for non-empty texts.
    if (!sequence.isEmpty()) {
      const int points = form->statusBar()->font().pointSize();
      // Each panel is as wide as its text's character count times the status bar font's point
      // size; " File: seq.fst" has 14 characters, for example.
      QCOMPARE(form->StatusPanelWidth(1), int(fileText.size()) * points);
      QCOMPARE(form->StatusPanelWidth(2), int(lengthText.size()) * points);
      QCOMPARE(form->StatusPanelWidth(3), 0);
    }
  }

  void hintGoesToPanelZero() {
    auto form = MakeForm();
    QVERIFY(form);
    form->OpenFileInNewDocument(Home() + QStringLiteral("a.fst"));
    auto* find = form->ToolBarSeq()->findChild<QToolButton*>(QStringLiteral("TBFind"));
    // A synthetic enter event makes the button's status tip appear in panel 0.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(find, &enter);
    QCOMPARE(form->StatusPanelText(0), QStringLiteral("Finds the specified text"));
  }

  void idleStateFollowsDocuments() {
    auto form = MakeForm();
    QVERIFY(form);
    // With documents the toolbar shows, Save and every Window entry are enabled and the basic help
    // entry is hidden; without documents, the reverse.
    auto check = [&](bool documents) {
      QCOMPARE(form->ToolBarSeq()->isVisible(), documents);
      QCOMPARE(form->BasicHelpAction()->isVisible(), !documents);
      QCOMPARE(form->SaveAction()->isEnabled(), documents);
      for (QAction* entry : form->WindowMenu()->actions()) QCOMPARE(entry->isEnabled(), documents);
    };
    check(false);
    form->OpenFileInNewDocument(Home() + QStringLiteral("a.fst"));
    check(true);
    QCOMPARE(form->StatusPanelText(1), QStringLiteral(" File: a.fst"));
    form->MdiArea()->currentSubWindow()->close();
    // The sub-window goes away after the event loop runs, so the count is polled.
    QTRY_COMPARE(form->DocumentCount(), 0);
    check(false);
    QCOMPARE(form->StatusPanelText(1), QString());
    // A file that does not load leaves no document and no document toolbar behind.
    form->OpenFileInNewDocument(Home() + QStringLiteral("bad.fst"));
    QTRY_COMPARE(form->DocumentCount(), 0);
    check(false);
  }

  void menusMerge() {
    auto form = MakeForm();
    QVERIFY(form);
    auto titles = [&] {
      QStringList list;
      for (QAction* action : form->menuBar()->actions()) list << action->text();
      return list;
    };
    const QStringList own{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Window"),
                          QStringLiteral("&Help")};
    QCOMPARE(titles(), own);
    form->OpenFileInNewDocument(Home() + QStringLiteral("a.fst"));
    // With a document open its own File menu replaces the main one and its View menu is added,
    // while Edit, Window and Help stay.
    QCOMPARE(titles(),
             (QStringList{QStringLiteral("Doc&File"), QStringLiteral("&Edit"), QStringLiteral("&View"),
                          QStringLiteral("&Window"), QStringLiteral("&Help")}));
    form->MdiArea()->currentSubWindow()->close();
    // Closing the last document restores the main window's own menus.
    QTRY_COMPARE(titles(), own);
  }

  void missingConfigEndsWithoutWindow() {
    QFile::remove(Home() + QStringLiteral("Config.ini"));
    // A stale scratch file checks that Temp is emptied even when the start fails.
    QFile temp(Home() + QStringLiteral("Temp/old.rtf"));
    QVERIFY(temp.open(QIODevice::WriteOnly));
    temp.close();
    auto form = MakeForm(false);
    QVERIFY(!form->FormCreate());
    QVERIFY(!form->isVisible());
    QCOMPARE(m_prompt.Messages,
             QStringList{QStringLiteral("error: INI-file not found! Application will terminate!")});
    // A failed start writes a default Config.ini holding only this main window placement.
    QCOMPARE(ReadConfig(), QStringLiteral("[MainForm]\r\nTop=50\r\nLeft=50\r\nWidth=600\r\nHeight=650\r\n"));
    QVERIFY(!temp.exists());
  }

  // Without a saved placement the window takes most of the screen and its only document all of the
  // workspace; closing saves the placement, which the next start restores.
  void firstStartFitsTheScreen() {
    auto form = MakeForm();
    QVERIFY(form);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Either the frame geometry or the client geometry must lie inside the available screen area.
    QVERIFY2(area.contains(form->frameGeometry()) || area.contains(form->geometry()), "outside the screen");
    // The window covers at least 80% of the screen in each direction.
    QVERIFY(form->width() >= area.width() * 8 / 10);
    QVERIFY(form->height() >= area.height() * 8 / 10);
    form->OpenFileInNewDocument(Home() + QStringLiteral("a.fst"));
    // The only document fills the whole workspace; the second one, checked next, does not.
    QCOMPARE(form->MdiArea()->currentSubWindow()->geometry(), form->MdiArea()->viewport()->rect());
    form->OpenFileInNewDocument(Home() + QStringLiteral("b.fst"));
    QVERIFY(form->MdiArea()->currentSubWindow()->width() < form->MdiArea()->viewport()->width());
    const QRect placed(form->pos(), form->size());
    form->close();
    form = MakeForm();
    QVERIFY(form);
    // The second form restores the position and size the first saved on close.
    QCOMPARE(QRect(form->pos(), form->size()), placed);
  }

  void placementRoundTrip() {
    {
      // The block ends the IniFile's life before the form reads the file.
      IniFile config((Home() + QStringLiteral("Config.ini")).toStdString());
      for (const auto& [key, value] : {std::pair{"Left", 50}, {"Top", 50}, {"Width", 600}, {"Height", 650}}) {
        config.WriteInteger("MainForm", key, value);
      }
    }
    {
      auto form = MakeForm();
      QVERIFY(form);
      QCOMPARE(form->pos(), QPoint(50, 50));
      QCOMPARE(form->size(), QSize(600, 650));
      form->move(120, 80);
      form->resize(700, 500);
      form->close();
    }
    const IniFile config((Home() + QStringLiteral("Config.ini")).toStdString());
    const auto keys = config.ReadSection("MainForm");
    // The keys are saved in this order: Left, Top, Width, Height.
    QCOMPARE(QString::fromStdString(keys.at(0) + keys.at(1) + keys.at(2) + keys.at(3)),
             QStringLiteral("LeftTopWidthHeight"));
    auto form = MakeForm();
    QVERIFY(form);
    QCOMPARE(form->pos(), QPoint(120, 80));
    QCOMPARE(form->size(), QSize(700, 500));
  }

  // Every new document lies inside the workspace; beside a maximized one it opens maximized.
  void documentsOpenInsideTheWorkspace() {
    auto form = MakeForm();
    QVERIFY(form);
    // Six successive opens must each stay inside the workspace.
    for (int i = 0; i < 6; ++i) {
      form->OpenFileInNewDocument(Home() + QStringLiteral("a.fst"));
      const QRect workspace = form->MdiArea()->viewport()->rect();
      QVERIFY2(workspace.contains(form->MdiArea()->currentSubWindow()->geometry()),
               qPrintable(QString::number(i)));
    }
    form->MdiArea()->currentSubWindow()->showMaximized();
    form->OpenFileInNewDocument(Home() + QStringLiteral("b.fst"));
    // A new document beside a maximized one opens maximized too.
    QVERIFY(form->MdiArea()->currentSubWindow()->isMaximized());
  }

  // Dropped files open each in a document of its own; folders and addresses are not files.
  void droppedFilesOpen() {
    auto form = MakeForm();
    QVERIFY(form);
    for (const char* name : {"a.fst", "b.vdp"})
      QVERIFY(QFile(Home() + QLatin1String(name)).open(QIODevice::WriteOnly));
    QMimeData data;
    // Four URLs: a file, a folder, a web address and another file; only the two files open.
    data.setUrls({QUrl::fromLocalFile(Home() + QStringLiteral("a.fst")), QUrl::fromLocalFile(Home()),
                  QUrl(QStringLiteral("https://example.org/c.fst")),
                  QUrl::fromLocalFile(Home() + QStringLiteral("b.vdp"))});
    QSignalSpy opened(form.get(), &TMainVardeloForm::DocumentOpened);
    const QPoint centre = form->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    // DocumentOpened fires once for each opened file, in drop order.
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0][0].toString(), Home() + QStringLiteral("a.fst"));
    QCOMPARE(opened[1][0].toString(), Home() + QStringLiteral("b.vdp"));

    QMimeData text;
    text.setText(QStringLiteral("ACGT"));
    QDragEnterEvent refused(centre, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Ignored first so that the check below shows only whether the form accepted it.
    refused.ignore();
    QApplication::sendEvent(form.get(), &refused);
    QVERIFY(!refused.isAccepted());
  }

  // The About box names the program, not a maximized document the caption shows.
  void aboutBoxTitle() {
    auto form = MakeForm();
    QVERIFY(form);
    form->setWindowTitle(QStringLiteral("Vardelo - [a.fst]"));
    QString title;
    Qt::WindowFlags flags;
    // Fires inside the About box's modal loop, records its title and flags, and closes it so
    // trigger() returns.
    QTimer::singleShot(0, this, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        title = box->windowTitle();
        flags = box->windowFlags();
        box->close();
      }
    });
    form->findChild<QAction*>(QStringLiteral("AboutAction"))->trigger();
    // The caption holds a document name, yet the box is titled after the application.
    QCOMPARE(title, TMainVardeloForm::ApplicationTitle() + QStringLiteral(" - About"));
    // A box of a fixed size has nothing to minimize or maximize.
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
  }

  // Placement must not creep: each start shows the window where the last normal session left it,
  // whether the sessions in between ended maximized or not.
  void placementSurvivesRestarts() {
    QRect placed;
    {
      auto form = MakeForm();
      QVERIFY(form);
      form->move(130, 90);
      form->resize(640, 480);
      placed = form->frameGeometry();
      form->close();
    }
    for (int start = 0; start < 6; ++start) {
      auto form = MakeForm();
      QVERIFY(form);
      QCOMPARE(form->frameGeometry(), placed);
      // Even-numbered starts end maximized and odd ones end normal; every start must still show
      // the first placement.
      if (start % 2 == 0) {
        form->showMaximized();
        QTRY_VERIFY(form->isMaximized());
      }
      form->close();
    }
  }

  // Closing asks every document its own save question, last first; Cancel keeps the program and the
  // scratch files; once all agree, Temp is emptied.
  void closeAsksEachDocumentAndEmptiesTemp() {
    auto form = MakeForm();
    QVERIFY(form);
    form->OpenFileInNewDocument(Home() + QStringLiteral("first.fst"));
    form->OpenFileInNewDocument(Home() + QStringLiteral("second.fst"));
    TFakeDocument* second = m_lastDocument;
    // The last document refuses to close, so the first close attempt stops at it.
    second->RefuseClose(true);
    QVERIFY(QDir().mkpath(Home() + QStringLiteral("Temp/sub")));
    for (const char* name : {"Temp/1234Res.rtf", "Temp/1234Log.rtf", "Temp/.hidden", "Temp/noext"}) {
      QFile file(Home() + QString::fromLatin1(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    m_log.clear();
    // Only one document is asked: the last one, which refuses, and the files in Temp stay.
    QVERIFY(!form->close());
    QCOMPARE(m_log, QStringList{QStringLiteral("close asked")});
    QCOMPARE(form->DocumentCount(), 2);
    QCOMPARE(QDir(Home() + QStringLiteral("Temp")).entryList(QDir::Files | QDir::Hidden).size(), 4);

    second->RefuseClose(false);
    m_log.clear();
    QVERIFY(form->close());
    // Once both agree, both are asked and the Temp files, hidden ones included, are removed, while
    // the subfolder stays.
    QCOMPARE(m_log, (QStringList{QStringLiteral("close asked"), QStringLiteral("close asked")}));
    QCOMPARE(QDir(Home() + QStringLiteral("Temp"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("sub")});
  }

  void commandLineFileOpensAfterTimer() {
    QFile file(Home() + QStringLiteral("cmd.fst"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    auto form = MakeForm();
    QVERIFY(form);
    form->StartTimerOpenFile(file.fileName());
    // Nothing opens until the timer fires in the event loop.
    QCOMPARE(form->DocumentCount(), 0);
    QTRY_COMPARE(form->DocumentCount(), 1);
    QCOMPARE(m_log, QStringList{QStringLiteral("open ") + file.fileName()});
    // A name that is not an existing file opens nothing.
    form->StartTimerOpenFile(Home() + QStringLiteral("missing.fst"));
    // For a name that is not an existing file, firing the timer opens nothing.
    QVERIFY(form->FireTimerOpenFile());
    QCOMPARE(form->DocumentCount(), 1);
  }

  void handOverComesToFrontAndOpens() {
    auto form = MakeForm();
    QVERIFY(form);
    form->showMinimized();
    // A handed-over file name restores the minimized window and opens the file.
    form->WMCopyData(Home() + QStringLiteral("handed.fst"));
    QVERIFY(!form->isMinimized());
    QCOMPARE(form->DocumentCount(), 1);
    // An empty name opens nothing.
    form->WMCopyData(QString());
    QCOMPARE(form->DocumentCount(), 1);
  }

  // New: the editor's accepted sequence opens in a new document window, modified and without a file;
  // a cancelled editor opens nothing.
  void newSequenceOpensADocument() {
    auto form = MakeForm();
    QVERIFY(form);
    // Like the editor helper of the editor tests, but without closing afterwards, so each drive
    // must end the dialog itself.
    const auto runEditor = [&](const std::function<void(TInsertSeqForm&)>& drive) {
      bool seen = false;
      QTimer poll;
      connect(&poll, &QTimer::timeout, [&] {
        auto* editor = qobject_cast<TInsertSeqForm*>(QApplication::activeModalWidget());
        if (!editor || seen) return;
        seen = true;
        drive(*editor);
      });
      poll.start(10);
      // FileNew on the main window opens the sequence editor modally.
      form->MainAction(TMainCommand::FileNew)->trigger();
      return seen;
    };
    QVERIFY(runEditor([](TInsertSeqForm& editor) {
      QVERIFY(editor.windowTitle().endsWith(QStringLiteral(" - Insert new sequence")));
      QTest::keyClicks(editor.SeqEdit()->MemoS(), QStringLiteral("acgtnacgt"));
      editor.Action(QStringLiteral("CancelAction"))->trigger();
      // The recording prompt answers Cancel: the editor stays until it is closed without a question.
      QVERIFY(editor.isVisible());
      // Ends the dialog without a question so the outer trigger returns.
      editor.done(QDialog::Rejected);
    }));
    QCOMPARE(form->DocumentCount(), 0);
    QVERIFY(runEditor([](TInsertSeqForm& editor) {
      QTest::keyClicks(editor.SeqEdit()->MemoS(), QStringLiteral("acgtnacgt"));
      editor.Action(QStringLiteral("AcceptAction"))->trigger();
    }));
    QCOMPARE(form->DocumentCount(), 1);
    TPrimerMolInfo& mol = form->ActiveDocument()->Mol();
    // The accepted text lands upper case in a modified, Untitled document with no file.
    QCOMPARE(mol.Sequence(), std::string("ACGTNACGT"));
    QCOMPARE(mol.FileName(), std::string("Untitled"));
    QVERIFY(mol.Modified());
    QVERIFY(!mol.HasFile());
  }

  // The manual is found in the first folder holding it, and a desktop without a browser names it.
  void help_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("message");
    QTest::newRow("shown") << true << true << "";
    QTest::newRow("missing") << false << true << "error: Help file not found!";
    QTest::newRow("no program to show it")
        << true << false
        << "error: No program to show the help file was found.\nThe help file is " + Home() +
               "docs/VardeloHelp.html";
  }
  void help() {
    QFETCH(bool, present);
    QFETCH(bool, shown);
    QFETCH(QString, message);
    QVERIFY(QDir().mkpath(Home() + QStringLiteral("docs")));
    QFile::remove(Home() + QStringLiteral("docs/VardeloHelp.html"));
    if (present) QVERIFY(QFile(Home() + QStringLiteral("docs/VardeloHelp.html")).open(QIODevice::WriteOnly));
    auto form = MakeForm();
    QVERIFY(form);
    // The manual lies only in the second folder, so the search must go past the first.
    form->SetHelpFolders({Home() + QStringLiteral("bin"), Home() + QStringLiteral("docs")});
    QList<QUrl> opened;
    form->SetUrlOpener([&](const QUrl& url) {
      opened << url;
      // The result tells the form whether a program showed the file; false leads to the error row.
      return shown;
    });
    form->findChild<QAction*>(QStringLiteral("HelpAction"))->trigger();
    QCOMPARE(m_prompt.Messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(opened.size(), present ? 1 : 0);
    if (present) QCOMPARE(opened[0].toLocalFile(), Home() + QStringLiteral("docs/VardeloHelp.html"));
  }

  // A program run from its build tree finds the manual the build wrote.
  void helpFromTheBuildTree() { QVERIFY(!FindHelpFile(HelpFolders()).isEmpty()); }

  // F1 opens the section of the window in front, a modal one too; the Help menu opens the start.
  void contextHelp_data() {
    QTest::addColumn<bool>("options");
    QTest::addColumn<QString>("fragment");
    QTest::newRow("main window") << false << "main-window";
    QTest::newRow("modal options window") << true << "options-window";
  }
  void contextHelp() {
    QFETCH(bool, options);
    QFETCH(QString, fragment);
    QVERIFY(QDir().mkpath(Home() + QStringLiteral("docs")));
    QVERIFY(QFile(Home() + QStringLiteral("docs/VardeloHelp.html")).open(QIODevice::WriteOnly));
    auto form = MakeForm();
    QVERIFY(form);
    form->SetHelpFolders({Home() + QStringLiteral("docs")});
    QList<QUrl> opened;
    form->SetUrlOpener([&](const QUrl& url) {
      opened << url;
      return true;
    });
    if (options) {
      // Fires inside the options dialog's modal loop: F1 goes to its focus widget, then the dialog
      // closes so trigger() returns.
      QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F1);
        dialog->close();
      });
      form->findChild<QAction*>(QStringLiteral("Options"))->trigger();
    } else {
      form->activateWindow();
      QTest::keyClick(form.get(), Qt::Key_F1);
    }
    QCOMPARE(opened.size(), 1);
    // The fragment names the help section of the window in front.
    QCOMPARE(opened[0].fragment(), fragment);
    form->findChild<QAction*>(QStringLiteral("HelpAction"))->trigger();
    QCOMPARE(opened.size(), 2);
    // The Help menu opens the manual without a section.
    QVERIFY(!opened[1].hasFragment());
  }

  void optionsReloadsDocumentsLastToFirst() {
    auto form = MakeForm();
    QVERIFY(form);
    form->OpenFileInNewDocument(Home() + QStringLiteral("first.fst"));
    form->OpenFileInNewDocument(Home() + QStringLiteral("second.fst"));
    m_log.clear();
    QTimer cancel;
    // Cancels the options dialog as soon as it is active.
    connect(&cancel, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<TOptionsDlg*>(QApplication::activeModalWidget())) dialog->reject();
    });
    cancel.start(10);
    form->MainAction(TMainCommand::Options)->trigger();
    // Even after Cancel, each of the two documents rereads its settings and updates its action
    // state once.
    QCOMPARE(m_log.count(QStringLiteral("read settings")), 2);
    QCOMPARE(m_log.count(QStringLiteral("action state")), 2);
  }

  // OK in the options dialog reaches every open document window: methods, colours, concentrations.
  void optionsApplyToEveryOpenWindow() {
    // Uses real document windows, not fakes, so the options' effects on molecules and colours can
    // be read back.
    TMainVardeloForm form(Home(), m_prompt, CreateChildFormSeqView);
    form.SetSplashEnabled(false);
    QVERIFY(form.FormCreate());
    QFile sequence(Home() + QStringLiteral("seq.fst"));
    QVERIFY(sequence.open(QIODevice::WriteOnly));
    // A 600-base sequence, 300 A followed by 300 C.
    sequence.write(">s\n" + QByteArray(300, 'A') + QByteArray(300, 'C') + "\n");
    sequence.close();
    form.OpenFileInNewDocument(sequence.fileName());
    form.OpenFileInNewDocument(sequence.fileName());
    QCOMPARE(form.DocumentCount(), 2);
    QTimer drive;
    connect(&drive, &QTimer::timeout, [] {
      auto* dialog = qobject_cast<TOptionsDlg*>(QApplication::activeModalWidget());
      if (!dialog) return;
      // Index 0 of each combo is the choice checked below, Basic and FreeEnergy.
      dialog->findChild<QComboBox*>(QStringLiteral("ComboTmMethod"))->setCurrentIndex(0);
      dialog->findChild<QComboBox*>(QStringLiteral("ComboGraphMethod"))->setCurrentIndex(0);
      dialog->findChild<QSpinBox*>(QStringLiteral("SpinDNAConc"))->setValue(400);
      // 0x00FF00 reads back as QColor(0, 255, 0).
      dialog->SetColor(TOptionsDlg::UpperColor, 0x00FF00);
      dialog->OkClick();
    });
    drive.start(10);
    form.MainAction(TMainCommand::Options)->trigger();
    for (QMdiSubWindow* window : form.MdiArea()->subWindowList()) {
      auto* document = qobject_cast<TChildFormSeq*>(window->widget());
      QVERIFY(document);
      QCOMPARE(document->Mol().TmMethod(), TTmMethod::Basic);
      QCOMPARE(document->Mol().GraphMethod(), TGraphMethod::FreeEnergy);
      QCOMPARE(document->Mol().DNAConc(), 400);
      QCOMPARE(document->UpperColor(), QColor(0, 255, 0));
    }
  }

  // Printer Set-up works on the application's one printer, so its choice holds for later jobs.
  void PrinterSetUpKeepsItsChoice() {
    auto form = MakeForm();
    QVERIFY(form);
    QPrinter& printer = form->Printer();
    // Each call returns the same printer object.
    QCOMPARE(&form->Printer(), &printer);
    QPrinter* setUp = nullptr;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      setUp = dialog->printer();
      // Clicked only when the dialog has a radio button of that name.
      if (auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"))) landscape->click();
      dialog->accept();
    });
    poll.start(10);
    form->MainAction(TMainCommand::PrinterSetup)->trigger();
    // The set-up dialog works on the form's own printer, so the landscape choice holds afterwards.
    QCOMPARE(setUp, &printer);
    QCOMPARE(form->Printer().pageLayout().orientation(), QPageLayout::Landscape);
  }

  // The print dialog offers the given pages, the selection and printing to a file; cancel is no choice.
  void PrintDialogOffersThePages() {
    auto form = MakeForm();
    QVERIFY(form);
    QString offered;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      offered = QStringLiteral("%1-%2 %3 %4 %5")
                    .arg(dialog->minPage())
                    .arg(dialog->maxPage())
                    .arg(dialog->testOption(QAbstractPrintDialog::PrintToFile))
                    .arg(dialog->testOption(QAbstractPrintDialog::PrintPageRange))
                    .arg(dialog->testOption(QAbstractPrintDialog::PrintSelection));
      dialog->reject();
    });
    poll.start(10);
    // Rejecting the print dialog makes AskPrintRange return false.
    QVERIFY(!form->AskPrintRange(3));
    // Pages 1 to 3, then print to file, page range and selection, each shown as 1 when offered.
    QCOMPARE(offered, QStringLiteral("1-3 1 1 1"));
  }
};

QTEST_MAIN(TestMainVardeloForm)
#include "mainvardeloform_test.moc"
