#include "docwindow/searchprogressform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vardelo {

namespace {
TSearchProgressForm* g_current = nullptr;
}

TSearchProgressForm::TSearchProgressForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_owner(owner) {
  setObjectName(QStringLiteral("SearchProgressForm"));
  setWindowTitle(QStringLiteral("Processing primers..."));
  setModal(false);
  g_current = this;

  m_animation = new QProgressBar(this);
  m_animation->setObjectName(QStringLiteral("Animation"));
  m_animation->setRange(0, 0);  // an indeterminate bar keeps moving while the search runs
  m_animation->setTextVisible(false);
  m_animation->setFixedHeight(10);

  m_progressBar = new QProgressBar(this);
  m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
  m_progressBar->setRange(0, 2);
  m_progressBar->setValue(0);
  m_progressBar->setTextVisible(false);

  m_memo = new QPlainTextEdit(this);
  m_memo->setObjectName(QStringLiteral("MemoProgress"));
  m_memo->setReadOnly(true);
  m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("BtnCancel"));
  connect(m_cancel, &QPushButton::clicked, this, [this] {
    if (m_owner) QCoreApplication::postEvent(m_owner, new TSearchCancelEvent(this));
  });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_animation);
  layout->addWidget(m_progressBar);
  layout->addWidget(m_memo, 1);
  layout->addLayout(buttons);
  setFixedSize(380, 300);
}

TSearchProgressForm::~TSearchProgressForm() {
  if (g_current == this) g_current = nullptr;
}

TSearchProgressForm* TSearchProgressForm::Current() { return g_current; }

void TSearchProgressForm::ShowCentred(QWidget* window) {
  if (window) {
    const QRect frame = window->frameGeometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
}

void TSearchProgressForm::AddLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) AppendLine(QString::fromLatin1(line.data(), qsizetype(line.size())));
}

void TSearchProgressForm::PhaseStarted(int range, const QString& heading) {
  m_progressBar->setRange(0, std::max(range, 1));
  m_step = 10;
  m_progressBar->setValue(std::min(1, m_progressBar->maximum()));
  AppendLine(heading);
  AppendLine(QString());
}

void TSearchProgressForm::ProgressStepped(const QString& line, int steps) {
  ReplaceLastLine(line);
  const qint64 value = qint64(m_progressBar->value()) + qint64(m_step) * steps;
  m_progressBar->setValue(int(std::min<qint64>(value, m_progressBar->maximum())));
}

void TSearchProgressForm::PhaseEnded(const QString& line) {
  ReplaceLastLine(line);
  AppendLine(QString());
}

QStringList TSearchProgressForm::Lines() const { return m_lines; }

void TSearchProgressForm::closeEvent(QCloseEvent* event) { event->ignore(); }

void TSearchProgressForm::ReplaceLastLine(const QString& line) {
  if (m_lines.isEmpty())
    m_lines.append(line);
  else
    m_lines.last() = line;
  m_memo->setPlainText(m_lines.join(QLatin1Char('\n')));
  m_memo->verticalScrollBar()->setValue(m_memo->verticalScrollBar()->maximum());
}

void TSearchProgressForm::AppendLine(const QString& line) {
  m_lines.append(line);
  m_memo->setPlainText(m_lines.join(QLatin1Char('\n')));
  m_memo->verticalScrollBar()->setValue(m_memo->verticalScrollBar()->maximum());
}

}  // namespace vardelo
