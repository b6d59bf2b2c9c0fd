#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include "document/primerhistory.h"
#include "document/primermolinfo.h"
#include "document/projectstate.h"
#include "docwindow/doccommands.h"
#include "docwindow/graphhost.h"
#include "docwindow/scratchfile.h"
#include "search/primerpairlist.h"

class QMenu;
class QPushButton;
class QScrollBar;
class QTabWidget;

namespace vardelo {

class TMainServices;
class TDocActions;
class TFindSeqDialog;
class TMultiplexForm;
class TPanelServices;
class TDocumentPrimerSet;
class TPrimerSetForm;
class TPrimerSetModel;
struct TPlacedPrimer;
class TFrameDimers;
class TFrameParams;
class TFramePrimerInfo;
class TFramePrimerList;
class TGraphPanel;
class TSearchController;
class TRelaxForm;

// The document window: one sequence document with its graph, pair list, search parameters and
// primer panels. The main window places it into a QMdiSubWindow.
class TChildFormSeq : public QWidget, public TGraphHost {
  Q_OBJECT

 public:
  // Pixels per base in graph, strip and hints.
  static constexpr int kBaseWidth = 8;
  // The page indexes of the page control.
  enum TPage { PageGraph = 0, PagePrimerPairs = 1, PagePrimerSearch = 2 };
  // What started the Reset procedure.
  enum class TResetTrigger { Button, Document };

  explicit TChildFormSeq(TMainServices& main, QWidget* parent = nullptr);
  ~TChildFormSeq() override;
  Q_DISABLE_COPY_MOVE(TChildFormSeq)

  TPrimerMolInfo& Mol() override;
  // Loads Mol().FileName by extension; when nothing loads, the window closes itself.
  void FileOpen();
  void ReadAnalysisSettings();
  // The state update: every command's enabled and checked state, the pairs tab, the main window's
  // length fields when this is the active window.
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

  // The command `command`'s action; triggering it runs the command.
  QAction* Action(TDocCommand command) const;
  // The command `name` ("ToTheEnd", "FileSaveResultsAs", ...), nullptr for an unknown name.
  QAction* Action(const QString& name) const;

  // ---- State, for the graph, the shell and tests ----
  const TPrimerPairList& PairList() const { return m_pairList; }
  TPrimerSetModel& PrimerSetModel() const { return *m_setModel; }
  TPrimerSetForm* PrimerSetForm() const;
  TMultiplexForm* MultiplexForm() const;
  const QString& ResultsFileName() const { return m_resultsFileName; }
  const QString& TempLogFile() const { return m_tempLogFile.Path(); }
  int FirstVisibleBase() const override { return m_firstVisibleBase; }
  int LastVisibleBase() const override { return m_lastVisibleBase; }
  int MouseBase() const override { return m_mouseBase; }
  int SelStart() const override { return m_selStart; }
  int SelLength() const override { return m_selLength; }
  QColor UpperColor() const override;
  QColor LowerColor() const override;
  QColor PCRColor() const;
  // The sequence fits the graph: (window width div BaseWidth) + 1 < SeqLength.
  bool SequenceDisplayable() const override;
  // Moves or resizes a primer; nothing without a sequence, for a fixed primer or below 15 bases.
  void PlaceUpperPrimer(int start, int length) override;
  // `leftmost` is the new LowerPos (the 3' end).
  void PlaceLowerPrimer(int leftmost, int length) override;
  void SetSelection(int start, int length) override;
  void SetMousePosition(int base, int x, int y) override;
  void SetSearchRegion(int start, int width) override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The command table binds the commands below to their actions.
  friend struct TDocCommandTable;

  // ---- Commands, run through their actions ----
  void ToTheBeginning();
  void JumpBackward();
  void StepBackward();
  void ToTheMiddle();
  void StepForward();
  void JumpForward();
  void ToTheEnd();
  void MoveToUpperPrimer();
  void MoveToLowerPrimer();
  void UpperLengthShorter();
  void UpperStepBackward();
  void UpperStepForward();
  void UpperLengthLonger();
  void LowerLengthShorter();
  void LowerStepBackward();
  void LowerStepForward();
  void LowerLengthLonger();
  // Apply the main window's length field.
  void ChangeUpperPrimerLength();
  void ChangeLowerPrimerLength();
  void FixCurrentUpperPrimer() { FixCurrentPrimer(TStrand::Upper); }
  void FixCurrentLowerPrimer() { FixCurrentPrimer(TStrand::Lower); }
  void FixCustomPrimer();
  void EraseUpperPrimer() { ErasePrimer(TStrand::Upper); }
  void EraseLowerPrimer() { ErasePrimer(TStrand::Lower); }
  void EditCopySequenceToClipBoard();
  void EditCopyUpperPrimerToClipBoard() { CopyPrimer(TStrand::Upper); }
  void EditCopyLowerPrimerToClipBoard() { CopyPrimer(TStrand::Lower); }
  void EditCopyPCRProductToClipBoard();
  void ViewGraph() { ViewPage(PageGraph); }
  void ViewPrimerPairs() { ViewPage(PagePrimerPairs); }
  void ViewPrimerSearch() { ViewPage(PagePrimerSearch); }
  void ViewUpperPrimerDimers() { ViewDimersPage(0); }
  void ViewLowerPrimerDimers() { ViewDimersPage(1); }
  void SearchFindSeq();
  // F3: the last find again; the find dialog when nothing was searched yet.
  void SearchFindNext();
  void FileSaveSequence();
  void FileSaveSequenceAs();
  void FileSaveResults();
  void FileSaveResultsAs();
  void FilePrint();
  void FilePrintPreview();
  void FileClose();
  void PSSearch();
  void PSSearchLog();
  void ExportUpperToTessaron();
  void ExportLowerToTessaron();
  // "Export order sheet...": every pair of the list (`wholeList`) or the current primers, to a CSV
  // file the user chooses.
  void ExportOrderSheet(bool wholeList);
  void EditSequence();
  // Take back or make again a change of the primers or an accepted sequence edit.
  void EditUndo();
  void EditRedo();
  void PrimerProperties();
  void SequenceProperties();

