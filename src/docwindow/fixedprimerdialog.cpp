#include "docwindow/fixedprimerdialog.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/nucleotides.h"
#include "document/primermolinfo.h"
#include "guikit/fixeddialog.h"
#include "guikit/prompt.h"

namespace vardelo {

namespace {

constexpr qsizetype kMinCustomLength = 15;

bool IsTypableBase(QChar c) { return QStringLiteral("aAtTcCgG").contains(c); }

// Keys that type no character: moving the caret, Delete, and the dialog's own keys.
bool IsNonCharacterKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      return true;
    default:
      return false;
  }
}

QString LengthText(qsizetype length) { return QString::number(length) + QStringLiteral(" bps"); }

}  // namespace

TChildFormAdvanced::TChildFormAdvanced(TPrimerMolInfo& document, TPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_document(document), m_prompt(prompt) {
  setWindowTitle(QStringLiteral("Define custom fixed primer"));
  setModal(true);

  m_enable = new QCheckBox(QStringLiteral("Enable fixed primer"), this);
  m_enable->setChecked(true);
  auto* body = new QWidget(this);
  auto* caption = new QLabel(QStringLiteral("Fixed primer (5' --> 3')"), body);
  m_edit = new QLineEdit(body);
  m_edit->setMinimumWidth(360);
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::TypeWriter);
  m_edit->setFont(mono);
  caption->setBuddy(m_edit);
  m_length = new QLabel(LengthText(0), body);
  m_length->setObjectName(QStringLiteral("LabelLength"));
  m_length->setMinimumWidth(m_length->fontMetrics().horizontalAdvance(QStringLiteral("0000 bps")));
  m_length->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_upper = new QRadioButton(QStringLiteral("Upper primer"), body);
  m_lower = new QRadioButton(QStringLiteral("Lower primer"), body);

  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(20, 0, 0, 0);
  grid->addWidget(caption, 0, 0, 1, 2);
  grid->addWidget(m_edit, 1, 0);
  grid->addWidget(m_length, 1, 1);
  auto* radios = new QHBoxLayout;
  radios->addWidget(m_upper);
  radios->addSpacing(16);
  radios->addWidget(m_lower);
  radios->addStretch();
  grid->addLayout(radios, 2, 0, 1, 2);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TChildFormAdvanced::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TChildFormAdvanced::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_enable);
  layout->addWidget(body);
  layout->addSpacing(8);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ShowOnlyCloseButton(this);

  connect(m_enable, &QCheckBox::toggled, body, &QWidget::setEnabled);
  connect(m_edit, &QLineEdit::textEdited, this, &TChildFormAdvanced::KeepInsertedBases);
  connect(m_edit, &QLineEdit::textChanged, this, &TChildFormAdvanced::OnTextChanged);
  m_edit->installEventFilter(this);

  // A fixed lower primer is shown; otherwise the upper one, selected only when it is the fixed one.
  if (m_document.LowerFixed()) {
    m_lower->setChecked(true);
    m_edit->setText(QString::fromLatin1(m_document.LowerPrimer53()).toUpper());
  } else {
    m_upper->setChecked(m_document.UpperFixed());
    m_edit->setText(QString::fromLatin1(m_document.UpperPrimer()).toUpper());
  }
  OnTextChanged();
  m_edit->setFocus();
}

bool TChildFormAdvanced::Execute(TPrimerMolInfo& document, TPrompt& prompt, QWidget* parent) {
  TChildFormAdvanced dialog(document, prompt, parent);
  return dialog.exec() == QDialog::Accepted;
}

