#include "shell/optionssearchpage.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>

#include "docwindow/paramspinbox.h"
#include "guikit/latin1.h"
#include "settings/inifile.h"
#include "settings/searchparameters.h"
#include "settings/settingskeys.h"

namespace vardelo {

namespace {

// The product lengths are bounded by a sequence only in a document; here by what a field can hold.
constexpr double kProductLengthHigh = 99'999'999;
constexpr int kFieldWidth = 72;

bool IsOptionsKey(std::string_view key) {
  const auto& keys = settings::kOptionsSearchKeys;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The options dialog's own defaults where they differ from the panel's.
double OptionsDefault(const TParamInfo& info) {
  for (const auto& key :
       {settings::kOptionsPrimerLowestAnnealingTaildG, settings::kOptionsPCRPrimersGCDifference})
    if (key.Key == info.Key) return key.Default;
  if (settings::kOptionsPrimerTaildGLength.Key == info.Key)
    return settings::kOptionsPrimerTaildGLength.Default;
  return info.Default;
}

}  // namespace

TOptionsSearchPage::TOptionsSearchPage(char decimalSeparator, QWidget* parent)
    : QWidget(parent), m_decimalSeparator(decimalSeparator) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(BuildGroup("  Primer dimer options   "), 0, 0);
  grid->addWidget(BuildGroup("  Individual primer options   "), 1, 0, 2, 1);
  grid->addWidget(BuildGroup("  Primer pair options   "), 0, 1);
  grid->addWidget(BuildGroup("  Primer search range   "), 1, 1);

  auto* limits = new QGroupBox(QStringLiteral("  Primer count limits   "), this);
  auto* limitGrid = new QGridLayout(limits);
  int row = 0;
  for (const auto* key : {&settings::kPrimerCountLimit, &settings::kPrimerPairCountLimit}) {
    const std::string name(key->Key);
    limitGrid->addWidget(
        new QLabel(key == &settings::kPrimerCountLimit ? QStringLiteral("Maximum primer count")
                                                       : QStringLiteral("Maximum primer pair count"),
                   limits),
        row, 0);
    limitGrid->addWidget(MakeField(limits, name, 100, 10000, 0, 1, 5), row++, 1);
  }
  grid->addWidget(limits, 2, 1);
  grid->setRowStretch(3, 1);
  grid->setColumnStretch(2, 1);
}

TParamSpinBox* TOptionsSearchPage::MakeField(QWidget* parent, const std::string& key, double low, double high,
                                             int decimals, double step, int maxChars) {
  auto* field = new TParamSpinBox(parent);
  field->setObjectName(QStringLiteral("Spin") + Latin1(key));
  field->setRange(low, high);
  field->setDecimals(decimals);
  field->setSingleStep(step);
  field->SetMaxChars(maxChars);
  field->SetDecimalSeparator(m_decimalSeparator);
  field->setFixedWidth(kFieldWidth);
  field->setAlignment(Qt::AlignRight);
  // Empty text, a lone sign, "E" or separator reads as 0, anything else that is no number as the
  // lower bound; the box then clamps.
  field->SetReader([this, low](const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-") || trimmed == QLatin1String("E") ||
        trimmed == QString(QLatin1Char(m_decimalSeparator)))
      return 0.0;
    bool ok = false;
    QString plain = trimmed;
    plain.replace(QLatin1Char(m_decimalSeparator), QLatin1Char('.'));
    const double value = QLocale::c().toDouble(plain, &ok);
    return ok ? value : low;
  });
  m_fields[key] = field;
  return field;
}

