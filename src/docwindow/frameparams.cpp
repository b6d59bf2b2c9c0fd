/*
 * Builds a parameter panel from the TSearchParameters table and keeps it in step with the model.
 * BuildGroups lays out group boxes in three columns. BuildGroup turns a group's table entries into
 * rows of check boxes, radio buttons and spin boxes, filed by key in m_fields, m_options and
 * m_rowLabels. Every edit and every pass-through writes the model, then UpdateFields shows all
 * values, bounds and enabled states again, and ParametersChanged is emitted. While UpdateFields
 * runs, m_updating makes the edit handlers and the specificity callback ignore the signals that
 * showing causes.
 */
#include "docwindow/frameparams.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "docwindow/paramspinbox.h"
#include "docwindow/specificitybox.h"
#include "guikit/latin1.h"
#include "settings/inifile.h"

namespace vardelo {

namespace {

// Grid columns of one row: caption, low field, dash, high field and unit.
constexpr int kCaptionColumn = 0;
constexpr int kLowColumn = 1;
constexpr int kDashColumn = 2;
constexpr int kHighColumn = 3;
constexpr int kUnitColumn = 4;
// Range fields hold up to a sequence length, so they widen with it; the others at most "-100.0".
constexpr int kRangeFieldWidth = 72;
constexpr int kFieldWidth = 64;

char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  // A separator longer than one character or outside Latin-1 falls back to '.', since the panel
  // keeps the separator as a single char.
  return point.size() == 1 && point.at(0).unicode() < 256 ? static_cast<char>(point.at(0).unicode()) : '.';
}

// Controls are named as the settings keys name them: CBMeltingTempChecked holds CBMeltingTemp.
QString ControlName(const TParamInfo& info) {
  QString key = Latin1(info.Key);
  // A numeric key such as PrimerLowestTm gives SpinPrimerLowestTm. CBMeltingTempChecked loses its
  // 7-character suffix and gives CBMeltingTemp. A key without either prefix, such as UniqPrimer,
  // gives CBUniqPrimer.
  if (info.IsNumeric()) return QStringLiteral("Spin") + key;
  if (key.startsWith(QStringLiteral("CB")) || key.startsWith(QStringLiteral("RB"))) {
    if (key.endsWith(QStringLiteral("Checked"))) key.chop(7);
    return key;
  }
  return QStringLiteral("CB") + key;
}

// Whether the row that `info` starts holds numeric fields.
bool HasFields(const TParamInfo& info) {
  const auto table = TSearchParameters::Table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].Key != info.Key) continue;
    if (info.IsNumeric()) return true;
    // A non-numeric entry has fields only when the very next entry is numeric and has no caption,
    // that is, when it continues the row. A key missing from the table gives false.
    return i + 1 < table.size() && table[i + 1].Caption.empty() && table[i + 1].IsNumeric();
  }
  return false;
}

}  // namespace

// The separator is set before BuildGroups hands it to each field. UpdateFields must follow
// BuildGroups because it uses m_specificity, which BuildGroups creates.
TFrameParams::TFrameParams(QWidget* parent) : QWidget(parent), m_decimalSeparator(SystemDecimalSeparator()) {
  BuildGroups();
  UpdateFields();
}

TFrameParams::~TFrameParams() = default;

