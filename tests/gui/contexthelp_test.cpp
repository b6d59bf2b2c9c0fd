/*
 * Checks that pressing F1 on a part of a document window hands the recorded URL opener exactly one
 * help URL, whose fragment names that part's section, with one data row per part. Before each row,
 * init reseeds the settings home, writes an empty help page under docs and writes a 600-base
 * sequence file. Each row builds the main form with the splash off, points help at docs, opens the
 * sequence and opens the primer set and multiplex windows so their parts exist. The key goes to
 * the part's innermost widget, and the shared prompt must stay silent.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "docwindow/childformseq.h"
#include "shell/mainvardeloform.h"
#include "shellfakes.h"

using namespace vardelo;
using vardelo::test::SeedSettingsHome;
using vardelo::test::TRecordingPrompt;

// F1 inside a document window opens the section of the part that holds the key, the windows the
// document opens of its own included.
class TestContextHelp : public QObject {
  Q_OBJECT

 private:
  // One folder for the whole test object; init runs before every data row and rewrites the same
  // files in it.
  QTemporaryDir m_home;
  TRecordingPrompt m_prompt;

  // Ends in a slash so file names can be appended directly.
  QString Home() const { return m_home.path() + QLatin1Char('/'); }

  // The innermost widget of `part`, where the focus would be after a click.
  static QWidget* Innermost(QWidget* part) {
    // Each step takes the first direct widget child and descends until a widget has none; a part
    // without child widgets is returned itself.
    QWidget* widget = part;
    while (QWidget* child = widget->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      widget = child;
    return widget;
  }

 private slots:
  void init() {
    QVERIFY(m_home.isValid());
    QVERIFY(SeedSettingsHome(Home()));
    QVERIFY(QDir().mkpath(Home() + QStringLiteral("docs")));
    // Opening for writing creates an empty file, and the temporary QFile closes it at once; the
    // help page only has to exist in a help folder.
    QVERIFY(QFile(Home() + QStringLiteral("docs/VardeloHelp.html")).open(QIODevice::WriteOnly));
    QFile sequence(Home() + QStringLiteral("seq.fst"));
    QVERIFY(sequence.open(QIODevice::WriteOnly));
    // 300 A then 300 C: 600 bases under the header line. The file closes when `sequence` leaves
    // scope at the end of init, before the test opens it.
    sequence.write(">s\n" + QByteArray(300, 'A') + QByteArray(300, 'C') + "\n");
  }

  void f1OpensThePartsSection_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("fragment");
    QTest::newRow("graph") << "GraphArea"
                           << "graph";
    QTest::newRow("primer search page") << "FrameParams"
                                        << "primer-search-page";
    QTest::newRow("pair list") << "FramePrimerList"
                               << "pair-list-page";
    QTest::newRow("primer details") << "FramePrimerInfo"
                                    << "primer-details";
    QTest::newRow("dimer report") << "FrameDimers"
                                  << "dimer-report";
    // A part without a section of its own falls back to its window's.
    QTest::newRow("scroll bar") << "ScrollBar"
                                << "document-window";
    QTest::newRow("primer set window") << "PrimerSetForm"
                                       << "primer-set-window";
    QTest::newRow("multiplex window") << "MultiplexForm"
                                      << "multiplex-window";
  }
  void f1OpensThePartsSection() {
    QFETCH(QString, part);
    QFETCH(QString, fragment);
    TMainVardeloForm form(Home(), m_prompt, CreateChildFormSeqView);
    form.SetSplashEnabled(false);
    QVERIFY(form.FormCreate());
    // Set after FormCreate, so help is looked up in this row's docs folder.
    form.SetHelpFolders({Home() + QStringLiteral("docs")});
    QList<QUrl> opened;
    // Returning true reports the URL as opened, so no error should reach the prompt.
    form.SetUrlOpener([&](const QUrl& url) {
      opened << url;
      return true;
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.OpenFileInNewDocument(Home() + QStringLiteral("seq.fst"));
    auto* window =
        qobject_cast<TChildFormSeq*>(form.ActiveDocument() ? form.ActiveDocument()->Widget() : nullptr);
    QVERIFY(window);
    // Both views are opened so parts such as PrimerSetForm and MultiplexForm are in the form's
    // child tree when looked up by name.
    window->Action(TDocCommand::ViewPrimerSet)->trigger();
    window->Action(TDocCommand::ViewMultiplexPools)->trigger();

    auto* widget = form.findChild<QWidget*>(part);
    QVERIFY2(widget, qPrintable(part));
    QTest::keyClick(Innermost(widget), Qt::Key_F1);
    // One key press must open one URL, not one for the part and another for its window.
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].fragment(), fragment);
    QVERIFY(m_prompt.Messages.isEmpty());
  }
};

QTEST_MAIN(TestContextHelp)
#include "contexthelp_test.moc"
