#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "docwindow/framedimers.h"
#include "docwindow/framepriminfo.h"
#include "paneltestsupport.h"

using namespace vardelo;
using namespace vardelo::test;

Q_DECLARE_METATYPE(vardelo::test::TDocState)

namespace {

const QString kDeg = QStringLiteral(" \u00B0C");

QStringList Values(const TFramePrimerInfo& frame, const QString& side) {
  QStringList values;
  for (const char* row : {"Pos", "Length", "Tm", "dG", "GC", "TailGC"})
    values << frame.ValueText(QStringLiteral("Label%1%2").arg(side, QLatin1String(row)));
  return values;
}

QStringList PcrValues(const TFramePrimerInfo& frame) {
  QStringList values;
  for (const char* name : {"LabelPCRPos", "LabelPCRLength", "LabelPCRTmDif", "LabelPCRGCDif"})
    values << frame.ValueText(QLatin1String(name));
  return values;
}

bool IconShown(const TFramePrimerInfo& frame, const char* name) {
  const auto* icon = frame.findChild<QLabel*>(QLatin1String(name));
  return icon != nullptr && icon->isVisibleTo(const_cast<TFramePrimerInfo*>(&frame));
}

}  // namespace

class TPrimerPanelsTest : public QObject {
  Q_OBJECT

 private slots:
  void TitleCaptionIsTrimmedBehindTwoBlanks() {
    TPrimerPanel panel;
    panel.SetTitleCaption(QStringLiteral("   Upper primer  "));
    QCOMPARE(panel.TitleCaption(), QStringLiteral("  Upper primer"));
  }

  void ShowPrimers_data() {
    QTest::addColumn<TDocState>("state");
    QTest::addColumn<QString>("upperPos");
    QTest::addColumn<QString>("lowerPos");
    QTest::addColumn<QString>("pcrPos");
    QTest::addColumn<QString>("pcrLength");
    QTest::addColumn<bool>("pcrDifferences");
    QTest::addColumn<QString>("upperIcon");
    QTest::newRow("no primer") << TDocState::SequenceOnly << ":  "
                               << ":  "
                               << ":  "
                               << ":  " << false << "";
    QTest::newRow("upper only") << TDocState::UpperOnly << ":  11"
                                << ":  "
                                << ":  "
                                << ":  " << false << "";
    QTest::newRow("both with product: lower shown by its 5' end") << TDocState::BothWithProduct << ":  11"
                                                                  << ":  420"
                                                                  << ":  11 - 420"
                                                                  << ":  410 bp" << true << "";
    QTest::newRow("overlapping, neither fixed") << TDocState::Overlapping << ":  11"
                                                << ":  40"
                                                << ":  "
                                                << ":  " << false << "";
    QTest::newRow("custom upper") << TDocState::CustomUpper << ":  N/A"
                                  << ":  420"
                                  << ":  N/A"
                                  << ":  N/A" << true << "ImageUpperCustomFixed";
  }
  void ShowPrimers() {
    QFETCH(TDocState, state);
    QFETCH(QString, upperPos);
    QFETCH(QString, lowerPos);
    QFETCH(QString, pcrPos);
    QFETCH(QString, pcrLength);
    QFETCH(bool, pcrDifferences);
    QFETCH(QString, upperIcon);
    TPrimerMolInfo doc;
    Prepare(doc, state);
    TFramePrimerInfo frame;
    frame.SetDecimalSeparator('.');
    frame.ShowPrimers(doc);
    const QStringList upper = Values(frame, "Upper");
    QCOMPARE(upper[0], upperPos);
    QCOMPARE(Values(frame, "Lower")[0], lowerPos);
    if (doc.UpperPrimer().empty()) {
      QCOMPARE(upper, QStringList(6, ":  "));
    } else {
      QCOMPARE(upper[1], QStringLiteral(":  ") + QString::number(doc.UpperLength()));
      QVERIFY(upper[2].startsWith(":  ") && upper[2].endsWith(kDeg));
      QVERIFY(upper[3].endsWith(" kcal/mol"));
      QVERIFY(upper[4].endsWith(" %"));
    }
    const QStringList pcr = PcrValues(frame);
    QCOMPARE(pcr[0], pcrPos);
    QCOMPARE(pcr[1], pcrLength);
    if (pcrDifferences) {
      QVERIFY(pcr[2].endsWith(kDeg) && pcr[3].endsWith(" %"));
    } else {
      QCOMPARE(pcr.mid(2), (QStringList{":  ", ":  "}));
    }
    for (const char* icon :
         {"ImageUpperFixed", "ImageUpperCustomFixed", "ImageLowerFixed", "ImageLowerCustomFixed"})
      QCOMPARE(IconShown(frame, icon), upperIcon == QLatin1String(icon));
  }