void TFrameParams::BuildGroups() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* content = new QWidget;
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(6);

  // Three columns of groups: the primer itself, the dimers and the pair, the ranges and the sequence.
  const std::string_view columns[3][2] = {
      {"  Individual primer options   ", ""},
      {"  Primer dimer options   ", "  Primer pair options   "},
      {"  Primer search range   ", ""},
  };
  for (int column = 0; column < 3; ++column) {
    auto* stack = new QVBoxLayout;
    stack->setSpacing(6);
    for (std::string_view group : columns[column]) {
      if (!group.empty()) stack->addWidget(BuildGroup(group));
    }
    if (column == 0) stack->addWidget(BuildGroup("  Repeats   "));
    if (column == 2) {
      stack->addWidget(BuildGroup("  Uniqueness   "));
      m_specificity = new TSpecificityBox([this](const TSpecificitySettings& settings) {
        // Changes that arrive while m_updating is set are dropped, as they are for the fields, so
        // that showing the model never writes it back.
        if (m_updating) return;
        m_params.SetSpecificity(settings);
        emit ParametersChanged();
      });
      stack->addWidget(m_specificity);
    }
    m_columns[column] = stack;
    if (column == 1) {
      // The middle column is the shortest: a stacked third column goes under it.
      m_middle = new QVBoxLayout;
      m_middle->setSpacing(6);
      m_middle->addLayout(stack, 0);
      // The stretch stays last, so a third column inserted at index 1 sits directly under the
      // middle stack.
      m_middle->addStretch(1);
      grid->addLayout(m_middle, 0, column);
    } else {
      stack->addStretch();
      grid->addLayout(stack, 0, column);
    }
  }
  // Column 3 holds nothing and takes all spare width, which keeps the three columns packed to the
  // left.
  grid->setColumnStretch(3, 1);
  scroll->setWidget(content);
  m_scroll = scroll;
  m_columnGrid = grid;
}

void TFrameParams::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ArrangeColumns();
}

void TFrameParams::ArrangeColumns() {
  const QMargins margins = m_columnGrid->contentsMargins();
  // With column hints of 250, 300 and 280, margins of 6 each and spacing of 10, wide is 12 + 20 +
  // 830 = 862. With a 16-pixel scroll bar, room is 32, so any width under 894 stacks.
  int wide = margins.left() + margins.right() + 2 * m_columnGrid->horizontalSpacing();
  for (QVBoxLayout* column : m_columns) wide += column->sizeHint().width();
  // Room for a vertical scroll bar, with a margin: a width just enough still scrolled sideways.
  const int room = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
  const bool stacked = wide + room > width();
  // Layouts move only when the state flips, so repeated resizes and UpdateFields calls leave them
  // alone.
  if (stacked == m_stacked) return;
  m_stacked = stacked;
  if (stacked) {
    m_columnGrid->removeItem(m_columns[2]);
    // Index 1 puts the third column between the middle stack and its stretch, which still absorbs
    // spare height.
    m_middle->insertLayout(1, m_columns[2], 0);
  } else {
    m_middle->removeItem(m_columns[2]);
    m_columnGrid->addLayout(m_columns[2], 0, 2);
  }
}

