#include "shell/optionsdlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/analysismethods.h"
#include "docwindow/qtcolor.h"
#include "docwindow/saveerror.h"
#include "fileio/fileerror.h"
#include "guikit/latin1.h"
#include "guikit/pathbytes.h"
#include "guikit/prompt.h"
#include "guikit/systemlocale.h"
#include "settings/inifile.h"
#include "settings/settingskeys.h"
#include "shell/optionssearchpage.h"

namespace vardelo {

namespace {

QSpinBox* IntegerField(QWidget* parent, const char* name, int low, int high) {
  auto* field = new QSpinBox(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setRange(low, high);
  field->setAlignment(Qt::AlignRight);
  return field;
}

// mM, two decimals.
QDoubleSpinBox* ConcentrationField(QWidget* parent, const char* name, double high) {
  auto* field = new QDoubleSpinBox(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setRange(0, high);
  field->setDecimals(2);
  field->setSingleStep(0.1);
  field->setAlignment(Qt::AlignRight);
  return field;
}

// A "..." button beside a field.
QToolButton* PickerButton(QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(QStringLiteral("..."));
  return button;
}

std::uint32_t ColorValue(const QColor& color) {
  return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 | std::uint32_t(color.blue()) << 16;
}

}  // namespace

TOptionsDlg::TOptionsDlg(QString applicationDir, TPrompt& prompt, QWidget* parent)
    : QDialog(parent),
      m_applicationDir(std::move(applicationDir)),
      m_prompt(prompt),
      m_decimalSeparator(SystemDecimalSeparator()) {
  setObjectName(QStringLiteral("OptionsDlg"));
  setWindowTitle(QStringLiteral("Options"));
  PickTessaron = [this] {
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Linux programs carry no extension: all files first, Windows programs (run by Wine) second.
    dialog.setNameFilters({QStringLiteral("All files (*)"), QStringLiteral("Programs (*.exe)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
  };
  PickWorkingDir = [this] {
    return QFileDialog::getExistingDirectory(this, QStringLiteral("Select default working directory"),
                                             m_workingDir->text().trimmed());
  };
  PickColor = [this](const QColor& initial) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(initial, this);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };

  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("PageControl"));
  m_pages->addTab(BuildGeneralPage(), QStringLiteral("&General defaults"));
  m_searchPage = new TOptionsSearchPage(m_decimalSeparator, this);
  m_searchPage->setObjectName(QStringLiteral("SearchDefaults"));
  m_pages->addTab(m_searchPage, QStringLiteral("Primer search defaults"));

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OKBtn"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  QPushButton* defaults = buttons->addButton(QStringLiteral("&Defaults"), QDialogButtonBox::ResetRole);
  defaults->setObjectName(QStringLiteral("DefaultsBtn"));
  connect(ok, &QPushButton::clicked, this, &TOptionsDlg::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(defaults, &QPushButton::clicked, this, &TOptionsDlg::DefaultsClick);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pages, 1);
  layout->addWidget(buttons);

  const IniFile config(ConfigPath());
  LoadGeneral(config);
  m_searchPage->Load(config);
  m_pages->setCurrentIndex(0);
}

TOptionsDlg::~TOptionsDlg() = default;

std::string TOptionsDlg::ConfigPath() const {
  return PathToBytes(m_applicationDir + Latin1(settings::kConfigFileName));
}

QWidget* TOptionsDlg::BuildGeneralPage() {
  auto* page = new QWidget;
  auto* paths = new QGroupBox(QStringLiteral("  Paths   "), page);
  auto* pathGrid = new QGridLayout(paths);
  m_tessaron = new QLineEdit(paths);
  m_tessaron->setObjectName(QStringLiteral("EditTessaron"));
  m_workingDir = new QLineEdit(paths);
  m_workingDir->setObjectName(QStringLiteral("EditWorkingDir"));
  QToolButton* pickTessaron = PickerButton(paths, "BtnTessaron");
  QToolButton* pickFolder = PickerButton(paths, "BtnWorkingDir");
  pathGrid->addWidget(new QLabel(QStringLiteral("Tessaron (PATH and EXE-filename)"), paths), 0, 0, 1, 2);
  pathGrid->addWidget(m_tessaron, 1, 0);
  pathGrid->addWidget(pickTessaron, 1, 1);
  pathGrid->addWidget(new QLabel(QStringLiteral("Default working directory"), paths), 2, 0, 1, 2);
  pathGrid->addWidget(m_workingDir, 3, 0);
  pathGrid->addWidget(pickFolder, 3, 1);
  connect(pickTessaron, &QToolButton::clicked, this, [this] {
    const QString chosen = PickTessaron();
    if (!chosen.isEmpty()) m_tessaron->setText(chosen);
  });
  connect(pickFolder, &QToolButton::clicked, this, [this] {
    const QString chosen = PickWorkingDir();
    if (!chosen.isEmpty()) m_workingDir->setText(chosen);
  });

  auto* colors = new QGroupBox(QStringLiteral("  Primer visualization   "), page);
  auto* colorGrid = new QGridLayout(colors);
  const char* colorCaptions[] = {"Upper primer color: ", "Lower primer color: ", "PCR color: "};
  const char* colorNames[] = {"UpperColor", "LowerColor", "PCRColor"};
  for (int slot = 0; slot < 3; ++slot) {
    auto* swatch = new QFrame(colors);
    swatch->setObjectName(QStringLiteral("Swatch") + QLatin1String(colorNames[slot]));
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    swatch->setFixedSize(48, 18);
    swatch->setAutoFillBackground(true);
    m_swatches[slot] = swatch;
    QToolButton* pick = PickerButton(colors, colorNames[slot]);
    pick->setObjectName(QStringLiteral("Btn") + QLatin1String(colorNames[slot]));
    colorGrid->addWidget(new QLabel(QString::fromLatin1(colorCaptions[slot]), colors), slot, 0);
    colorGrid->addWidget(swatch, slot, 1);
    colorGrid->addWidget(pick, slot, 2);
    connect(pick, &QToolButton::clicked, this, [this, slot] {
      const auto chosen = PickColor(ToQColor(m_colors[slot], Qt::black, palette()));
      if (chosen) SetColor(TColorSlot(slot), ColorValue(*chosen));
    });
  }
  colorGrid->setColumnStretch(3, 1);

  auto* interface = new QGroupBox(QStringLiteral("  Interface options   "), page);
  auto* interfaceLayout = new QVBoxLayout(interface);
  m_showMouseLine = new QCheckBox(QStringLiteral("Show mouse lines in the Graph"), interface);
  m_showMouseLine->setObjectName(QStringLiteral("CBShowMouseLine"));
  m_showMouseLine->setEnabled(false);
  m_showSplash = new QCheckBox(QStringLiteral("Show splash screen at startup"), interface);
  m_showSplash->setObjectName(QStringLiteral("CBShowSplashScreen"));
  interfaceLayout->addWidget(m_showMouseLine);
  interfaceLayout->addWidget(m_showSplash);

  auto* primer = new QGroupBox(QStringLiteral("  Primer defaults   "), page);
  auto* primerGrid = new QGridLayout(primer);
  m_upperLength = IntegerField(primer, "SpinUpperLength", 10, 100);
  m_lowerLength = IntegerField(primer, "SpinLowerLength", 10, 100);
  m_basesFromEnd = IntegerField(primer, "SpinBasesFromEnd", 1, 100);
  m_tmMethod = new QComboBox(primer);
  m_tmMethod->setObjectName(QStringLiteral("ComboTmMethod"));
  m_tmMethod->addItems({QStringLiteral("Tm(Basic) - GC% based"),
                        QStringLiteral("Tm(Salt)    - Salt adjusted"),
                        QStringLiteral("Tm(NN)     - Nearest Neighbour"),
                        QStringLiteral("Tm(SantaLucia) - Unified NN, Mg2+ and dNTP")});
  m_graphMethod = new QComboBox(primer);
  m_graphMethod->setObjectName(QStringLiteral("ComboGraphMethod"));
  m_graphMethod->addItems(
      {QStringLiteral("dG (kcal/mol)"), QStringLiteral("Tm (") + QChar(0xB0) + QStringLiteral("C)")});
  int row = 0;
  for (auto [caption, field] : {std::pair<const char*, QWidget*>{"Upper primer length", m_upperLength},
                                {"Lower primer length", m_lowerLength},
                                {"Primer 3'-tail length", m_basesFromEnd},
                                {"Tm calculation method", m_tmMethod},
                                {"Graph method", m_graphMethod}}) {
    primerGrid->addWidget(new QLabel(QString::fromLatin1(caption), primer), row, 0);
    primerGrid->addWidget(field, row++, 1);
  }

  auto* conditions = new QGroupBox(QStringLiteral("  Standard analyze conditions   "), page);
  auto* conditionGrid = new QGridLayout(conditions);
  m_naConc = IntegerField(conditions, "SpinNaConc", 1, 9999);
  m_pH = new QDoubleSpinBox(conditions);
  m_pH->setObjectName(QStringLiteral("SpinPH"));
  m_pH->setRange(1, 12);
  m_pH->setDecimals(1);
  m_pH->setSingleStep(0.1);
  m_pH->setAlignment(Qt::AlignRight);
  m_dnaConc = IntegerField(conditions, "SpinDNAConc", 10, 9999);
  m_mgConc = ConcentrationField(conditions, "SpinMgConc", 100);
  m_dntpConc = ConcentrationField(conditions, "SpinDNTPConc", 100);
  m_saltModel = new QComboBox(conditions);
  m_saltModel->setObjectName(QStringLiteral("ComboSaltModel"));
  for (const TSaltModel model : {TSaltModel::SantaLucia1998, TSaltModel::Owczarzy2008}) {
    const std::string_view name = SaltModelName(model);
    m_saltModel->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())));
  }
  // Only the SantaLucia method reads Mg2+, dNTP and the salt model.
  const auto showSantaLucia = [this](int method) {
    const bool used = method == static_cast<int>(TTmMethod::SantaLucia);
    for (QWidget* field : {static_cast<QWidget*>(m_mgConc), static_cast<QWidget*>(m_dntpConc),
                           static_cast<QWidget*>(m_saltModel)})
      field->setEnabled(used);
  };
  connect(m_tmMethod, &QComboBox::currentIndexChanged, this, showSantaLucia);
  showSantaLucia(m_tmMethod->currentIndex());
  row = 0;
  for (auto [caption, field, unit] :
       {std::tuple<const char*, QWidget*, const char*>{"Na+ concentration [Na+]", m_naConc, "mM"},
        {"pH value", m_pH, ""},
        {"DNA concentration", m_dnaConc, "nM"},
        {"Mg2+ concentration [Mg2+]", m_mgConc, "mM"},
        {"dNTP concentration", m_dntpConc, "mM"},
        {"Salt correction", m_saltModel, ""}}) {
    conditionGrid->addWidget(new QLabel(QString::fromLatin1(caption), conditions), row, 0);
    conditionGrid->addWidget(field, row, 1);
    conditionGrid->addWidget(new QLabel(QString::fromLatin1(unit), conditions), row++, 2);
  }

