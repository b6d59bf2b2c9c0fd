#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "guikit/filedialogs.h"
#include "guikit/scratchfolder.h"
#include "shell/applicationdir.h"
#include "shellfakes.h"

using namespace vardelo;
using vardelo::test::TRecordingPrompt;

class TestShellFiles : public QObject {
  Q_OBJECT

 private slots:
  void applicationDirChoice() {
    QTemporaryDir executable;
    QTemporaryDir home;
    const TApplicationDirChoice fromHome = ChooseApplicationDir(home.path(), executable.path(), QString());
    QCOMPARE(fromHome.Dir, home.path() + QLatin1Char('/'));
    QCOMPARE(fromHome.Source, TApplicationDirSource::Environment);
    QVERIFY(QFileInfo(home.filePath(QStringLiteral("Temp"))).isDir());
    const TApplicationDirChoice beside = ChooseApplicationDir(QString(), executable.path(), home.path());
    QCOMPARE(beside.Dir, executable.path() + QLatin1Char('/'));
    QCOMPARE(beside.Source, TApplicationDirSource::Executable);
    QCOMPARE(beside.ScratchDir, executable.path() + QStringLiteral("/Temp/"));
  }

  // Installed: settings seeded into the per-user folder, scratch files in the per-user cache, nothing
  // beside the executable, even when its folder is writable.
  void installedProgramKeepsNothingBesideItself() {
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    const QString shared = root.filePath(QStringLiteral("usr/share/vardelo/"));
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(shared));
    QVERIFY(
        QFile::copy(QStringLiteral(VARDELO_DATA_DIR "/Config.ini"), shared + QStringLiteral("Config.ini")));
    QVERIFY(QFile::copy(QStringLiteral(VARDELO_DATA_DIR "/Defaults.ini"),
                        shared + QStringLiteral("Defaults.ini")));
    const QString config = root.filePath(QStringLiteral("home/.config/vardelo"));
    const QString cache = root.filePath(QStringLiteral("home/.cache/vardelo"));
    const TApplicationDirChoice choice = ChooseApplicationDir(QString(), bin, config, cache);
    QCOMPARE(choice.Source, TApplicationDirSource::UserConfig);
    QCOMPARE(choice.Dir, config + QLatin1Char('/'));
    QCOMPARE(choice.ScratchDir, cache + QLatin1Char('/'));
    QVERIFY(QFileInfo(cache).isDir());
    for (const char* name : {"Config.ini", "Defaults.ini"}) {
      QVERIFY(QFileInfo(choice.Dir + QLatin1String(name)).isWritable());
    }
    QCOMPARE(QDir(bin).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFileInfo::exists(config + QStringLiteral("/Temp")));
  }

  void dialogFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("save results") << QString::fromLatin1(kSaveResultFilter)
                                  << QStringList{"Rich Text Format (*.rtf)", "Text files (*.txt)",
                                                 "All files (*)"};
    QTest::newRow("several masks") << "Sequence files (*.vdp;*.txt)|*.vdp; *.txt"
                                   << QStringList{"Sequence files (*.vdp *.txt)"};
    QTest::newRow("quotes in the description")
        << "Fasta 'Pearson' (*.fst)|*.fst" << QStringList{"Fasta 'Pearson' (*.fst)"};
    QTest::newRow("description without patterns") << "GCG|*.gcg" << QStringList{"GCG (*.gcg)"};
    QTest::newRow("missing last pattern") << "PIR (*.pir)" << QStringList{"PIR (*.pir)"};
  }
  void dialogFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(ConvertDialogFilter(filter), expected);
  }

  // The filters come from the document's table of file formats; users know these texts. Rows of one
  // name share an entry; compressed files have their own.
  void sequenceFiltersFromFormatTable() {
    const QString saveable = QStringLiteral(
        "Vardelo project (*.vdp)|*.vdp|Text files (*.txt)|*.txt|Fasta 'Pearson' (*.fst)|*.fst|"
        "PIR (*.pir)|*.pir|");
    const QString fasta = QStringLiteral("FASTA (*.fa;*.fasta;*.fna;*.ffn)|*.fa; *.fasta; *.fna; *.ffn|");
    QCOMPARE(
        FileOpenFilter(),
        saveable + QStringLiteral("EMBL (*.emb)|*.emb|GCG (*.gcg)|*.gcg|GeneBank (*.gb)|*.gb|") + fasta +
            QStringLiteral("GenBank (*.gbk;*.gbff;*.genbank)|*.gbk; *.gbff; *.genbank|"
                           "EMBL flat file (*.embl)|*.embl|gzip-compressed (*.gz)|*.gz|"
                           "All files (*.*)|*.*|"
                           "Sequence files (*.vdp;*.txt;*.fst;*.pir;*.emb;*.gcg;*.gb;*.fsa;*.fas;*.fs;"
                           "*.seq;*.nbr;*.fa;*.fasta;*.fna;*.ffn;*.gbk;*.gbff;*.genbank;*.embl;*.gz)|"
                           "*.vdp; *.txt; *.fst; *.pir; *.emb; *.gcg; *.gb; *.fsa; *.fas; *.fs; *.seq; "
                           "*.nbr; *.fa; *.fasta; *.fna; *.ffn; *.gbk; *.gbff; *.genbank; *.embl; *.gz"));
    QCOMPARE(SaveSequenceFilter(), saveable + fasta + QStringLiteral("All files (*.*)|*.*"));
  }

  void openFilterHasEveryEntry() {
    const QStringList filters = ConvertDialogFilter(FileOpenFilter());
    QCOMPARE(filters.size(), 13);
    QCOMPARE(filters.first(), QStringLiteral("Vardelo project (*.vdp)"));
    QVERIFY(filters.contains(QStringLiteral("FASTA (*.fa *.fasta *.fna *.ffn)")));
    QCOMPARE(filters.last(),
             QStringLiteral("Sequence files (*.vdp *.txt *.fst *.pir *.emb *.gcg *.gb *.fsa *.fas *.fs "
                            "*.seq *.nbr *.fa *.fasta *.fna *.ffn *.gbk *.gbff *.genbank *.embl *.gz)"));
  }

  void sharedDialogs_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("firstFilter");
    QTest::newRow("open") << int(TFileDialogKind::Open) << "Open"
                          << ""
                          << "Vardelo project (*.vdp)";
    QTest::newRow("save sequence") << int(TFileDialogKind::SaveSequence) << "Save file as..."
                                   << "vdp"
                                   << "Vardelo project (*.vdp)";
    QTest::newRow("save results") << int(TFileDialogKind::SaveResults) << "Save file as..."
                                  << "rtf"
                                  << "Rich Text Format (*.rtf)";
  }
  void sharedDialogs() {
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, suffix);
    QFETCH(QString, firstFilter);
    QTemporaryDir folder;
    auto dialog = MakeFileDialog(TFileDialogKind(kind), nullptr, folder.path());
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->defaultSuffix(), suffix);
    QCOMPARE(dialog->selectedNameFilter(), firstFilter);
    QCOMPARE(QFileInfo(dialog->directory().absolutePath()), QFileInfo(folder.path()));
    QCOMPARE(dialog->testOption(QFileDialog::DontConfirmOverwrite), false);
  }

  // The scratch folder is emptied at exit: a save there must be confirmed, however the path is spelt.
  void savesIntoTheScratchFolderAsk_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("inScratch");
    QTest::newRow("retrieved record") << "Temp/X12345.vdp" << true;
    QTest::newRow("subfolder") << "Temp/sub/x.fst" << true;
    QTest::newRow("through a link") << "link/x.fst" << true;
    QTest::newRow("dot steps") << "work/../Temp/x.fst" << true;
    QTest::newRow("out again") << "Temp/../x.fst" << false;
    QTest::newRow("same prefix") << "Tempo/x.fst" << false;
    QTest::newRow("working folder") << "work/x.fst" << false;
  }
  void savesIntoTheScratchFolderAsk() {
    QFETCH(QString, target);
    QFETCH(bool, inScratch);
    QTemporaryDir home;
    for (const char* folder : {"Temp/sub", "Tempo", "work"}) QVERIFY(QDir(home.path()).mkpath(folder));
    QVERIFY(QFile::link(home.filePath(QStringLiteral("Temp")), home.filePath(QStringLiteral("link"))));
    const QString scratch = home.filePath(QStringLiteral("Temp/"));
    const QString path = home.filePath(target);
    QCOMPARE(IsInScratchFolder(path, scratch), inScratch);
    TRecordingPrompt prompt;
    QCOMPARE(ConfirmSaveTarget(prompt, path, scratch), !inScratch);
    QCOMPARE(prompt.Messages.size(), inScratch ? 1 : 0);
  }

  void emptyTempFolderKeepsSubFolders() {
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("Temp/sub"))));
    for (const char* name : {"Temp/a.rtf", "Temp/noext", "Temp/.hidden", "Temp/sub/inner.txt"}) {
      QFile file(home.filePath(QString::fromLatin1(name)));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(EmptyTempFolder(home.path() + QLatin1Char('/')), 3);
    QCOMPARE(QDir(home.filePath(QStringLiteral("Temp")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("sub")});
    QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("Temp/sub/inner.txt"))));
    // A missing Temp folder is no error.
    QTemporaryDir bare;
    QCOMPARE(EmptyTempFolder(bare.path() + QLatin1Char('/')), 0);
  }
};

QTEST_MAIN(TestShellFiles)
#include "shellfiles_test.moc"