QWidget* TFrameParams::BuildGroup(std::string_view group) {
  auto* box = new QGroupBox(Latin1(group));
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  // State of the row being built. finishRow closes the row when the next captioned entry or the
  // end of the table is reached.
  int row = -1;
  int fieldsInRow = 0;
  QLabel* rowCaption = nullptr;
  QList<std::string> rowKeys;
  QList<QLabel*> labels;
  std::string_view unit;

  // Adds the unit after the row's fields. With two fields it goes in its own column; with one
  // field it spans the dash, high and unit columns. Each key of the row then gets a copy of the
  // row's labels, which UpdateFields enables together with that key's field.
  const auto finishRow = [&] {
    if (row < 0) return;
    if (!unit.empty()) {
      auto* unitLabel = new QLabel(Latin1(unit), box);
      grid->addWidget(unitLabel, row, fieldsInRow == 2 ? kUnitColumn : kDashColumn, 1,
                      fieldsInRow == 2 ? 1 : 3);
      labels << unitLabel;
    }
    for (const std::string& key : rowKeys) m_rowLabels[key] = labels;
  };

  for (const TParamInfo& info : TSearchParameters::Table()) {
    if (info.Group != group) continue;
    const std::string key(info.Key);
    // An entry with a caption starts a new row. An entry without one adds fields to the current
    // row.
    if (!info.Caption.empty()) {
      finishRow();
      ++row;
      fieldsInRow = 0;
      rowKeys.clear();
      labels.clear();
      rowCaption = nullptr;
      unit = {};
      if (info.Kind == TParamKind::Option || info.Kind == TParamKind::Choice) {
        QAbstractButton* button = nullptr;
        if (info.Kind == TParamKind::Option) {
          auto* check = new QCheckBox(Latin1(info.Caption), box);
          connect(check, &QCheckBox::toggled, this, [this, key](bool on) { OnOptionToggled(key, on); });
          button = check;
        } else {
          auto* radio = new QRadioButton(Latin1(info.Caption), box);
          // Only the newly checked radio button reports. The button it unchecks is not reported,
          // so the model is told only which choice is on.
          connect(radio, &QRadioButton::toggled, this, [this, key](bool on) {
            if (on) OnOptionToggled(key, true);
          });
          button = radio;
        }
        button->setObjectName(ControlName(info));
        // An option without fields of its own (the last-base rules, the choices) spans the row.
        const bool alone = !HasFields(info);
        grid->addWidget(button, row, kCaptionColumn, 1, alone ? 5 : 1);
        m_options[key] = button;
        // An option row takes no field from its own entry; its fields come from the caption-less
        // entries that follow it.
        continue;
      }
      rowCaption = new QLabel(Latin1(info.Caption), box);
      grid->addWidget(rowCaption, row, kCaptionColumn);
      labels << rowCaption;
    }
    if (!info.IsNumeric()) continue;
    auto* field = new TParamSpinBox(box);
    field->setObjectName(ControlName(info));
    field->setDecimals(info.Decimals);
    field->setSingleStep(info.Step);
    field->SetMaxChars(info.MaxChars);
    field->SetDecimalSeparator(m_decimalSeparator);
    field->setFixedWidth(info.BoundedByRange ? kRangeFieldWidth : kFieldWidth);
    field->setAlignment(Qt::AlignRight);
    field->SetReader([this, key](const QString& text) {
      // Read as the model reads text, rules included, without touching the model yet.
      TSearchParameters scratch = m_params;
      scratch.SetFromText(key, text.toLatin1().toStdString(), m_decimalSeparator);
      return scratch.Value(key);
    });
    connect(field, &QDoubleSpinBox::valueChanged, this,
            [this, key](double value) { OnFieldEdited(key, value); });
    // The first field of a row goes to the low column. The second gets a dash before it and goes
    // to the high column.
    if (fieldsInRow == 1) {
      auto* dash = new QLabel(QStringLiteral("-"), box);
      dash->setAlignment(Qt::AlignCenter);
      grid->addWidget(dash, row, kDashColumn);
      labels << dash;
    }
    grid->addWidget(field, row, fieldsInRow == 0 ? kLowColumn : kHighColumn);
    ++fieldsInRow;
    rowKeys << key;
    unit = info.Unit;
    m_fields[key] = field;
    // Range fields are kept in a list so UpdateFields can widen them to fit their maximum's text.
    if (info.BoundedByRange) m_rangeFields << field;
  }
  finishRow();
  // Spare width goes to the column after the unit, so each row stays packed to the left.
  grid->setColumnStretch(kUnitColumn + 1, 1);
  return box;
}

void TFrameParams::LoadParameters(const IniFile& file, std::string_view section) {
  m_params.LoadParameters(file, section, m_decimalSeparator);
  UpdateFields();
  emit ParametersChanged();
}

void TFrameParams::SaveParameters(IniFile& file) const { m_params.SaveParameters(file, m_decimalSeparator); }

void TFrameParams::SetRangeBound(std::int32_t n) {
  m_params.SetRangeBound(n);
  UpdateFields();
  emit ParametersChanged();
}

void TFrameParams::ResetRanges() {
  m_params.ResetRanges();
  UpdateFields();
  emit ParametersChanged();
}

