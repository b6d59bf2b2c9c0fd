#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <random>

#include "core/nucleotides.h"
#include "docwindow/childformseq.h"
#include "docwindow/frameparams.h"
#include "docwindow/frameprimerlist.h"
#include "docwindow/relaxform.h"
#include "docwindowfakes.h"
#include "searchwindowsupport.h"

using namespace vardelo;
using namespace vardelo::test;

class TRelaxFormTest : public QObject {
  Q_OBJECT

 private slots:
  // A search that finds no pair offers the advice; each Apply sets its one field and nothing else.
  void ApplyChangesOnlyItsField() {
    TFakeMain main;
    auto window = NewSearchWindow(main);
    QVERIFY(!Part<QPushButton>(*window, "BtnWhatToRelax")->isEnabled());
    TSearchParameters& params = Part<TFrameParams>(*window, "FrameParams")->Parameters();
    params.SetChecked("CBMeltingTempChecked", true);
    params.SetValue("PrimerLowestTm", 99);
    params.SetValue("PrimerHighestTm", 100);
    Part<TFrameParams>(*window, "FrameParams")->UpdateFields();
    Run(*window, TDocCommand::PSSearch);
    QVERIFY(!Part<QPushButton>(*window, "BtnWhatToRelax")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearchRunning(), 60000);
    QCOMPARE(window->PairList().Count(), 0);
    QVERIFY(Part<QPushButton>(*window, "BtnWhatToRelax")->isEnabled());
    // Where the list is, the empty result says where to look.
    QCOMPARE(Part<TFramePrimerList>(*window, "FramePrimerList")->EmptyText(),
             QStringLiteral("No primer pairs: see the search log or What to relax"));

    Part<QPushButton>(*window, "BtnWhatToRelax")->click();
    TRelaxForm* form = window->findChild<TRelaxForm*>(QStringLiteral("RelaxForm"));
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!form->Running(), 60000);
    // It started from the window's own search rather than searching again.
    QVERIFY(form->Advisor().Followed());
    // The upper bound is at its limit: the lower bound one step down, and the option off.
    const auto& advice = form->Advice();
    QCOMPARE(int(advice.size()), 2);
    QCOMPARE(form->Table()->rowCount(), 2);
    QVERIFY(advice[0].Pairs > 0);
    QCOMPARE(std::string(advice[0].Change.Key), std::string("CBMeltingTempChecked"));
    QCOMPARE(form->Table()->item(0, 0)->text(), QStringLiteral("Melting temperature: off"));
    QCOMPARE(form->Table()->item(1, 0)->text(), QStringLiteral("Melting temperature: 99 -> 98 \xB0"
                                                               "C"));

    for (int row = 0; row < 2; ++row) {
      const TRelaxation& change = advice[std::size_t(row)].Change;
      std::vector<double> before;
      for (const std::string& key : params.Keys()) before.push_back(params.Value(key));
      auto* apply = qobject_cast<QPushButton*>(form->Table()->cellWidget(row, 5));
      QVERIFY(apply);
      QCOMPARE(apply->text(), QStringLiteral("Apply"));
      apply->click();
      const std::vector<std::string> keys = params.Keys();
      for (std::size_t i = 0; i < keys.size(); ++i) {
        const double expected = keys[i] == change.Key ? change.To : before[i];
        QVERIFY2(params.Value(keys[i]) == expected, keys[i].c_str());
      }
      // The panel shows it.
      if (row == 1) {
        QCOMPARE(Part<TFrameParams>(*window, "FrameParams")->Parameters().Text("PrimerLowestTm"),
                 std::string("98"));
      }
      // An applied change is offered no more, until the field holds another value again.
      QCOMPARE(apply->text(), QStringLiteral("Applied"));
      QVERIFY(!apply->isEnabled());
      Part<TFrameParams>(*window, "FrameParams")->Change([&](TSearchParameters& p) {
        p.SetValue(change.Key, change.From);
      });
      QCOMPARE(apply->text(), QStringLiteral("Apply"));
      QVERIFY(apply->isEnabled());
    }
    form->close();
    QTRY_VERIFY(window->findChild<TRelaxForm*>(QStringLiteral("RelaxForm")) == nullptr);
  }

  // Stop ends the advice at once and keeps nothing of it.
  void StopDuringAdvice() {
    TSearchInput input;
    std::mt19937 random(3);
    input.Sequence.resize(1000000);
    for (char& c : input.Sequence) c = "ACGT"[random() % 4];
    input.Complement = ComplementBases(input.Sequence);
    input.Params.PCRStart = 1;
    input.Params.PCRStop = 1000000;
    TRelaxForm form(input, nullptr, {}, {});
    form.show();
    QVERIFY(form.Running());
    QSignalSpy ended(&form, &TRelaxForm::Ended);
    form.StopButton()->click();
    QVERIFY(!form.Running());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(form.Status()->text(), QStringLiteral("Stopped."));
    QVERIFY(!form.StopButton()->isEnabled());
    QVERIFY(form.Advice().empty());
    QVERIFY(!form.Table()->isVisible());
  }
};

QTEST_MAIN(TRelaxFormTest)
#include "relaxform_test.moc"
