#pragma once

#include <optional>

#include <QString>

#include "guikit/maincommands.h"

class QAction;
class QMenu;
class QPrinter;
class QSpinBox;
class QWidget;

namespace vardelo {

class TPrompt;

// The answer of the print dialog: which part of the text to print.
struct TPrintChoice {
  enum class TRange { AllPages, PageRange, Selection };
  TRange Range = TRange::AllPages;
  int FromPage = 1;
  int ToPage = 1;
};

// The application-wide values the main window keeps.
class TAppValues {
 public:
  virtual ~TAppValues() = default;
  // Folder of Config.ini and Defaults.ini, with a trailing separator.
  virtual QString ApplicationDir() const = 0;
  // Folder of the scratch files, with a trailing separator; an installed program keeps them in the
  // per-user cache.
  virtual QString ScratchDir() const { return ApplicationDir() + QStringLiteral("Temp/"); }
  virtual QString AppVersion() const = 0;
  virtual QString TessaronPath() const = 0;
  virtual QString WorkingDir() const = 0;
  virtual void SetWorkingDir(const QString& folder) = 0;
};

// The message boxes and file dialogs every window shares.
class TSharedDialogs {
 public:
  virtual ~TSharedDialogs() = default;
  virtual TPrompt& Prompt() = 0;
  // The shared save dialogs ("Save file as..."); an empty result means cancelled.
  virtual QString AskSaveSequenceFileName(const QString& suggestedName) = 0;
  virtual QString AskSaveResultsFileName(const QString& suggestedName) = 0;
  virtual QString AskSaveOrderSheetFileName(const QString& suggestedName) = 0;
  // Runs the main window's open command for another window (its Tag 1): the chosen file, which the
  // borrower loads itself; empty when cancelled. The dialog starts in and updates WorkingDir.
  virtual QString BorrowFileOpen() = 0;
};

// The application's one printer and its print dialog.
class TPrintServices {
 public:
  virtual ~TPrintServices() = default;
  // Printer Set-up sets it up, every print job prints on it.
  virtual QPrinter& Printer() = 0;
  // The shared print dialog on Printer(), offering pages 1 to `pageCount`, the selection and printing
  // to a file; nothing when cancelled.
  virtual std::optional<TPrintChoice> AskPrintRange(int pageCount) = 0;
};

// The main window's parts that mirror the active document window: the document toolbar's length
// fields and Save menu, the status bar, and the main commands other windows' menus show.
class TMainWindowLink {
 public:
  virtual ~TMainWindowLink() = default;
  // The document toolbar's primer length fields; their changes run the active window's
  // ChangeUpperPrimerLength and ChangeLowerPrimerLength.
  virtual QSpinBox* UpperLengthField() = 0;
  virtual QSpinBox* LowerLengthField() = 0;
  // After the state update of `document`: when it is the active window, the length fields show its
  // primer lengths (without running their commands).
  virtual void DocumentStateChanged(QWidget* document) = 0;
  // The main toolbar's Save button drops down this menu.
  virtual void SetSaveMenu(QMenu* menu) = 0;
  virtual void UpdateStatusBar() = 0;
  // A main-window command that the document window's and the editor's menus show too; nullptr when
  // the main window has none (a test's stand-in).
  virtual QAction* MainAction(TMainCommand command) = 0;
};

// Everything a document window borrows from the main window; the smaller windows take the parts
// they use.
class TMainServices : public TAppValues,
                      public TSharedDialogs,
                      public TPrintServices,
                      public TMainWindowLink {};

}  // namespace vardelo
