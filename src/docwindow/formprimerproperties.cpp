#include "docwindow/formprimerproperties.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "document/primermolinfo.h"
#include "docwindow/richtextedit.h"
#include "docwindow/sheetprinter.h"
#include "guikit/fixeddialog.h"
#include "guikit/mainservices.h"
#include "guikit/prompt.h"
#include "guikit/systemlocale.h"
#include "search/searchlog.h"

namespace vardelo {

namespace {

struct TTabText {
  const char* Caption;
  const char* ObjectName;
  const char* JobName;
};

constexpr std::array<TTabText, 4> kTabs = {{
    {"&Upper primer", "RichEditUpper", "  Upper primer properties"},
    {"&Lower primer", "RichEditLower", "  Lower primer properties"},
    {"&PCR", "RichEditPCR", "  PCR primer properties"},
    {"&Sequence", "RichEditSequence", "  Sequence properties"},
}};

QTextEdit* MakeReportBox(const char* objectName) {
  auto* box = new QTextEdit;
  box->setObjectName(QString::fromLatin1(objectName));
  box->setReadOnly(true);
  box->setLineWrapMode(QTextEdit::NoWrap);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QFont font(QStringLiteral("Courier New"), 10);
  font.setStyleHint(QFont::TypeWriter);
  box->setFont(font);
  box->document()->setDefaultFont(font);
  return box;
}

}  // namespace

TFormPrimerProperties::TFormPrimerProperties(TMainServices& main, const TPrimerMolInfo& document,
                                             QWidget* owner)
    : QDialog(owner), m_main(main), m_snapshot(TPropertiesSnapshot::Of(document)) {
  setObjectName(QStringLiteral("FormPrimerProperties"));
  setWindowTitle(QStringLiteral("Primer properties"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  m_pages = new QTabWidget;
  m_pages->setObjectName(QStringLiteral("PCPrimerProperties"));
  TResultsHeader header;
  header.Version = main.AppVersion().toLatin1().toStdString();
  header.Date = SystemShortDate();
  header.DecimalSeparator = document.DecimalSeparator();
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    const auto tab = static_cast<TPropertiesTab>(i);
    m_reports[i] = MakeReportBox(kTabs[i].ObjectName);
    m_pages->addTab(m_reports[i], QString::fromLatin1(kTabs[i].Caption));
    const bool shown = PropertiesTabShown(m_snapshot, tab);
    m_pages->setTabVisible(int(i), shown);
    if (shown) ShowRichDocument(*m_reports[i]->document(), BuildPropertiesReport(m_snapshot, tab, header));
  }

  m_print = new QPushButton(QStringLiteral("P&rint"));
  m_print->setObjectName(QStringLiteral("BtnPrint"));
  auto* ok = new QPushButton(QStringLiteral("&OK"));
  ok->setObjectName(QStringLiteral("BtnOK"));
  ok->setDefault(true);
  connect(m_print, &QPushButton::clicked, this, &TFormPrimerProperties::BtnPrintClick);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_print);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pages, 1);
  layout->addLayout(buttons);
  setFixedSize(560, 500);
  ShowOnlyCloseButton(this);
  SelectTab(TPropertiesTab::UpperPrimer);
}

void TFormPrimerProperties::SelectTab(TPropertiesTab tab) {
  int index = int(tab);
  if (!m_pages->isTabVisible(index)) {
    index = 0;
    while (index < m_pages->count() && !m_pages->isTabVisible(index)) ++index;
    if (index == m_pages->count()) return;
  }
  m_pages->setCurrentIndex(index);
}

void TFormPrimerProperties::BtnPrintClick() {
  const int index = m_pages->currentIndex();
  if (index < 0 || !m_pages->isTabVisible(index)) return;
  QPrinter& printer = m_main.Printer();
  printer.setDocName(QString::fromLatin1(kApplicationTitle.data(), qsizetype(kApplicationTitle.size())) +
                     QString::fromLatin1(kTabs[std::size_t(index)].JobName));
  // The whole report: a page range chosen for an earlier job must not cut it.
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(0, 0);
  if (PrinterReady(printer)) m_reports[std::size_t(index)]->document()->print(&printer);
  if (!PrinterReady(printer) || printer.printerState() == QPrinter::Error)
    m_main.Prompt().Error(QStringLiteral("The report could not be printed: the printer is not available."));
}

}  // namespace vardelo
