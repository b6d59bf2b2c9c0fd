#pragma once

#include <map>

#include <QList>
#include <QPair>
#include <QString>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace vardelo {

class TMainServices;

// The named commands of a document window with their captions, hints and shortcuts, and the menus
// that merge into the main window's menu bar. Shortcuts act while the focus is inside `owner`.
class TDocActions final {
 public:
  TDocActions(QWidget* owner, TMainServices& main);
  ~TDocActions();
  TDocActions(const TDocActions&) = delete;
  TDocActions& operator=(const TDocActions&) = delete;

  // The command `name`; nullptr for an unknown name.
  QAction* Get(const QString& name) const;
  const std::map<QString, QAction*>& All() const { return m_actions; }
  QList<QPair<int, QMenu*>> Menus() const { return m_menus; }
  QMenu* SaveMenu() const { return m_saveMenu; }

 private:
  QAction* Add(const char* name, const QString& caption, const QString& hint, const QString& shortcut = {});
  void BuildMenus(TMainServices& main);
  QMenu* NewMenu(const QString& title, int group);

  QWidget* m_owner;
  std::map<QString, QAction*> m_actions;
  QList<QPair<int, QMenu*>> m_menus;
  QMenu* m_saveMenu = nullptr;
};

// Sets toolTip and statusTip from a hint "short|long" (a hint without "|" is both).
void SetActionHint(QAction* action, const QString& hint);

}  // namespace vardelo
