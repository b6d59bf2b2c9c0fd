#pragma once

#include <vector>

#include <QList>
#include <QPair>
#include <QString>

#include "docwindow/doccommands.h"
#include "guikit/hint.h"
#include "guikit/latin1.h"

class QAction;
class QMenu;
class QWidget;

namespace vardelo {

class TMainWindowLink;

// The actions of one document window, made from the command table, and the menus that merge into
// the main window's menu bar. Shortcuts act while the focus is inside `owner`. Triggering an action
// runs its command on `window`.
class TDocActions final {
 public:
  TDocActions(TChildFormSeq& window, TMainWindowLink& main);
  ~TDocActions();
  TDocActions(const TDocActions&) = delete;
  TDocActions& operator=(const TDocActions&) = delete;

  QAction* Get(TDocCommand command) const { return m_actions[static_cast<std::size_t>(command)]; }
  // The command named `name` ("ToTheEnd", ...); nullptr for an unknown name.
  QAction* Get(const QString& name) const;
  QList<QPair<int, QMenu*>> Menus() const { return m_menus; }
  QMenu* SaveMenu() const { return m_saveMenu; }

 private:
  void BuildMenus(TMainWindowLink& main);
  QMenu* NewMenu(const QString& title, int group);

  QWidget* m_owner;
  std::vector<QAction*> m_actions;
  QList<QPair<int, QMenu*>> m_menus;
  QMenu* m_saveMenu = nullptr;
};

}  // namespace vardelo
