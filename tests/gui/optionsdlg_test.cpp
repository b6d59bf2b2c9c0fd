#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "docwindow/paramspinbox.h"
#include "settings/colornames.h"
#include "shell/optionsdlg.h"
#include "shell/optionssearchpage.h"
#include "shellfakes.h"

using namespace vardelo;
using vardelo::test::TRecordingPrompt;

namespace {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QString kFixtures = QStringLiteral(VARDELO_SOURCE_DIR "/tests/gui/data/");

}  // namespace

class TOptionsDlgTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_home;
  TRecordingPrompt m_prompt;

  QString Home() const { return m_home.path() + QLatin1Char('/'); }
  QString ConfigPath() const { return Home() + QStringLiteral("Config.ini"); }

 private slots:
  void init() {
    QFile::remove(ConfigPath());
    QFile::remove(Home() + QStringLiteral("Defaults.ini"));
    QVERIFY(QFile::copy(kFixtures + QStringLiteral("options_config_in.ini"), ConfigPath()));
    QFile::setPermissions(ConfigPath(), QFile::ReadOwner | QFile::WriteOwner);
    m_prompt.Messages.clear();
  }

  // Every key in the dialog's order, the fields as shown (missing keys with the dialog's defaults),
  // the paths trimmed; the keys the dialog does not own stay as they were.
  void okWritesEveryField() {
    TOptionsDlg dialog(Home(), m_prompt);
    dialog.findChild<QLineEdit*>(QStringLiteral("EditTessaron"))
        ->setText(QStringLiteral("  /opt/tessaron/run.exe  "));
    dialog.OkClick();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QString::fromLatin1(ReadBytes(ConfigPath())),
             QString::fromLatin1(ReadBytes(kFixtures + QStringLiteral("options_config_ok.ini"))));
    QCOMPARE(dialog.TessaronPath(), QStringLiteral("/opt/tessaron/run.exe"));
  }

  void cancelLeavesConfigByteIdentical() {
    const QByteArray before = ReadBytes(ConfigPath());
    TOptionsDlg dialog(Home(), m_prompt);
    dialog.PickColor = [](const QColor&) { return std::optional<QColor>(QColor(1, 2, 3)); };
    dialog.findChild<QToolButton*>(QStringLiteral("BtnUpperColor"))->click();
    QCOMPARE(dialog.Color(TOptionsDlg::UpperColor), 0x030201U);
    dialog.findChild<QSpinBox*>(QStringLiteral("SpinNaConc"))->setValue(123);
    dialog.reject();
    QCOMPARE(ReadBytes(ConfigPath()), before);
  }

  // Missing keys show the dialog's own defaults; a cancelled picker changes nothing.
  void showsTheDialogsDefaults() {
    TOptionsDlg dialog(Home(), m_prompt);
    QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("SpinNaConc"))->value(), 900);
    QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("SpinBasesFromEnd"))->value(), 7);
    QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("ComboTmMethod"))->currentIndex(), 1);
    QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("CBShowSplashScreen"))->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("CBShowMouseLine"))->isEnabled());
    QCOMPARE(dialog.Color(TOptionsDlg::UpperColor), 0x008000U);  // clGreen
    QCOMPARE(dialog.Color(TOptionsDlg::LowerColor), 0x123456U);
    TOptionsSearchPage* page = dialog.SearchPage();
    QCOMPARE(page->Field("PrimerLowestAnnealingTaildG")->value(), -2.5);
    QCOMPARE(page->Field("PrimerTaildGLength")->value(), 10.0);
    QCOMPARE(page->Field("PCRPrimersGCDifference")->value(), 5.0);
    QCOMPARE(page->Field("PrimerLowestTm")->value(), 52.0);
    QVERIFY(!page->Field("PCRStart"));
    dialog.PickWorkingDir = [] { return QString(); };
    dialog.findChild<QToolButton*>(QStringLiteral("BtnWorkingDir"))->click();
    QCOMPARE(dialog.WorkingDir(), QStringLiteral("/home/user/seq"));
  }

  // The fourth method and its fields: read with their bounds, enabled only for that method, written
  // back as shown.
  void santaLuciaMethodAndItsConditions() {
    QVERIFY(WriteBytes(ConfigPath(),
                       "[Analyse]\r\nTmMethod=3\r\nMgConc=250\r\ndNTPConc=0.25\r\nSaltModel=1\r\n"));
    TOptionsDlg dialog(Home(), m_prompt);
    auto* method = dialog.findChild<QComboBox*>(QStringLiteral("ComboTmMethod"));
    auto* mg = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("SpinMgConc"));
    auto* dntp = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("SpinDNTPConc"));
    auto* model = dialog.findChild<QComboBox*>(QStringLiteral("ComboSaltModel"));
    QCOMPARE(method->count(), 4);
    QCOMPARE(method->currentIndex(), 3);
    QCOMPARE(mg->value(), 100.0);  // the upper bound
    QCOMPARE(dntp->value(), 0.25);
    QCOMPARE(model->currentIndex(), 1);
    QVERIFY(mg->isEnabled() && dntp->isEnabled() && model->isEnabled());
    method->setCurrentIndex(2);
    QVERIFY(!mg->isEnabled() && !dntp->isEnabled() && !model->isEnabled());
    method->setCurrentIndex(3);
    mg->setValue(2.5);
    dialog.OkClick();
    const QByteArray written = ReadBytes(ConfigPath());
    QVERIFY(written.contains("TmMethod=3\r\n"));
    QVERIFY(written.contains("MgConc=2.5\r\n"));
    QVERIFY(written.contains("SaltModel=1\r\n"));
  }

  // On this page only the last-base options exclude each other; bounds may cross.
  void searchPageKeepsNoPairRules() {
    TOptionsDlg dialog(Home(), m_prompt);
    TOptionsSearchPage* page = dialog.SearchPage();
    QVERIFY(page->Option("PrimerShouldEndAT")->isChecked());
    page->Option("PrimerShouldEndGC")->setChecked(true);
    QVERIFY(!page->Option("PrimerShouldEndAT")->isChecked());
    page->Field("PrimerLowestTm")->setValue(80);
    QCOMPARE(page->Field("PrimerHighestTm")->value(), 65.0);
    page->Option("CBMeltingTempChecked")->setChecked(false);
    QVERIFY(page->Field("PrimerLowestTm")->isEnabled());
  }

  // "&Defaults" on the second page refills only that page; OK then writes both as shown.
  void defaultsRefillTheShowingPage() {
    QVERIFY(WriteBytes(Home() + QStringLiteral("Defaults.ini"),
                       "[Analyse]\nUpperLength=25\n[DIDUrized]\nPrimerLowestTm=48\nPCRHighestLength=1500\n"
                       "CBGCPercentChecked=0\nPrimerCountLimit=500\n"));
    TOptionsDlg dialog(Home(), m_prompt);
    dialog.Pages()->setCurrentIndex(1);
    dialog.DefaultsClick();
    TOptionsSearchPage* page = dialog.SearchPage();
    QCOMPARE(page->Field("PrimerLowestTm")->value(), 48.0);
    QCOMPARE(page->Field("PCRHighestLength")->value(), 1500.0);
    QCOMPARE(page->Field("PrimerLowestAnnealingTaildG")->value(), -2.5);
    QVERIFY(!page->Option("CBGCPercentChecked")->isChecked());
    QVERIFY(!page->Option("PrimerShouldEndAT")->isChecked());
    QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("SpinUpperLength"))->value(), 22);
    dialog.OkClick();
    const QByteArray written = ReadBytes(ConfigPath());
    QVERIFY(written.contains("UpperLength=22\r\n"));
    QVERIFY(written.contains("PrimerLowestTm=48\r\n"));
    QVERIFY(written.contains("PrimerCountLimit=500\r\n"));

    dialog.Pages()->setCurrentIndex(0);
    dialog.DefaultsClick();
    QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("SpinUpperLength"))->value(), 25);
    QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("SpinNaConc"))->value(), 900);
    QCOMPARE(dialog.Color(TOptionsDlg::PCRColor), kColorPurple);
    QCOMPARE(page->Field("PrimerLowestTm")->value(), 48.0);
  }
};

QTEST_MAIN(TOptionsDlgTest)
#include "optionsdlg_test.moc"