  void ViewPage(int page);
  void ViewDimersPage(int page);
  // One "Find Next" of the find dialog with `text`; false when not found (the message was shown).
  bool FindNext(const QString& text);
  // Opens the advice for the last search, closing an earlier advice window.
  void PSWhatToRelax();
  // The "&Reset" button and every sequence change.
  void Reset(TResetTrigger trigger);
  // The current primers as a new pair of the set; the pair list's selected pair likewise.
  void AddPairToSet();
  void AddListPairToSet(int row);
  void ViewPrimerSet();
  void ViewMultiplexPools();
  // Scroll position, width, span and range from the current size and sequence.
  void RecomputeScroll();
  void BuildLayout();
  QWidget* BuildGraphPage();
  QWidget* BuildSearchPage();
  void ConnectButtons();
  void AttachDocument();
  void OnPrimerChange();
  bool Holds(TEnableRule rule) const;
  void NudgePrimer(TStrand strand, int scroll, int move, int grow);
  void FixCurrentPrimer(TStrand strand);
  void ErasePrimer(TStrand strand);
  void CopyPrimer(TStrand strand);
  // The primer lengths of the length fields and of Config.ini; refused lengths leave the primer.
  void ApplyUpperLength(int length);
  void ApplyLowerLength(int length);
  void OnDocumentChange();
  void OnSeqChange();
  void OnScrollChanged();
  void OnPageChanged(int index);
  void RedrawGraph();
  void SetScrollPosition(int position) override;
  bool CloseQuery();
  // A project whose sequence, primers or parameters differ from its last open or save.
  bool ProjectChanged();
  void CloseSelf();
  void SaveSequenceTo(const QString& fileName);
  bool WriteResultsTo(const QString& fileName);
  void ExportToTessaron(bool upper);
  void ConnectSearch();
  void SetSearchButtonsEnabled(bool enabled);
  // Shows the finished search's pairs, then why it failed when it did.
  void SearchFinished(const QString& failure);
  void CancelSearch(const void* progressForm);
  void ShowError(const QString& text);
  QString ConfigPath() const;
  bool KeyboardActive() const;
  // A change of primers becomes one undo step once the event that made it is over, so that a pair
  // chosen from the list (upper, then lower) is taken back as one.
  void ScheduleHistoryRecord();
  void RecordPrimerChange();
  // A new or reloaded sequence starts without history.
  void ResetHistory();
  void ApplyHistory(const std::optional<std::string>& sequence, const TPrimersState& primers);
  // The new sequence erases the primers and empties the pair list of the old one.
  void ReplaceSequence(const std::string& sequence);
  void BuildPrimerSet();
  void ClosePrimerSetWindows();
  // The pair's name stem and record name: the sequence's name as far as its first blank.
  std::string SetRecordName() const;
  void AddToSet(const TPlacedPrimer& upper, const TPlacedPrimer& lower);

  TMainServices& m_main;
  TPrimerMolInfo m_mol;
  TPrimerPairList m_pairList;
  // Before the pair list goes, the search that fills it must be gone.
  std::unique_ptr<TSearchController> m_search;
  std::unique_ptr<TDocActions> m_actions;

  QTabWidget* m_pages = nullptr;
  TGraphPanel* m_graphArea = nullptr;
  QWidget* m_strip = nullptr;
  QScrollBar* m_scrollBar = nullptr;
  TFrameDimers* m_frameDimers = nullptr;
  TFramePrimerInfo* m_framePrimerInfo = nullptr;
  TFramePrimerList* m_framePrimerList = nullptr;
  TFrameParams* m_frameParams = nullptr;
  QPushButton* m_searchButton = nullptr;
  QPushButton* m_resetButton = nullptr;
  QPushButton* m_searchLogButton = nullptr;
  QPushButton* m_relaxButton = nullptr;
  QPointer<TRelaxForm> m_relaxForm;
  std::unique_ptr<TDocumentPrimerSet> m_primerSet;
  std::unique_ptr<TPanelServices> m_panelServices;
  TPrimerSetModel* m_setModel = nullptr;
  QPointer<TPrimerSetForm> m_setForm;
  QPointer<TMultiplexForm> m_multiplexForm;
  TFindSeqDialog* m_findDialog = nullptr;

  int m_firstVisibleBase = 1;
  int m_lastVisibleBase = 100;
  int m_visibleSpan = 1;
  int m_mouseBase = 50;
  int m_selStart = 0;
  int m_selLength = 0;
  std::uint32_t m_upperColor = 0x0000FF;
  std::uint32_t m_lowerColor = 0xFF0000;
  std::uint32_t m_pcrColor = 0x800080;
  QString m_resultsFileName;
  QString m_searchLogFileName;
  QString m_lastFind;
  TScratchFile m_tempResultsFile;
  TScratchFile m_tempLogFile;
  // A project as last opened or saved: closing asks only when the work differs from it.
  TProjectState m_savedProject;
  TPrimerHistory m_history;
  TPrimersState m_recordedPrimers;  // the primers as the history last saw them
  bool m_historyRecordPending = false;
  bool m_historyReplacesSequence = false;  // the history's own sequence change keeps the history

  bool m_handlersAttached = true;
  bool m_closeQueryEnabled = true;
  bool m_recomputing = false;
  bool m_firstShow = true;
  bool m_closing = false;
};

}  // namespace vardelo
