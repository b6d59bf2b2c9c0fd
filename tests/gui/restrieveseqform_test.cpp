/*
 * Tests the sequence retrieval dialog against a local loopback HTTP server whose canned replies
 * are chosen by request path in Answer. Before each test, init seeds the temporary home and
 * UseService writes a config that points the form's GenBank and EMBL addresses at that server.
 * Each test builds a form over the home with a Temp folder for scratch files, drives it through
 * its combo boxes and actions, and checks the memo, the status text, the accession history and
 * what Accept writes. m_prompt records every message the form would show and m_opened collects the
 * paths the form asks to open, so nothing is displayed or loaded.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/loopbackserver.h"
#include "settings/inifile.h"
#include "shell/mainvardeloform.h"
#include "shell/restrieveseqform.h"
#include "shellfakes.h"

using namespace vardelo;
using vardelo::test::SeedSettingsHome;
using vardelo::test::TFakeDocument;
using vardelo::test::TLoopbackReply;
using vardelo::test::TLoopbackServer;
using vardelo::test::TRecordingPrompt;

namespace {

// Chooses the canned reply from the request target by testing prefixes in order. For example, a
// target starting with /efetch that contains MISSING gets status 400, and one that contains
// neither SHORT1 nor MISSING gets a GenBank record with CRLF line ends.
TLoopbackReply Answer(const std::string& target) {
  using R = TLoopbackReply;
  // The search is case-sensitive, so only an upper-case MISSING in the target makes a record
  // absent.
  const bool missing = target.find("MISSING") != std::string::npos;
  // rfind from position 0 can only match at the very start, so this is a starts-with test.
  const auto starts = [&](const char* prefix) { return target.rfind(prefix, 0) == 0; };
  if (starts("/slow")) return R::Hanging();
  if (starts("/busy")) return R::With(429, "");
  // Tested before the general /efetch branch, which would otherwise answer SHORT1 with the full
  // record.
  if (starts("/efetch") && target.find("SHORT1") != std::string::npos) return R::Ok(">SHORT1\nACGT\n");
  if (starts("/efetch"))
    return missing ? R::With(400, "") : R::Ok("LOCUS       X12345\r\nORIGIN\r\n        1 acgt\r\n//\r\n");
  if (starts("/api/"))
    return missing ? R::With(404, "") : R::Ok("ID   X12345\nSQ   Sequence\n     acgt\n//\n");
  // The classic GenBank reply is HTML, and the found case expects the tags stripped, leaving
  // "LOCUS X12345\nORIGIN\n//\n".
  if (starts("/entrez/"))
    return R::Ok(missing ? "<html>none</html>" : "<pre>LOCUS <a href=\"/n\">X12345</a>\nORIGIN\n//\n</pre>");
  if (starts("/cgi-bin/")) return R::Ok(missing ? "" : "ID   X12345\nSQ\n//\n");
  return R::With(404, "");
}

}  // namespace

// A single server serves the whole case, but each test makes its own form, so no form state
// carries over.
class TestRestrieveSeqForm : public QObject {
  Q_OBJECT

 private:
  // The home folder is shared by every test; init seeds it again before each one.
  QTemporaryDir m_home;
  std::unique_ptr<TLoopbackServer> m_server;
  TRecordingPrompt m_prompt;
  QStringList m_opened;

  // Ends with a slash because file names are appended directly to it.
  QString Home() const { return m_home.path() + QLatin1Char('/'); }
  std::string ConfigPath() const { return (Home() + QStringLiteral("Config.ini")).toStdString(); }

  // The GenBank path can be swapped for /slow or /busy, while EMBL always goes to /api and both
  // hosts point at the same server.
  void UseService(const char* service, const std::string& genBankPath = "/efetch.fcgi") {
    IniFile config(ConfigPath());
    config.WriteString("Retrieve", "Service", service);
    config.WriteString("Retrieve", "GenBankURL", m_server->Base() + genBankPath);
    config.WriteString("Retrieve", "EMBLURL", m_server->Base() + "/api");
    config.WriteString("Retrieve", "GenBankHost", m_server->HostPort());
    config.WriteString("Retrieve", "EMBLHost", m_server->HostPort());
  }

  // The open callback records the path instead of loading it, so tests can check what Accept would
  // have opened.
  std::unique_ptr<TRestrieveSeqForm> MakeForm() {
    auto form =
        std::make_unique<TRestrieveSeqForm>(Home(), Home() + QStringLiteral("Temp/"), ConfigPath(), m_prompt,
                                            [this](const QString& path) { m_opened << path; });
    form->show();
    return form;
  }

  // Sets the database before the format, because changing the database resets the format to index
  // 0. The spy exists before Go fires, so a finish is caught even if it comes at once. Returns
  // false after ten seconds without a finish.
  static bool Go(TRestrieveSeqForm& form, const QString& accession, int database = 0, int format = 0) {
    form.DataBaseBox()->setCurrentIndex(database);
    form.FormatBox()->setCurrentIndex(format);
    form.AccessionBox()->setEditText(accession);
    QSignalSpy finished(&form, &TRestrieveSeqForm::RequestFinished);
    form.GoAction()->trigger();
    return finished.wait(10000);
  }

  // Reads the file as Latin-1 and returns "<missing>" if it cannot be opened, so a failed
  // comparison shows why.
  static QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<missing>");
  }

 private slots:
  // Answer is the reply handler for every request the server gets.
  void initTestCase() { m_server = std::make_unique<TLoopbackServer>(Answer, 100, 240); }

  void init() {
    QVERIFY(m_home.isValid());
    QVERIFY(SeedSettingsHome(Home()));
    UseService("current");
    m_prompt.Messages.clear();
    m_opened.clear();
  }

  // Go is enabled only while the accession is non-empty. Switching the database relabels format
  // item 1, to EMBL or GenBank, and returns the format to index 0.
  void controlsFollowTheChoices() {
    auto form = MakeForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("Retrieve sequence"));
    QVERIFY(!form->GoAction()->isEnabled());
    QVERIFY(!form->StopAction()->isEnabled());
    form->AccessionBox()->setEditText(QStringLiteral("X1"));
    QVERIFY(form->GoAction()->isEnabled());
    form->FormatBox()->setCurrentIndex(1);
    form->DataBaseBox()->setCurrentIndex(1);
    QCOMPARE(form->FormatBox()->itemText(1), QStringLiteral("EMBL"));
    QCOMPARE(form->FormatBox()->currentIndex(), 0);
    form->FormatBox()->setCurrentIndex(1);
    form->DataBaseBox()->setCurrentIndex(0);
    QCOMPARE(form->FormatBox()->itemText(1), QStringLiteral("GenBank"));
    QCOMPARE(form->FormatBox()->currentIndex(), 0);
    form->AccessionBox()->setEditText(QString());
    QVERIFY(!form->GoAction()->isEnabled());
  }

  // The records are what the memo should hold. The current GenBank reply's CRLF ends come out as
  // LF, and the classic GenBank HTML comes out without its tags.
  void foundAndNotFound_data() {
    QTest::addColumn<QString>("service");
    QTest::addColumn<int>("database");
    QTest::addColumn<QString>("record");
    QTest::newRow("current GenBank") << "current" << 0 << "LOCUS       X12345\nORIGIN\n        1 acgt\n//\n";
    QTest::newRow("current EMBL") << "current" << 1 << "ID   X12345\nSQ   Sequence\n     acgt\n//\n";
    QTest::newRow("classic GenBank") << "classic" << 0 << "LOCUS X12345\nORIGIN\n//\n";
    QTest::newRow("classic EMBL") << "classic" << 1 << "ID   X12345\nSQ\n//\n";
  }
  // The history holds two entries before the form opens. The padded "  X12345 " is trimmed before
  // use. Because x12345 is already listed in another case, the box still holds two entries. A
  // not-found MISSING7 drops missing7 from the history and shows no prompt. Cancel still rewrites
  // history.dat with only x12345.
  void foundAndNotFound() {
    QFETCH(QString, service);
    QFETCH(int, database);
    QFETCH(QString, record);
    UseService(service.toLatin1().constData());
    QFile history(Home() + QStringLiteral("history.dat"));
    QVERIFY(history.open(QIODevice::WriteOnly));
    history.write("missing7\r\nx12345\r\n");
    history.close();
    auto form = MakeForm();
    QCOMPARE(form->AccessionBox()->count(), 2);

    QVERIFY(Go(*form, QStringLiteral("  X12345 "), database, 1));
    QCOMPARE(form->CurrentAccession(), QStringLiteral("X12345"));
    QCOMPARE(form->MemoHTML()->toPlainText(), record);
    // The memo's cursor is at the start, so the record is shown from its first line.
    QCOMPARE(form->MemoHTML()->textCursor().position(), 0);
    QCOMPARE(form->StatusText(), QStringLiteral("Done"));
    // Already held in another letter case: not added twice.
    QCOMPARE(form->AccessionBox()->count(), 2);
    QVERIFY(form->GoAction()->isEnabled());
    QVERIFY(!form->StopAction()->isEnabled());

    QVERIFY(Go(*form, QStringLiteral("MISSING7"), database));
    QCOMPARE(form->MemoHTML()->toPlainText(), QStringLiteral("\n       No [MISSING7] sequence was found!"));
    QCOMPARE(form->AccessionBox()->count(), 1);
    QCOMPARE(form->AccessionBox()->itemText(0), QStringLiteral("x12345"));
    QVERIFY(m_prompt.Messages.isEmpty());
    form->CancelAction()->trigger();
    QCOMPARE(form->result(), int(QDialog::Rejected));
    QCOMPARE(ReadFile(Home() + QStringLiteral("history.dat")), QStringLiteral("x12345\r\n"));
  }

  // The window stays responsive while a reply hangs, and Stop ends the request at once.
  void stopEndsASlowReply() {
    // Database 0 is GenBank, so this request goes to the hanging /slow path.
    UseService("current", "/slow");
    auto form = MakeForm();
    QSignalSpy finished(form.get(), &TRestrieveSeqForm::RequestFinished);
    // The server's count of targets shows when the request has really reached it.
    const auto before = m_server->Targets().size();
    form->AccessionBox()->setEditText(QStringLiteral("X12345"));
    form->GoAction()->trigger();
    QVERIFY(form->IsRequesting());
    QVERIFY(form->StopAction()->isEnabled());
    QVERIFY(!form->GoAction()->isEnabled());
    // Stop is pressed only after the server holds the request, so it cuts off a live request.
    QTRY_VERIFY_WITH_TIMEOUT(m_server->Targets().size() > before, 5000);
    QElapsedTimer timer;
    timer.start();
    form->StopAction()->trigger();
    QVERIFY(finished.wait(5000));
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    // Stopping was the user's choice: said in the status panel, not as an error.
    QVERIFY(m_prompt.Messages.isEmpty());
    QCOMPARE(form->StatusText(), QStringLiteral("Stopped"));
    QVERIFY(form->MemoHTML()->toPlainText().isEmpty());
    // A stopped accession is not added to the history box.
    QCOMPARE(form->AccessionBox()->count(), 0);
    QVERIFY(form->GoAction()->isEnabled());
  }

  // Cancelling and then destroying the form while a reply hangs must finish within two seconds and
  // raise no message.
  void cancelDuringARequestCloses() {
    UseService("current", "/slow");
    auto form = MakeForm();
    const auto before = m_server->Targets().size();
    form->AccessionBox()->setEditText(QStringLiteral("X12345"));
    form->GoAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(m_server->Targets().size() > before, 5000);
    QElapsedTimer timer;
    timer.start();
    form->CancelAction()->trigger();
    form.reset();
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(m_prompt.Messages.isEmpty());
  }

  // Each bad accession is refused before any request is sent, with exactly one message that
  // mentions the accession number. The unchanged target count afterwards shows that none of them
  // reached the server.
  void hostileAccessionsAreRefused() {
    auto form = MakeForm();
    const auto before = m_server->Targets().size();
    for (const QString& bad :
         {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("x&db=y"), QStringLiteral("x y"),
          QString(10000, QLatin1Char('A')), QStringLiteral(".x")}) {
      m_prompt.Messages.clear();
      form->AccessionBox()->setEditText(bad);
      form->GoAction()->trigger();
      QVERIFY(!form->IsRequesting());
      QCOMPARE(m_prompt.Messages.size(), 1);
      QVERIFY(m_prompt.Messages.at(0).contains(QStringLiteral("accession number")));
    }
    // Blanks alone: no request, no message.
    m_prompt.Messages.clear();
    form->AccessionBox()->setEditText(QStringLiteral("   "));
    form->GoAction()->trigger();
    QVERIFY(m_prompt.Messages.isEmpty());
    QCOMPARE(m_server->Targets().size(), before);
    // Accept with nothing fetched leaves the Temp folder empty.
    form->AcceptAction()->trigger();
    QCOMPARE(QDir(Home() + QStringLiteral("Temp")).entryList(QDir::Files | QDir::Hidden), QStringList());
  }

  // The saved file's extension depends on the database and the format.
  void acceptStoresTheTextAndAsksToOpenIt_data() {
    QTest::addColumn<int>("database");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("GenBank FASTA") << 0 << 0 << "X12345.fst";
    QTest::newRow("GenBank GenBank") << 0 << 1 << "X12345.gb";
    QTest::newRow("EMBL EMBL") << 1 << 1 << "X12345.gcg";
  }
  // The user's text is typed after the record's final newline, so the stored file ends
  // "//\r\nedited\r\n". That file uses CRLF with no doubled carriage return.
  void acceptStoresTheTextAndAsksToOpenIt() {
    QFETCH(int, database);
    QFETCH(int, format);
    QFETCH(QString, fileName);
    auto form = MakeForm();
    QVERIFY(Go(*form, QStringLiteral("X12345"), database, format));
    // An edit by the user is stored too.
    form->MemoHTML()->moveCursor(QTextCursor::End);
    form->MemoHTML()->insertPlainText(QStringLiteral("edited"));
    const QString path = Home() + QStringLiteral("Temp/") + fileName;
    form->AcceptAction()->trigger();
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(m_opened, QStringList{path});
    const QString stored = ReadFile(path);
    QVERIFY(stored.endsWith(QStringLiteral("//\r\nedited\r\n")));
    QVERIFY(!stored.contains(QStringLiteral("\r\r")));
  }

  // Accept still hands a path to the open callback, named ".fst" before any Go and "MISSING1.fst"
  // after a not-found. No file is written in either case.
  void acceptAfterNotFoundOrBeforeGoStoresNothing() {
    auto form = MakeForm();
    form->AcceptAction()->trigger();
    QCOMPARE(m_opened, QStringList{Home() + QStringLiteral("Temp/.fst")});
    auto second = MakeForm();
    QVERIFY(Go(*second, QStringLiteral("MISSING1")));
    second->AcceptAction()->trigger();
    QCOMPARE(m_opened.last(), Home() + QStringLiteral("Temp/MISSING1.fst"));
    QCOMPARE(QDir(Home() + QStringLiteral("Temp")).entryList(QDir::Files | QDir::Hidden), QStringList());
  }

  // A found record of a header and one line is still a record.
  void acceptStoresAFoundRecordOfTwoLines() {
    // A two-line FASTA reply is stored with each line ended by CRLF.
    auto form = MakeForm();
    QVERIFY(Go(*form, QStringLiteral("SHORT1")));
    form->AcceptAction()->trigger();
    QCOMPARE(ReadFile(Home() + QStringLiteral("Temp/SHORT1.fst")), QStringLiteral(">SHORT1\r\nACGT\r\n"));
  }

  // A busy server is a failure naming its status: the history keeps the accession, nothing is stored.
  void serverErrorKeepsTheHistory() {
    // Status 429 is reported through the prompt as "error: HTTP error 429". The memo stays empty
    // and the seeded history entry is kept.
    UseService("current", "/busy");
    QFile history(Home() + QStringLiteral("history.dat"));
    QVERIFY(history.open(QIODevice::WriteOnly));
    history.write("X12345\r\n");
    history.close();
    auto form = MakeForm();
    QVERIFY(Go(*form, QStringLiteral("X12345")));
    QCOMPARE(m_prompt.Messages, QStringList{QStringLiteral("error: HTTP error 429")});
    QVERIFY(form->MemoHTML()->toPlainText().isEmpty());
    QCOMPARE(form->AccessionBox()->count(), 1);
    form->AcceptAction()->trigger();
    QCOMPARE(QDir(Home() + QStringLiteral("Temp")).entryList(QDir::Files | QDir::Hidden), QStringList());
  }

  // With Temp removed, Accept cannot store the file, so the form stays open, nothing is opened and
  // one message is shown.
  void acceptWithoutTempFolderStaysOpen() {
    auto form = MakeForm();
    QVERIFY(Go(*form, QStringLiteral("X12345")));
    QVERIFY(QDir(Home() + QStringLiteral("Temp")).removeRecursively());
    form->AcceptAction()->trigger();
    QVERIFY(form->isVisible());
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_prompt.Messages.size(), 1);
  }

  // The main window's command: the fetched document keeps only its name (the scratch folder is
  // emptied at exit) and counts as unsaved; a fetched file that does not load renames no other window.
  void mainWindowRenamesTheRetrievedDocument_data() {
    QTest::addColumn<QString>("accession");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("loaded") << "X12345"
                            << "X12345";
    QTest::newRow("not loaded, the other window keeps its name") << "bad1"
                                                                 << "other.fst";
  }
  // The main window's document factory creates a fake document for each file it opens and
  // remembers the last one.
  void mainWindowRenamesTheRetrievedDocument() {
    QFETCH(QString, accession);
    QFETCH(QString, renamed);
    QStringList log;
    TFakeDocument* last = nullptr;
    TMainVardeloForm main(Home(), m_prompt, [&](TMainServices&) {
      auto document = std::make_unique<TFakeDocument>(log, QStringLiteral("ACGT"));
      last = document.get();
      return std::unique_ptr<TDocumentView>(std::move(document));
    });
    main.SetSplashEnabled(false);
    QVERIFY(main.FormCreate());
    main.show();
    // Opens other.fst first, so there is an existing window whose name must survive.
    main.OpenFileInNewDocument(QStringLiteral("other.fst"));
    TFakeDocument* other = last;
    bool driven = false;
    // The zero-delay timer runs inside the modal dialog's event loop, which the FileOpenLocation
    // trigger starts. It finds the dialog, fetches in format 1 so the file gets the .gb extension,
    // and accepts.
    QTimer::singleShot(0, this, [&] {
      auto* form = qobject_cast<TRestrieveSeqForm*>(QApplication::activeModalWidget());
      if (!form) return;
      if (Go(*form, accession, 0, 1)) driven = true;
      form->AcceptAction()->trigger();
    });
    // Cleared so that the first log entry is the fetched file's open request.
    log.clear();
    main.MainAction(TMainCommand::FileOpenLocation)->trigger();
    QVERIFY(driven);
    QCOMPARE(log.value(0), QStringLiteral("open ") + Home() + QStringLiteral("Temp/") + accession + ".gb");
    TDocumentView* renamedDocument = main.ActiveDocument();
    QVERIFY(renamedDocument);
    QCOMPARE(QString::fromStdString(renamedDocument->Mol().FileName()), renamed);
    // For bad1 the active document stays the other window, which keeps the name other.fst.
    const bool fetched = renamedDocument != other;
    QCOMPARE(fetched, accession == QStringLiteral("X12345"));
    if (!fetched) return;
    QVERIFY(renamedDocument->Mol().Modified());
    QVERIFY(!renamedDocument->Mol().HasFile());
    // The caption follows at once.
    QVERIFY(log.contains(QStringLiteral("action state")));
  }
};

// QTEST_MAIN creates the application object the widgets under test need.
QTEST_MAIN(TestRestrieveSeqForm)
#include "restrieveseqform_test.moc"