QGroupBox* TOptionsSearchPage::BuildGroup(std::string_view group) {
  auto* box = new QGroupBox(Latin1(group), this);
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(4);
  int row = -1;
  int fieldsInRow = 0;
  std::string_view unit;
  const auto finishRow = [&] {
    if (row >= 0 && !unit.empty()) grid->addWidget(new QLabel(Latin1(unit), box), row, 4);
  };
  for (const TParamInfo& info : TSearchParameters::Table()) {
    if (info.Group != group || !IsOptionsKey(info.Key)) continue;
    const std::string key(info.Key);
    if (!info.Caption.empty()) {
      finishRow();
      ++row;
      fieldsInRow = 0;
      unit = {};
      if (info.Kind == TParamKind::Option) {
        auto* check = new QCheckBox(Latin1(info.Caption), box);
        check->setObjectName(Latin1(info.Key));
        const bool lastBase = info.Key == "PrimerShouldEndAT" || info.Key == "PrimerShouldEndGC";
        grid->addWidget(check, row, 0, 1, lastBase ? 5 : 1);
        m_options[key] = check;
        if (lastBase) {
          connect(check, &QCheckBox::toggled, this, [this, key](bool on) {
            if (!on) return;
            const char* other = key == "PrimerShouldEndAT" ? "PrimerShouldEndGC" : "PrimerShouldEndAT";
            if (QAbstractButton* button = Option(other)) button->setChecked(false);
          });
        }
        continue;
      }
      grid->addWidget(new QLabel(Latin1(info.Caption), box), row, 0);
    }
    if (!info.IsNumeric()) continue;
    const double high = info.BoundedByRange ? kProductLengthHigh : info.High;
    if (fieldsInRow == 1) grid->addWidget(new QLabel(QStringLiteral("-"), box), row, 2);
    grid->addWidget(MakeField(box, key, info.Low, high, info.Decimals, info.Step, info.MaxChars), row,
                    fieldsInRow == 0 ? 1 : 3);
    ++fieldsInRow;
    unit = info.Unit;
  }
  finishRow();
  grid->setColumnStretch(5, 1);
  return box;
}

TParamSpinBox* TOptionsSearchPage::Field(std::string_view key) const {
  const auto it = m_fields.find(key);
  return it == m_fields.end() ? nullptr : it->second;
}

QAbstractButton* TOptionsSearchPage::Option(std::string_view key) const {
  const auto it = m_options.find(key);
  return it == m_options.end() ? nullptr : it->second;
}

void TOptionsSearchPage::Load(const IniFile& file) {
  const std::string_view section = settings::kSectionDIDUrized;
  for (std::string_view key : settings::kOptionsSearchKeys) {
    const TParamInfo& info = TSearchParameters::Info(key);
    const double def = OptionsDefault(info);
    if (info.Kind == TParamKind::Option) {
      Option(key)->setChecked(file.ReadBool(section, key, def != 0));
    } else if (info.Kind == TParamKind::Float) {
      Field(key)->ShowValue(file.ReadFloat(section, key, def, m_decimalSeparator));
    } else {
      Field(key)->ShowValue(file.ReadInteger(section, key, std::int32_t(def)));
    }
  }
  for (const auto* key : {&settings::kPrimerCountLimit, &settings::kPrimerPairCountLimit})
    Field(key->Key)->ShowValue(settings::Read(file, *key));
}

void TOptionsSearchPage::Save(IniFile& file) {
  const std::string_view section = settings::kSectionDIDUrized;
  for (auto& [key, field] : m_fields) field->Commit();
  for (std::string_view key : settings::kOptionsSearchKeys) {
    const TParamInfo& info = TSearchParameters::Info(key);
    if (info.Kind == TParamKind::Option) {
      file.WriteBool(section, key, Option(key)->isChecked());
    } else if (info.Kind == TParamKind::Float) {
      file.WriteFloat(section, key, Field(key)->value(), m_decimalSeparator);
    } else {
      file.WriteInteger(section, key, std::int32_t(std::trunc(Field(key)->value())));
    }
  }
  for (const auto* key : {&settings::kPrimerCountLimit, &settings::kPrimerPairCountLimit})
    settings::Write(file, *key, std::int32_t(std::trunc(Field(key->Key)->value())));
}

}  // namespace vardelo