void TFrameParams::SetRegionsFromSelection(std::int32_t start, std::int32_t width) {
  m_params.SetRegionsFromSelection(start, width);
  UpdateFields();
  emit ParametersChanged();
}

void TFrameParams::Change(const std::function<void(TSearchParameters&)>& change) {
  change(m_params);
  UpdateFields();
  emit ParametersChanged();
}

void TFrameParams::CommitEdits() {
  for (const auto& [key, field] : m_fields) {
    // Only fields whose edit text differs from the formatted text of their value are committed, so
    // unchanged fields do not pass through the model's rules again.
    if (field->EditText() != field->textFromValue(field->value())) field->Commit();
  }
}

void TFrameParams::UpdateFields() {
  const bool wasUpdating = m_updating;
  // The previous flag is restored at the end, so a nested call does not clear it while an outer
  // call is still running.
  m_updating = true;
  for (const auto& [key, field] : m_fields) {
    // The range is set before the value because a spin box clamps any value to its current range.
    field->setRange(m_params.LowBound(key), m_params.HighBound(key));
    field->ShowValue(m_params.Value(key));
    // The size hint measures the maximum's text: a genome coordinate shows whole, not scrolled.
    if (m_rangeFields.contains(field))
      field->setFixedWidth(std::max(kRangeFieldWidth, field->sizeHint().width()));
    const bool enabled = m_params.Enabled(key);
    field->setEnabled(enabled);
    for (QLabel* label : m_rowLabels[key]) label->setEnabled(enabled);
  }
  // A checked radio button cannot be unchecked directly: check the chosen one.
  for (const auto& [key, button] : m_options) {
    if (m_params.Checked(key)) button->setChecked(true);
  }
  for (const auto& [key, button] : m_options) {
    if (!m_params.Checked(key)) button->setChecked(false);
  }
  // Shown inside the m_updating span, so the box's callback does not write back to the model.
  m_specificity->Show(m_params.Specificity());
  m_updating = wasUpdating;
  // A genome coordinate widens the range fields.
  ArrangeColumns();
}

void TFrameParams::SetDecimalSeparator(char separator) {
  m_decimalSeparator = separator;
  for (const auto& [key, field] : m_fields) field->SetDecimalSeparator(separator);
  // Every field is shown again in the new separator. The model's values are unchanged, so no
  // ParametersChanged is emitted.
  UpdateFields();
}

QWidget* TFrameParams::Control(std::string_view key) const {
  for (const auto& [name, field] : m_fields) {
    // Keys are compared without regard to case, so the maps are walked rather than searched with
    // find. Fields are checked before options.
    if (QString::fromStdString(name).compare(Latin1(key), Qt::CaseInsensitive) == 0) return field;
  }
  for (const auto& [name, button] : m_options) {
    if (QString::fromStdString(name).compare(Latin1(key), Qt::CaseInsensitive) == 0) return button;
  }
  return nullptr;
}

QList<QLabel*> TFrameParams::RowLabels(std::string_view key) const {
  // The map's transparent comparator looks up a string_view key directly. An unknown key gives an
  // empty list.
  const auto found = m_rowLabels.find(key);
  return found != m_rowLabels.end() ? found->second : QList<QLabel*>();
}

void TFrameParams::OnFieldEdited(const std::string& key, double value) {
  // Value changes caused by UpdateFields itself are ignored, so showing the model never writes it
  // back.
  if (m_updating) return;
  m_params.SetValue(key, value);
  // Everything is shown again after each edit, because the model's rules can change other values,
  // bounds or enabled states.
  UpdateFields();
  emit ParametersChanged();
}

void TFrameParams::OnOptionToggled(const std::string& key, bool on) {
  if (m_updating) return;
  m_params.SetChecked(key, on);
  UpdateFields();
  emit ParametersChanged();
}

}  // namespace vardelo
