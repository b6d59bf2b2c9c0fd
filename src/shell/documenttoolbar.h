#pragma once

#include <array>

#include <QMetaObject>
#include <QPointer>
#include <QToolBar>

#include "docwindow/doccommands.h"

class QSpinBox;
class QToolButton;

namespace vardelo {

class TDocumentView;

// The main window's document toolbar. Its buttons show the active document window's own actions,
// so their enabled and checked states are that window's; the two length fields show its primer
// lengths and run its length commands. Built from the toolbar rows of the command table.
class TDocumentToolBar final : public QToolBar {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TDocumentToolBar)

 public:
  // `help` ends the toolbar.
  TDocumentToolBar(QAction* help, QWidget* parent);

  // The window whose commands the toolbar shows; nullptr for none.
  void Follow(TDocumentView* document);
  // The fields show the followed window's primer lengths without running its commands.
  void ShowLengths();

  QToolButton* Button(TDocCommand command) const;
  QSpinBox* UpperLengthField() const { return m_lengthFields[0]; }
  QSpinBox* LowerLengthField() const { return m_lengthFields[1]; }

 private:
  void LengthFieldChanged(int index);

  std::vector<std::pair<TDocCommand, QToolButton*>> m_buttons;
  std::array<TDocCommand, 2> m_lengthCommands{TDocCommand::ChangeUpperPrimerLength,
                                               TDocCommand::ChangeLowerPrimerLength};
  std::array<QSpinBox*, 2> m_lengthFields{};
  std::array<QMetaObject::Connection, 2> m_lengthStates;
  // The view itself is owned by the main window; its widget tells whether it is still there.
  TDocumentView* Document() const { return m_widget ? m_document : nullptr; }
  TDocumentView* m_document = nullptr;
  QPointer<QWidget> m_widget;
};

}  // namespace vardelo
