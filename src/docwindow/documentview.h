#pragma once

#include <QList>
#include <QPair>
#include <functional>
#include <memory>

#include "docwindow/doccommands.h"

class QAction;
class QMenu;
class QWidget;

namespace vardelo {

class TMainServices;
class TPrimerMolInfo;

// What the main window uses of a document window. The real one wraps TChildFormSeq; tests give
// the main window a fake through its factory. The view does not own the widget: the widget lives
// in its QMdiSubWindow and the main window drops the view when that subwindow goes.
class TDocumentView {
 public:
  virtual ~TDocumentView() = default;

  virtual QWidget* Widget() = 0;
  virtual TPrimerMolInfo& Mol() = 0;
  // Loads Mol().FileName(); closes the window's subwindow when nothing loads.
  virtual void FileOpen() = 0;
  // The window's action for `command`; the main window's toolbar shows it.
  virtual QAction* Action(TDocCommand command) = 0;
  virtual void ReadAnalysisSettings() = 0;
  virtual void ActionState() = 0;
  virtual void Activated() = 0;
  // Menus with their merge group numbers.
  virtual QList<QPair<int, QMenu*>> MergeMenus() const = 0;
  virtual QMenu* SaveMenu() const = 0;
  virtual void SetCloseQueryEnabled(bool enabled) = 0;
  virtual bool IsSearchRunning() const = 0;
  virtual void StopSearchAndWait() = 0;
};

using TDocumentViewFactory = std::function<std::unique_ptr<TDocumentView>(TMainServices& main)>;

// A new TChildFormSeq behind the view interface.
std::unique_ptr<TDocumentView> CreateChildFormSeqView(TMainServices& main);

}  // namespace vardelo