// Of the keys that type, only bases and Backspace are taken, and Paste, whose text KeepInsertedBases
// filters; the rest (other letters, digits, blanks, shortcuts) are swallowed with a beep.
bool TChildFormAdvanced::eventFilter(QObject* watched, QEvent* event) {
  // Shortcuts the field does not claim (the buttons' Alt+letter) never reach it as a key press.
  if (watched == m_edit && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    const bool command = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    const bool accepted = key->key() == Qt::Key_Backspace || key->matches(QKeySequence::Paste) ||
                          typed.isEmpty() || IsNonCharacterKey(key->key()) ||
                          (!command && typed.size() == 1 && IsTypableBase(typed.at(0)));
    if (!accepted) {
      QApplication::beep();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TChildFormAdvanced::showEvent(QShowEvent* event) {
  if (const QWidget* owner = parentWidget()) {
    QRect frame = frameGeometry();
    frame.moveCenter(owner->mapToGlobal(owner->rect().center()));
    move(frame.topLeft());
  }
  QDialog::showEvent(event);
}

void TChildFormAdvanced::KeepInsertedBases() {
  const QString text = m_edit->text();
  // The edit replaced the part between the longest common start and end with the old text.
  const qsizetype shorter = std::min(text.size(), m_shownText.size());
  qsizetype head = 0;
  while (head < shorter && text.at(head) == m_shownText.at(head)) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head &&
         text.at(text.size() - 1 - tail) == m_shownText.at(m_shownText.size() - 1 - tail))
    ++tail;
  const QString inserted = text.mid(head, text.size() - head - tail);
  QString kept;
  for (const QChar c : inserted) {
    if (IsTypableBase(c)) kept += c;
  }
  if (kept.size() == inserted.size()) return;
  QApplication::beep();
  m_edit->setText(text.left(head) + kept + text.right(tail));
  m_edit->setCursorPosition(static_cast<int>(std::min(head + kept.size(), m_edit->text().size())));
}

void TChildFormAdvanced::OnTextChanged() {
  const QString clean = m_edit->text().trimmed().toUpper();
  if (clean != m_edit->text()) {
    const int caret = m_edit->cursorPosition();
    const QSignalBlocker blocker(m_edit);
    m_edit->setText(clean);
    m_edit->setCursorPosition(std::min<int>(caret, static_cast<int>(clean.size())));
  }
  m_length->setText(LengthText(clean.size()));
  m_shownText = m_edit->text();
}

void TChildFormAdvanced::accept() {
  const QString text = m_edit->text().trimmed().toUpper();
  if (m_enable->isChecked()) {
    const bool bases = std::all_of(text.begin(), text.end(), [](QChar c) {
      return c == QLatin1Char('A') || c == QLatin1Char('C') || c == QLatin1Char('G') || c == QLatin1Char('T');
    });
    if (!bases) {
      m_prompt.Information(QStringLiteral("Check primer sequence!"), QStringLiteral("Information"));
      m_edit->setFocus();
      return;
    }
    if (text.size() < kMinCustomLength) {
      m_prompt.Information(QStringLiteral("Primer should be at least 15 bp!"), QStringLiteral("Information"));
      m_edit->setFocus();
      return;
    }
  }
  Apply();
  QDialog::accept();
}

void TChildFormAdvanced::Apply() {
  const std::string text = m_edit->text().trimmed().toUpper().toStdString();
  const auto length = static_cast<std::int32_t>(text.size());
  if (m_enable->isChecked()) {
    if (m_upper->isChecked()) {
      m_document.SetUpperPrimer(true, -1, length, text);
    } else {
      // The document holds a lower primer 3'->5'; the typed text is its 5'->3' form.
      m_document.SetLowerPrimer(true, -1, length, Reverse(text));
    }
    return;
  }
  // Copies: the first call may change what the document holds.
  const std::int32_t upperPos = m_document.UpperPos();
  const std::int32_t upperLength = m_document.UpperLength();
  const std::string upperPrimer = m_document.UpperPrimer();
  m_document.SetUpperPrimer(false, upperPos, upperLength, upperPrimer);
  const std::int32_t lowerPos = m_document.LowerPos();
  const std::int32_t lowerLength = m_document.LowerLength();
  const std::string lowerPrimer = m_document.LowerPrimer();
  m_document.SetLowerPrimer(false, lowerPos, lowerLength, lowerPrimer);
}

}  // namespace vardelo
