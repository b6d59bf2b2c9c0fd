#include "docwindow/findseqdialog.h"
#include "guikit/fixeddialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vardelo {

int FindInStrands(std::string_view sequence, std::string_view complement, int from, std::string_view text) {
  if (text.empty() || from < 1) return 0;
  const auto start = static_cast<std::size_t>(from - 1);
  std::size_t best = std::string_view::npos;
  for (const std::string_view strand : {sequence, complement}) {
    if (start >= strand.size()) continue;
    const std::size_t hit = strand.find(text, start);
    if (hit != std::string_view::npos && (best == std::string_view::npos || hit < best)) best = hit;
  }
  return best == std::string_view::npos ? 0 : static_cast<int>(best - start) + 1;
}

TFindSeqDialog::TFindSeqDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Find"));
  setObjectName(QStringLiteral("FindDialog"));
  setModal(false);

  auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
  m_text = new QLineEdit(this);
  m_text->setMinimumWidth(220);
  label->setBuddy(m_text);

  m_findNext = new QPushButton(QStringLiteral("&Find Next"), this);
  m_findNext->setObjectName(QStringLiteral("BtnFindNext"));
  m_findNext->setDefault(true);
  auto* close = new QPushButton(QStringLiteral("Close"), this);

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(m_text, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(m_findNext);
  buttons->addWidget(close);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addLayout(row);
  left->addStretch(1);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);

  connect(m_findNext, &QPushButton::clicked, this, [this] {
    if (!m_text->text().isEmpty()) emit FindNextRequested(m_text->text());
  });
  connect(m_text, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_findNext->setEnabled(!text.isEmpty()); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  m_findNext->setEnabled(false);
  setFixedSize(sizeHint());
  ShowOnlyCloseButton(this);
}

QString TFindSeqDialog::FindText() const { return m_text->text(); }

void TFindSeqDialog::SetFindText(const QString& text) { m_text->setText(text); }

void TFindSeqDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_text->setFocus();
  m_text->selectAll();
  emit VisibilityChanged();
}

void TFindSeqDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  emit VisibilityChanged();
}

}  // namespace vardelo
