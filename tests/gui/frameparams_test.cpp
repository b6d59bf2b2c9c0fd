/*
 * Tests the primer parameter panel: its group captions, the check boxes that enable their rows,
 * options that exclude each other, how typed text is read and bounded, stepping, range setup, and
 * loading and saving through an IniFile. init gives every slot a fresh, shown panel with '.' as
 * decimal separator, and cleanup destroys it. Controls are found by parameter key through Control.
 * Each test checks both the widget and the Parameters model behind it, and uses UpdateFields for
 * the way back from the model to the widgets.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include "docwindow/frameparams.h"
#include "docwindow/paramspinbox.h"
#include "settings/inifile.h"

using namespace vardelo;

namespace {

// qobject_cast gives null when the key's control is no TParamSpinBox; callers dereference the
// result, so the key must name a spin box.
TParamSpinBox* Field(TFrameParams& frame, const char* key) {
  return qobject_cast<TParamSpinBox*>(frame.Control(key));
}

// Gives null when the key's control is no button; callers dereference it too.
QAbstractButton* Button(TFrameParams& frame, const char* key) {
  return qobject_cast<QAbstractButton*>(frame.Control(key));
}

// Replaces the field's text as a user would and leaves the field.
void Type(TFrameParams& frame, const char* key, const QString& text) {
  TParamSpinBox* field = Field(frame, key);
  field->setFocus();
  // Ctrl+A selects the text and Backspace clears it, so the typed text replaces it entirely;
  // Return makes the field read what was typed.
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Return);
}

}  // namespace

class TFrameParamsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TFrameParams> m_frame;

 private slots:
  void init() {
    // Each slot gets a new panel, so no test sees another's changes to the parameters.
    m_frame = std::make_unique<TFrameParams>();
    // A fixed point separator keeps texts such as "-4.5" the same in any locale.
    m_frame->SetDecimalSeparator('.');
    m_frame->show();
    // Clicks and focus need the panel exposed on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
  }
  void cleanup() { m_frame.reset(); }

  void GroupCaptionsKeepTheirBlanks() {
    QStringList titles;
    // findChildren gives no fixed order, so both lists are sorted before comparing; the blanks
    // around each caption are part of the expected text.
    for (const QGroupBox* box : m_frame->findChildren<QGroupBox*>()) titles << box->title();
    titles.sort();
    QStringList expected{"  Individual primer options   ",
                         "  Primer dimer options   ",
                         "  Primer pair options   ",
                         "  Primer search range   ",
                         "  Uniqueness   ",
                         "  Repeats   ",
                         "  Specificity   "};
    expected.sort();
    QCOMPARE(titles, expected);
    QVERIFY(m_frame->findChild<QWidget*>("SpinPrimerLowestTm") != nullptr);
    QVERIFY(m_frame->findChild<QCheckBox*>("CBMeltingTemp") != nullptr);
    QVERIFY(m_frame->findChild<QRadioButton*>("RBBothPrimers") != nullptr);
    QCOMPARE(Field(*m_frame, "PrimerLowestAnnealingdG")->text(), QStringLiteral("-4.5"));
  }

  void OptionsEnableTheirRows_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("field");
    // Each row pairs an option key with a field it enables, for example CB3tailGCChecked with
    // PrimerTailLength.
    QTest::newRow("Tm") << "CBMeltingTempChecked"
                        << "PrimerHighestTm";
    QTest::newRow("3'-tail GC% with its tail length") << "CB3tailGCChecked"
                                                      << "PrimerTailLength";
    QTest::newRow("dG for 3'-tail with its tail length") << "CBLowestAcceptedTaildGChecked"
                                                         << "PrimerTaildGLength";
    QTest::newRow("maximum product") << "CBMaxPCRLengthChecked"
                                     << "PCRHighestLength";
    QTest::newRow("repeats") << "CBMonoDiNuclRepeats"
                             << "MonoDiNuclRepeatLength";
  }
  void OptionsEnableTheirRows() {
    QFETCH(QString, option);
    QFETCH(QString, field);
    const std::string fieldKey = field.toStdString();
    QAbstractButton* box = Button(*m_frame, option.toLatin1().constData());
    QWidget* control = m_frame->Control(fieldKey);
    QVERIFY(box->isChecked() && control->isEnabled());
    // The click lands 5 pixels from the left edge, halfway down, on the box's indicator end.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QVERIFY(!box->isChecked());
    QVERIFY(!m_frame->Parameters().Checked(option.toStdString()));
    QVERIFY(!control->isEnabled());
    for (QLabel* label : m_frame->RowLabels(fieldKey)) QVERIFY(!label->isEnabled());
    // The loop above passes for an empty list, so this line requires row labels for every field
    // except PrimerTailLength.
    QVERIFY(!m_frame->RowLabels(fieldKey).isEmpty() || field == "PrimerTailLength");
    // The model can turn it back on; the panel follows.
    m_frame->Parameters().SetChecked(option.toStdString(), true);
    // UpdateFields carries the model's change back to the box and the field.
    m_frame->UpdateFields();
    QVERIFY(box->isChecked() && control->isEnabled());
  }

  void UniquenessTailLengthIsAlwaysEditable() {
    // Clicking the uniqueness box leaves UniqTailLength enabled.
    Button(*m_frame, "CBUniqTail")->click();
    QVERIFY(m_frame->Control("UniqTailLength")->isEnabled());
  }

  void RegionModesSwapTheEnabledFields() {
    // The two region modes act as a radio pair: choosing one unchecks the other and swaps which
    // range fields are enabled, and the model tracks it through RBUpLoPrimersChecked alone.
    Button(*m_frame, "RBUpLoPrimersChecked")->click();
    QVERIFY(!Button(*m_frame, "RBBothPrimersChecked")->isChecked());
    QVERIFY(m_frame->Parameters().Checked("RBUpLoPrimersChecked"));
    QVERIFY(!m_frame->Control("PCRStart")->isEnabled());
    QVERIFY(m_frame->Control("PCRUpperStart")->isEnabled());
    QVERIFY(m_frame->Control("PCRLowerStop")->isEnabled());
    Button(*m_frame, "RBBothPrimersChecked")->click();
    QVERIFY(m_frame->Control("PCRStop")->isEnabled());
    QVERIFY(!m_frame->Control("PCRUpperStop")->isEnabled());
    QVERIFY(!m_frame->Parameters().Checked("RBUpLoPrimersChecked"));
  }

  void LastBaseOptionsExcludeEachOther() {
    // AT and GC exclude each other, but unlike radio buttons both can be off: a second click on AT
    // clears it.
    Button(*m_frame, "PrimerShouldEndAT")->click();
    QVERIFY(!Button(*m_frame, "PrimerShouldEndGC")->isChecked());
    Button(*m_frame, "PrimerShouldEndAT")->click();
    QVERIFY(!Button(*m_frame, "PrimerShouldEndAT")->isChecked());
    QVERIFY(!Button(*m_frame, "PrimerShouldEndGC")->isChecked());
  }

  void TypedBoundsPushTheOtherField() {
    QSignalSpy changed(m_frame.get(), &TFrameParams::ParametersChanged);
    // Raising the lowest Tm to 70 pushes the highest Tm to 70 in both the field and the model;
    // lowering the highest to 45 then pulls the lowest down to 45.
    Type(*m_frame, "PrimerLowestTm", "70");
    QCOMPARE(Field(*m_frame, "PrimerHighestTm")->text(), QStringLiteral("70"));
    QCOMPARE(m_frame->Parameters().Value("PrimerHighestTm"), 70.0);
    Type(*m_frame, "PrimerHighestTm", "45");
    QCOMPARE(Field(*m_frame, "PrimerLowestTm")->text(), QStringLiteral("45"));
    QVERIFY(changed.count() >= 2);
    // Product length: 500 + 2 x 22 raises the maximum from 520 to 544.
    m_frame->Parameters().SetValue("PCRHighestLength", 520);
    // UpdateFields makes the field show 520 before the lowest length is typed.
    m_frame->UpdateFields();
    Type(*m_frame, "PCRLowestLength", "500");
    QCOMPARE(Field(*m_frame, "PCRHighestLength")->text(), QStringLiteral("544"));
  }

  void TypedTextIsReadByTheFieldRules_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Each row gives a key, the text typed into its field, and the text the field shows once
    // Return is pressed.
    QTest::newRow("empty reads as 0, clamped to 1") << "PrimerLowestTm"
                                                    << ""
                                                    << "1";
    // A lone minus reads as 0, shown with the field's one decimal.
    QTest::newRow("lone minus reads as 0") << "PCRPrimersTmDifference"
                                           << "-"
                                           << "0.0";
    // "1-2" is no number, so the field falls back to its lower bound, 10.
    QTest::newRow("not a number reads as the lower bound") << "PrimerLowestLength"
                                                           << "1-2"
                                                           << "10";
    QTest::newRow("above the bound is clamped") << "PrimerHighestGC"
                                                << "999"
                                                << "100";
    QTest::newRow("typing stops at the character limit") << "PrimerLowestTm"
                                                         << "1234"
                                                         << "100";
    // Only two characters are taken, so "-7.5" becomes "-7", shown as -7.0.
    QTest::newRow("two characters for dG") << "PrimerLowestAnnealingdG"
                                           << "-7.5"
                                           << "-7.0";
  }
  void TypedTextIsReadByTheFieldRules() {
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Type(*m_frame, key.toLatin1().constData(), typed);
    QCOMPARE(Field(*m_frame, key.toLatin1().constData())->text(), shown);
  }

  void ArrowsStepByTheFieldStep() {
    TParamSpinBox* field = Field(*m_frame, "PrimerLowestAnnealingTaildG");
    // One step up shows -1.4 and stores the same value in the model.
    field->stepBy(1);
    QCOMPARE(field->text(), QStringLiteral("-1.4"));
    QCOMPARE(m_frame->Parameters().Value("PrimerLowestAnnealingTaildG"), -1.4);
  }

  void CommitEditsReadsAFieldStillBeingEdited() {
    TParamSpinBox* field = Field(*m_frame, "PrimerTailLength");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // The field is still being edited: no Return is pressed.
    QTest::keyClicks(field, "9");
    // CommitEdits reads the unfinished text into the model.
    m_frame->CommitEdits();
    QCOMPARE(m_frame->Parameters().Value("PrimerTailLength"), 9.0);
  }

  void RangeBoundAndResetShowInTheFields() {
    // With a bound of 600, ResetRanges puts 600 in PCRStop, which is also its maximum, and 200 in
    // PCRLowestLength.
    m_frame->SetRangeBound(600);
    m_frame->ResetRanges();
    QCOMPARE(Field(*m_frame, "PCRStop")->text(), QStringLiteral("600"));
    QCOMPARE(Field(*m_frame, "PCRStop")->maximum(), 600.0);
    QCOMPARE(Field(*m_frame, "PCRLowestLength")->text(), QStringLiteral("200"));
    // The selection 101, 50 is expected to show 126 as the upper region's stop.
    m_frame->SetRegionsFromSelection(101, 50);
    QCOMPARE(Field(*m_frame, "PCRUpperStop")->text(), QStringLiteral("126"));
  }

  // A genome coordinate shows whole in the range fields, not scrolled to its last digits.
  void RangeFieldsShowGenomeCoordinatesWhole() {
    m_frame->SetRangeBound(5000000);
    m_frame->ResetRanges();
    for (const char* key : {"PCRStop", "PCRUpperStop", "PCRLowerStart", "PCRLowerStop", "PCRHighestLength"}) {
      TParamSpinBox* field = Field(*m_frame, key);
      auto* edit = field->findChild<QLineEdit*>();
      QVERIFY(edit);
      // A field shows its text whole when its edit is at least as wide as the text plus two frame
      // widths.
      const int needed = edit->fontMetrics().horizontalAdvance(edit->text()) +
                         2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
      QVERIFY2(edit->width() >= needed, key);
    }
    QCOMPARE(Field(*m_frame, "PCRStop")->text(), QStringLiteral("5000000"));
  }

  void LoadAndSavePassThrough() {
    QTemporaryDir dir;
    // The temporary directory and the file in it are removed when dir goes out of scope.
    const std::string path = dir.filePath("project.vdp").toStdString();
    IniFile file(path);
    file.WriteString("DIDUrized", "PrimerLowestTm", "55");
    file.WriteString("DIDUrized", "CBGCPercentChecked", "0");
    // An unchecked GC option read from the "DIDUrized" section also disables PrimerLowestGC.
    m_frame->LoadParameters(file, "DIDUrized");
    QCOMPARE(Field(*m_frame, "PrimerLowestTm")->text(), QStringLiteral("55"));
    QVERIFY(!Button(*m_frame, "CBGCPercentChecked")->isChecked());
    QVERIFY(!m_frame->Control("PrimerLowestGC")->isEnabled());
    m_frame->Parameters().SetValue("PrimerHighestTm", 61);
    // SaveParameters writes the model's value, 61, back under the same section.
    m_frame->SaveParameters(file);
    QCOMPARE(file.ReadString("DIDUrized", "PrimerHighestTm", ""), std::string("61"));
  }

  // The genome is typed or picked only once the option is on; a loaded section shows in the box.
  void SpecificityOptionEditsAndShowsTheParameters() {
    auto* check = m_frame->findChild<QCheckBox*>("CBSpecificity");
    auto* genome = m_frame->findChild<QLineEdit*>("EditSpecificityGenome");
    QVERIFY(check != nullptr && genome != nullptr);
    QVERIFY(!check->isChecked());
    QVERIFY(!genome->isEnabled());
    QSignalSpy changed(m_frame.get(), &TFrameParams::ParametersChanged);
    // The click enables the genome box, and Return stores the typed path; at least two change
    // signals follow, one for the option and one for the genome.
    check->click();
    QVERIFY(genome->isEnabled());
    genome->setFocus();
    QTest::keyClicks(genome, QStringLiteral("/data/hg38.fa.gz"));
    QTest::keyClick(genome, Qt::Key_Return);
    QCOMPARE(m_frame->Parameters().Specificity().Genome, std::string("/data/hg38.fa.gz"));
    QVERIFY(m_frame->Parameters().Snapshot().CBSpecificityChecked);
    QVERIFY(changed.count() >= 2);

    QTemporaryDir dir;
    IniFile file(dir.filePath("project.vdp").toStdString());
    // The specificity values come from their own "Specificity" section, although LoadParameters is
    // called with "DIDUrized".
    file.WriteString("Specificity", "CBSpecificityChecked", "0");
    file.WriteString("Specificity", "SpecificityGenome", "/data/mm39.fa");
    m_frame->LoadParameters(file, "DIDUrized");
    QVERIFY(!check->isChecked());
    // With the option loaded as off, the genome path still shows in the box but the box stays
    // disabled.
    QCOMPARE(genome->text(), QStringLiteral("/data/mm39.fa"));
    QVERIFY(!genome->isEnabled());
  }
};

QTEST_MAIN(TFrameParamsTest)
#include "frameparams_test.moc"