  void UpperValuesOfAKnownPrimer() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::UpperOnly);
    TFramePrimerInfo frame;
    frame.SetDecimalSeparator(',');
    frame.ShowPrimers(doc);
    // 10 of 20 bases are G or C; the last 7 bases CGTACGT hold 4.
    QCOMPARE(frame.ValueText("LabelUpperGC"), QStringLiteral(":  50,0 %"));
    QCOMPARE(frame.ValueText("LabelUpperTailGC"), QStringLiteral(":  57,1 %"));
  }

  void OverlappingWithOneFixedShowsNotAvailable() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::Overlapping);
    doc.SetUpperPrimer(true, 11, 20, "");
    TFramePrimerInfo frame;
    frame.ShowPrimers(doc);
    QCOMPARE(PcrValues(frame).mid(0, 2), (QStringList{":  N/A", ":  N/A"}));
    QVERIFY(IconShown(frame, "ImageUpperFixed"));
    QVERIFY(PcrValues(frame)[3].endsWith(" %"));
  }

  void ColoursReachEveryLabelOfAPanel() {
    TFramePrimerInfo frame;
    frame.SetColors(Qt::darkGreen, Qt::blue, Qt::magenta);
    for (const char* name : {"LabelUpperTm", "LabelUpperTmCaption"})
      QCOMPARE(frame.findChild<QLabel*>(name)->palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
    QCOMPARE(frame.findChild<QLabel*>("LabelLowerGC")->palette().color(QPalette::WindowText),
             QColor(Qt::blue));
    QCOMPARE(frame.findChild<QLabel*>("LabelPCRPos")->palette().color(QPalette::WindowText),
             QColor(Qt::magenta));
    QCOMPARE(frame.tabText(0), QStringLiteral("&Primer information"));
  }

  // Catches rows hidden below the fold or cut at the right in the bottom pane of a 1280x800 screen.
  void DetailsFitTheBottomPaneUncut() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::BothWithProduct);
    TFramePrimerInfo frame;
    frame.resize(TFramePrimerInfo::kPreferredWidth, 250);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.ShowPrimers(doc);
    auto* scroll = qobject_cast<QScrollArea*>(frame.widget(0));
    QVERIFY(scroll != nullptr);
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    const QRect viewport = scroll->viewport()->rect();
    const QList<QLabel*> labels = scroll->widget()->findChildren<QLabel*>(QRegularExpression("^Label"));
    QCOMPARE(labels.size(), 32);
    for (const QLabel* label : labels) {
      const QRect shown(label->mapTo(scroll->viewport(), QPoint(0, 0)), label->size());
      QVERIFY2(viewport.contains(shown), qPrintable(label->objectName()));
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
    }
  }

  void DimerPanesShowTheReports() {
    TPrimerMolInfo doc;
    Prepare(doc, TDocState::BothWithProduct);
    TFrameDimers frame;
    frame.ShowDimers(doc);
    const auto text = [&](TDimerPane pane) { return frame.Pane(pane)->toPlainText(); };
    const auto report = [](const std::string& value) {
      return QString::fromLatin1(value).replace("\r\n", "\n");
    };
    QCOMPARE(text(TDimerPane::UpperSelfAnnealing), report(doc.UpperSelfAnnealing()));
    QCOMPARE(text(TDimerPane::LowerLoops), report(doc.LowerLoops()));
    QCOMPARE(text(TDimerPane::UpperPairAnnealing), report(doc.PairAnnealing()));
    QCOMPARE(text(TDimerPane::LowerPairAnnealing), report(doc.PairAnnealing()));
    QVERIFY(!text(TDimerPane::UpperSelfAnnealing).isEmpty());
    QCOMPARE(frame.Box(TDimerPane::LowerSelfAnnealing)->title(),
             QStringLiteral(" Lower primer self annealing "));
    QCOMPARE(frame.tabText(1), QStringLiteral("&Lower primer"));
  }

  void ArrangeBoxesSplitsEveryPage() {
    TFrameDimers frame;
    frame.resize(700, 320);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    for (int page = 0; page < 2; ++page) {
      const int first = page * 3;
      const QRect area = frame.widget(page)->contentsRect();
      const QRect self = frame.Box(static_cast<TDimerPane>(first))->geometry();
      const QRect loops = frame.Box(static_cast<TDimerPane>(first + 1))->geometry();
      const QRect pair = frame.Box(static_cast<TDimerPane>(first + 2))->geometry();
      QCOMPARE(self, QRect(0, 0, area.width() / 2, area.height() / 2 + 4));
      QCOMPARE(pair, QRect(self.width() + 2, 0, area.width() - self.width() - 6, area.height() - 2));
      QCOMPARE(loops, QRect(0, self.height(), self.width(), pair.height() - self.height()));
    }
  }
};

QTEST_MAIN(TPrimerPanelsTest)
#include "primerpanels_test.moc"
