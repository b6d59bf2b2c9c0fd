#pragma once

#include <QList>
#include <QPair>
#include <QWidget>

#include "document/primermolinfo.h"

class QMenu;

namespace vardelo {

class TMainServices;

// The document window: one sequence document with its graph, pair list, search parameters and
// primer panels. The main window places it into a QMdiSubWindow.
class TChildFormSeq : public QWidget {
  Q_OBJECT

 public:
  explicit TChildFormSeq(TMainServices& main, QWidget* parent = nullptr);
  ~TChildFormSeq() override;
  Q_DISABLE_COPY_MOVE(TChildFormSeq)

  TPrimerMolInfo& Mol();
  // Loads Mol().FileName by extension; when nothing loads, the window closes itself.
  void FileOpen();
  // Document toolbar dispatch: tags 2-19, 24, 30, 31 of the toolbar table, 20-23 save commands,
  // 1 close, 3 preview. Unknown tags do nothing.
  void ExecuteByTag(int tag);
  void ReadAnalysisSettings();
  // The state update; mirrors into the main window's document toolbar.
  void ActionState();
  // Called by the main window when its subwindow becomes active.
  void Activated();
  // Menus with merge group numbers: File 0, Edit 1, View 2, Primers 2, Sequence 2, Search 3.
  QList<QPair<int, QMenu*>> MergeMenus() const;
  // The "&Save" submenu (tags 23, 21).
  QMenu* SaveMenu() const;
  // The main window switches the close question off at shutdown.
  void SetCloseQueryEnabled(bool enabled);
  bool IsSearchRunning() const;
  // Stops a running search and waits for its thread; nothing it uses is freed before.
  void StopSearchAndWait();

 private:
  TMainServices& m_main;
  TPrimerMolInfo m_mol;
};

}  // namespace vardelo
