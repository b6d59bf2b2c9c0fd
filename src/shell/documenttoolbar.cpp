#include "shell/documenttoolbar.h"

#include <QAction>
#include <QActionEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

#include "document/primermolinfo.h"
#include "docwindow/docactions.h"
#include "docwindow/documentview.h"
#include "shell/lengthspinbox.h"

namespace vardelo {

namespace {

// A button showing another window's action; it may keep a hint of its own.
class TCommandButton final : public QToolButton {
 public:
  TCommandButton(const QString& ownHint, QWidget* parent) : QToolButton(parent), m_ownHint(ownHint) {
    setAutoRaise(true);
    ApplyOwnHint();
  }

  void Show(QAction* action) {
    if (QAction* old = defaultAction(); old && old != action) removeAction(old);
    setDefaultAction(action);
    ApplyOwnHint();
  }

 protected:
  void actionEvent(QActionEvent* event) override {
    QToolButton::actionEvent(event);
    ApplyOwnHint();
  }

 private:
  void ApplyOwnHint() {
    if (!m_ownHint.isEmpty()) SetHint(this, m_ownHint);
  }

  QString m_ownHint;
};

void ShowSilently(QSpinBox* field, int value) {
  if (field->value() == value) return;
  const QSignalBlocker blocker(field);
  field->setValue(value);
}

}  // namespace

TDocumentToolBar::TDocumentToolBar(QAction* help, QWidget* parent)
    : QToolBar(QStringLiteral("Document"), parent) {
  setObjectName(QStringLiteral("ToolBarSeq"));
  setMovable(false);
  for (const TDocCommandInfo& info : DocCommands()) {
    if (info.Toolbar == TToolbarPlace::Button) {
      auto* button = new TCommandButton(Latin1(info.ToolbarHint), this);
      button->setObjectName(Latin1(info.ToolbarName));
      addWidget(button);
      m_buttons.emplace_back(info.Command, button);
    } else if (info.Toolbar == TToolbarPlace::LengthField) {
      const int index = info.Command == m_lengthCommands[0] ? 0 : 1;
      auto* label = new QLabel(Latin1(info.ToolbarLabel) + QLatin1Char(' '), this);
      label->setContentsMargins(6, 0, 0, 0);
      auto* field = new TLengthSpinBox(this);
      field->setObjectName(Latin1(info.ToolbarName));
      SetHint(field, Latin1(info.Hint));
      SetHint(label, Latin1(info.Hint));
      label->setBuddy(field);
      addWidget(label);
      addWidget(field);
      connect(field, &QSpinBox::valueChanged, this, [this, index] { LengthFieldChanged(index); });
      m_lengthFields[index] = field;
    } else {
      continue;
    }
    if (info.SeparatorAfter) addSeparator();
  }
  addAction(help);
}

QToolButton* TDocumentToolBar::Button(TDocCommand command) const {
  for (const auto& [own, button] : m_buttons) {
    if (own == command) return button;
  }
  return nullptr;
}

void TDocumentToolBar::Follow(TDocumentView* document) {
  m_document = document;
  m_widget = document ? document->Widget() : nullptr;
  for (const auto& [command, button] : m_buttons)
    static_cast<TCommandButton*>(button)->Show(document ? document->Action(command) : nullptr);
  for (std::size_t i = 0; i < m_lengthFields.size(); ++i) {
    disconnect(m_lengthStates[i]);
    QAction* action = document ? document->Action(m_lengthCommands[i]) : nullptr;
    QSpinBox* field = m_lengthFields[i];
    field->setEnabled(!action || action->isEnabled());
    if (action) {
      m_lengthStates[i] = connect(action, &QAction::changed, field,
                                  [field, action] { field->setEnabled(action->isEnabled()); });
    }
  }
  ShowLengths();
}

void TDocumentToolBar::ShowLengths() {
  TDocumentView* document = Document();
  if (!document) return;
  ShowSilently(m_lengthFields[0], document->Mol().UpperLength());
  ShowSilently(m_lengthFields[1], document->Mol().LowerLength());
}

void TDocumentToolBar::LengthFieldChanged(int index) {
  TDocumentView* document = Document();
  QAction* action = document ? document->Action(m_lengthCommands[std::size_t(index)]) : nullptr;
  if (!action) return;
  // A length the window refuses to take (its primer is fixed) goes back to the primer's own.
  if (action->isEnabled())
    action->trigger();
  else
    ShowLengths();
}

}  // namespace vardelo