  auto* grid = new QGridLayout(page);
  grid->addWidget(paths, 0, 0, 1, 2);
  grid->addWidget(colors, 1, 0);
  grid->addWidget(interface, 2, 0);
  grid->addWidget(primer, 1, 1);
  grid->addWidget(conditions, 2, 1);
  grid->setRowStretch(3, 1);
  return page;
}

void TOptionsDlg::SetColor(TColorSlot slot, std::uint32_t color) {
  m_colors[slot] = color;
  ShowColor(slot);
}

void TOptionsDlg::ShowColor(TColorSlot slot) {
  QPalette colors = m_swatches[slot]->palette();
  colors.setColor(QPalette::Window, ToQColor(m_colors[slot], Qt::black, palette()));
  m_swatches[slot]->setPalette(colors);
}

QString TOptionsDlg::TessaronPath() const { return m_tessaron->text().trimmed(); }

QString TOptionsDlg::WorkingDir() const { return m_workingDir->text().trimmed(); }

void TOptionsDlg::LoadGeneral(const IniFile& file) {
  using namespace settings;
  m_showSplash->setChecked(Read(file, kShowSplashScreen));
  m_showMouseLine->setChecked(Read(file, kShowMouseLine));
  m_upperLength->setValue(Read(file, kUpperLength));
  m_lowerLength->setValue(Read(file, kLowerLength));
  m_basesFromEnd->setValue(Read(file, kOptionsBasesFromEnd));
  // A number outside the lists shows the nearest method.
  m_tmMethod->setCurrentIndex(std::clamp(Read(file, kTmMethod), 0, m_tmMethod->count() - 1));
  m_graphMethod->setCurrentIndex(std::clamp(Read(file, kGraphMethod), 0, m_graphMethod->count() - 1));
  m_naConc->setValue(Read(file, kOptionsNaConc));
  m_pH->setValue(Read(file, kPH, m_decimalSeparator));
  m_dnaConc->setValue(Read(file, kDNAConc));
  m_mgConc->setValue(Read(file, kMgConc, m_decimalSeparator));
  m_dntpConc->setValue(Read(file, kDNTPConc, m_decimalSeparator));
  m_saltModel->setCurrentIndex(static_cast<int>(SaltModelFromNumber(Read(file, kSaltModel))));
  SetColor(UpperColor, Read(file, kUpperColor));
  SetColor(LowerColor, Read(file, kLowerColor));
  SetColor(PCRColor, Read(file, kPCRColor));
  m_workingDir->setText(PathFromBytes(Read(file, kWorkingDir)));
  m_tessaron->setText(PathFromBytes(Read(file, kTessaron)));
}

void TOptionsDlg::SaveGeneral(IniFile& file) const {
  using namespace settings;
  Write(file, kShowSplashScreen, m_showSplash->isChecked());
  Write(file, kShowMouseLine, m_showMouseLine->isChecked());
  Write(file, kUpperLength, m_upperLength->value());
  Write(file, kLowerLength, m_lowerLength->value());
  Write(file, kOptionsBasesFromEnd, m_basesFromEnd->value());
  Write(file, kTmMethod, m_tmMethod->currentIndex());
  Write(file, kGraphMethod, m_graphMethod->currentIndex());
  Write(file, kOptionsNaConc, m_naConc->value());
  Write(file, kPH, m_pH->value(), m_decimalSeparator);
  Write(file, kDNAConc, m_dnaConc->value());
  Write(file, kMgConc, m_mgConc->value(), m_decimalSeparator);
  Write(file, kDNTPConc, m_dntpConc->value(), m_decimalSeparator);
  Write(file, kSaltModel, m_saltModel->currentIndex());
}

void TOptionsDlg::DefaultsClick() {
  const IniFile defaults(PathToBytes(m_applicationDir + Latin1(settings::kDefaultsFileName)));
  if (m_pages->currentIndex() == 0)
    LoadGeneral(defaults);
  else
    m_searchPage->Load(defaults);
}

void TOptionsDlg::OkClick() {
  for (QAbstractSpinBox* field : findChildren<QAbstractSpinBox*>()) field->interpretText();
  IniFile config(ConfigPath());
  try {
    TIniUpdate update(config);
    SaveGeneral(config);
    m_searchPage->Save(config);
    settings::Write(config, settings::kUpperColor, m_colors[UpperColor]);
    settings::Write(config, settings::kLowerColor, m_colors[LowerColor]);
    settings::Write(config, settings::kPCRColor, m_colors[PCRColor]);
    settings::Write(config, settings::kWorkingDir, PathToBytes(WorkingDir()));
    settings::Write(config, settings::kTessaron, PathToBytes(TessaronPath()));
    update.Commit();
  } catch (const TFileError& error) {
    m_prompt.Error(SaveErrorText(error));
    return;
  }
  accept();
}

}  // namespace vardelo
