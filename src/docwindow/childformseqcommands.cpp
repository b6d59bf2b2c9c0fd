// The document window's view, primer and clipboard commands and Find.
#include <algorithm>
#include <cmath>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

#include "docwindow/childformseq.h"
#include "docwindow/findseqdialog.h"
#include "docwindow/fixedprimerdialog.h"
#include "docwindow/formprimerproperties.h"
#include "docwindow/framedimers.h"
#include "docwindow/frameprimerlist.h"
#include "docwindow/insertseqform.h"
#include "guikit/latin1.h"
#include "guikit/mainservices.h"
#include "guikit/prompt.h"

namespace vardelo {

namespace {
// Placements shorter than this are ignored, so repeated "shorter" commands stop at 15 bases
// instead of shrinking the primer further.
constexpr int kShortestPlacedPrimer = 15;

}  // namespace

// ---- Navigation ----

void TChildFormSeq::ToTheBeginning() {
  // Each navigation command first shows the Graph page, then scrolls. Positions are clamped to the
  // scroll bar's range of 1 to maximum.
  ViewPage(PageGraph);
  SetScrollPosition(1);
}

void TChildFormSeq::JumpBackward() {
  ViewPage(PageGraph);
  // This moves back by one visible span. For example, value 120 with span 50 gives 70, and value
  // 30 is clamped to 1.
  SetScrollPosition(std::max(1, m_scrollBar->value() - m_visibleSpan));
}

void TChildFormSeq::StepBackward() {
  ViewPage(PageGraph);
  SetScrollPosition(std::max(1, m_scrollBar->value() - 1));
}

void TChildFormSeq::ToTheMiddle() {
  ViewPage(PageGraph);
  // This scrolls to half of the scroll bar's maximum; for example, a maximum of 900 gives 450.
  SetScrollPosition(std::min(m_scrollBar->maximum() / 2, m_scrollBar->maximum()));
}

void TChildFormSeq::StepForward() {
  ViewPage(PageGraph);
  SetScrollPosition(std::min(m_scrollBar->value() + 1, m_scrollBar->maximum()));
}

void TChildFormSeq::JumpForward() {
  ViewPage(PageGraph);
  SetScrollPosition(std::min(m_scrollBar->value() + m_visibleSpan, m_scrollBar->maximum()));
}

// This shows the last span of bases: SeqLength 1000 with span 80 scrolls to 920. Unlike the other
// navigation commands, it leaves the current page as it is.
void TChildFormSeq::ToTheEnd() { SetScrollPosition(m_mol.SeqLength() - m_visibleSpan); }

void TChildFormSeq::MoveToUpperPrimer() {
  ViewPage(PageGraph);
  // This only scrolls when an upper primer exists, and it puts the view two bases before the
  // primer's leftmost base.
  if (!m_mol.UpperPrimer().empty()) SetScrollPosition(m_mol.UpperPos() - 2);
}

void TChildFormSeq::MoveToLowerPrimer() {
  ViewPage(PageGraph);
  // This brings the primer's right end to the right edge of the view. For example, LowerPos 500,
  // length 20 and span 80 give 441.
  if (!m_mol.LowerPrimer().empty())
    SetScrollPosition(m_mol.LowerPos() + m_mol.LowerLength() - m_visibleSpan + 1);
}

// ---- Keyboard primer commands (Graph page only) ----

// Keys move the primer's leftmost base by `move` and its length by `grow`, after scrolling by
// `scroll`; the lower primer's leftmost base is its 3' end.
void TChildFormSeq::NudgePrimer(TStrand strand, int scroll, int move, int grow) {
  // Keyboard primer commands do nothing unless KeyboardActive allows them.
  if (!KeyboardActive()) return;
  // The view scrolls first, by the same step as the primer, so the primer keeps its place on
  // screen.
  if (scroll != 0) SetScrollPosition(m_scrollBar->value() + scroll);
  if (strand == TStrand::Upper)
    PlaceUpperPrimer(m_mol.UpperPos() + move, m_mol.UpperLength() + grow);
  else
    PlaceLowerPrimer(m_mol.LowerPos() + move, m_mol.LowerLength() + grow);
}

// The upper primer's right (3') end stays put. Pos 100 with length 20 becomes pos 101 with length
// 19, and "longer" gives pos 99 with length 21; both still end at base 119.
void TChildFormSeq::UpperLengthShorter() { NudgePrimer(TStrand::Upper, 0, +1, -1); }
void TChildFormSeq::UpperStepBackward() { NudgePrimer(TStrand::Upper, -1, -1, 0); }
void TChildFormSeq::UpperStepForward() { NudgePrimer(TStrand::Upper, +1, +1, 0); }
void TChildFormSeq::UpperLengthLonger() { NudgePrimer(TStrand::Upper, 0, -1, +1); }
// LowerPos is the lower primer's 3' end, so changing the length keeps it and moves only the right
// (5') end.
void TChildFormSeq::LowerLengthShorter() { NudgePrimer(TStrand::Lower, 0, 0, -1); }
void TChildFormSeq::LowerStepBackward() { NudgePrimer(TStrand::Lower, -1, -1, 0); }
void TChildFormSeq::LowerStepForward() { NudgePrimer(TStrand::Lower, +1, +1, 0); }
void TChildFormSeq::LowerLengthLonger() { NudgePrimer(TStrand::Lower, 0, 0, +1); }

void TChildFormSeq::PlaceUpperPrimer(int start, int length) {
  // A start below 1 is raised to 1. A fixed primer, a missing sequence or a length under 15 leaves
  // everything unchanged.
  if (m_mol.Sequence().empty() || m_mol.UpperFixed() || length < kShortestPlacedPrimer) return;
  m_mol.SetUpperPrimer(false, start > 1 ? start : 1, length, std::string());
}

void TChildFormSeq::PlaceLowerPrimer(int leftmost, int length) {
  if (m_mol.Sequence().empty() || m_mol.LowerFixed() || length < kShortestPlacedPrimer) return;
  const int current = m_mol.LowerLength();
  // When the primer at its current length would reach the sequence end, it is pulled back. With
  // SeqLength 1000, current length 20 and leftmost 985, the check 1004 >= 1000 moves the position
  // to 980. The check uses the current length, not the requested one.
  const int position = leftmost + current - 1 >= m_mol.SeqLength() ? m_mol.SeqLength() - current : leftmost;
  m_mol.SetLowerPrimer(false, position, length, std::string());
}

// ---- Primer lengths ----

void TChildFormSeq::ChangeUpperPrimerLength() {
  // Without a length field, nothing happens.
  if (const QSpinBox* field = m_main.UpperLengthField()) ApplyUpperLength(field->value());
}

void TChildFormSeq::ChangeLowerPrimerLength() {
  if (const QSpinBox* field = m_main.LowerLengthField()) ApplyLowerLength(field->value());
}

// A refused length leaves the primer as it is; the fields then show its length again.
void TChildFormSeq::ApplyUpperLength(int value) {
  if (!m_mol.UpperFixed() && value != m_mol.UpperLength()) {
    // The right end is kept: pos 100, length 20 and value 25 give start 95. The change is accepted
    // only while the primer has no position (-1) or the start stays at 1 or above.
    const int start = m_mol.UpperPos() + m_mol.UpperLength() - value;
    if (m_mol.UpperPos() == -1 || start >= 1) {
      m_mol.SetUpperPrimer(false, m_mol.UpperPrimer().empty() ? -1 : start, value, std::string());
      return;
    }
  }
  // Accepted changes return before this point. Here the primer is unchanged, and this notice lets
  // the fields show its real length again.
  m_main.DocumentStateChanged(this);
}

void TChildFormSeq::ApplyLowerLength(int value) {
  if (!m_mol.LowerFixed() && value != m_mol.LowerLength()) {
    // LowerPos stays and the primer grows rightward. It is accepted while LowerPos + value - 1 <=
    // SeqLength; pos 980 in a 1000-base sequence allows up to 21 bases.
    if (m_mol.LowerPos() == -1 || m_mol.LowerPos() + value - 1 <= m_mol.SeqLength()) {
      m_mol.SetLowerPrimer(false, m_mol.LowerPrimer().empty() ? -1 : m_mol.LowerPos(), value, std::string());
      return;
    }
  }
  m_main.DocumentStateChanged(this);
}

// ---- Fixing and erasing ----

void TChildFormSeq::FixCurrentPrimer(TStrand strand) {
  const TPrimerSlot& primer = m_mol.Primer(strand);
  // This toggles only the fixed flag; position, length and text are passed back as they are.
  m_mol.SetPrimer(strand, !primer.fixed, primer.pos, primer.length, primer.text);
  ActionState();
}

void TChildFormSeq::FixCustomPrimer() {
  // The dialog may change the primers, so the command states are refreshed afterwards.
  TChildFormAdvanced::Execute(m_mol, m_main.Prompt(), this);
  ActionState();
}

void TChildFormSeq::ErasePrimer(TStrand strand) {
  m_mol.ClearPrimer(strand, false);
  ActionState();
}

// ---- Clipboard ----

void TChildFormSeq::EditCopySequenceToClipBoard() {
  QGuiApplication::clipboard()->setText(Latin1(m_mol.Sequence()));
}

void TChildFormSeq::CopyPrimer(TStrand strand) {
  QGuiApplication::clipboard()->setText(Latin1(m_mol.Primer(strand).Primer53()));
}

void TChildFormSeq::EditCopyPCRProductToClipBoard() {
  const std::string& sequence = m_mol.Sequence();
  // The product starts at the 1-based UpperPos, which is index UpperPos - 1. substr stops at the
  // sequence end, so start index 99 with length 300 in a 350-base sequence copies 251 bases.
  if (m_mol.ProductLength() <= 0 || m_mol.UpperPos() < 1) return;
  const auto start = static_cast<std::size_t>(m_mol.UpperPos() - 1);
  if (start >= sequence.size()) return;
  QGuiApplication::clipboard()->setText(Latin1(sequence.substr(start, std::size_t(m_mol.ProductLength()))));
}

// ---- Pages ----

void TChildFormSeq::ViewPage(int page) {
  // The pairs page cannot be chosen while its tab is hidden.
  if (page == PagePrimerPairs && !m_pages->isTabVisible(PagePrimerPairs)) return;
  m_pages->setCurrentIndex(page);
  ActionState();
}

void TChildFormSeq::ViewDimersPage(int page) {
  m_frameDimers->setCurrentIndex(page);
  ActionState();
}

// ---- Find ----

void TChildFormSeq::SearchFindSeq() {
  ViewPage(PageGraph);
  // Inside an MDI subwindow, the subwindow's frame supplies the geometry instead of this widget.
  const QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  // The window's own position is taken as a point of its client area, as the classic dialog did.
  const QPoint place(outer->x() + outer->width() / 2 - 180, outer->y() + 20);
  // The dialog goes 180 pixels left of the horizontal middle and 20 pixels below the top.
  m_findDialog->move(mapToGlobal(place));
  m_findDialog->show();
  m_findDialog->raise();
  m_findDialog->activateWindow();
}

void TChildFormSeq::SearchFindNext() {
  // F3 with no earlier search text opens the find dialog instead.
  if (m_lastFind.isEmpty()) return SearchFindSeq();
  FindNext(m_lastFind);
}

bool TChildFormSeq::FindNext(const QString& text) {
  m_lastFind = text;
  // The search starts at the selection's last base, so the next match may overlap the current one.
  // Selection 100 with length 5 starts at 104, and an empty selection (0, 0) gives -1, which is
  // raised to 1.
  int from = m_selStart + m_selLength - 1;
  if (from < 1) from = 1;
  const QByteArray wanted = text.toUpper().toLatin1();
  // The text is upper-cased Latin-1. The offset is 1-based from `from`, and 0 means no match.
  const int offset = FindInStrands(m_mol.Sequence(), m_mol.Complement(), from, wanted.toStdString());
  setFocus();
  if (offset == 0) {
    // A failed search clears the highlight before the message appears.
    m_selStart = 0;
    m_selLength = 0;
    RedrawGraph();
    m_main.Prompt().Information(QStringLiteral("Search string '%1' not found").arg(text),
                                QStringLiteral("Information"));
    return false;
  }
  m_selStart = from + offset - 1;
  m_selLength = int(wanted.size());
  // This centres the match: start 500, span 80 and length 6 scroll to 463.
  SetScrollPosition(m_selStart - m_visibleSpan / 2 + m_selLength / 2);
  RedrawGraph();
  return true;
}

// ---- Sequence editor and properties ----

void TChildFormSeq::EditSequence() {
  TInsertSeqForm editor(m_main, this);
  editor.SetEditorMode(TInsertSeqForm::TEditorMode::EditSequence);
  editor.Mol().SetFileName(m_mol.FileName());
  editor.Mol().SetSequence(m_mol.Sequence());
  editor.SetText(Latin1(m_mol.Sequence()));
  // A cancelled or unchanged edit makes no undo step.
  if (editor.exec() != QDialog::Accepted || editor.Mol().Sequence() == m_mol.Sequence()) return;
  // Pending primer changes are recorded first, so the step's "before" primers are the current
  // ones.
  RecordPrimerChange();
  TDocumentStep step{m_recordedPrimers, {}, m_mol.Sequence(), editor.Mol().Sequence()};
  m_mol.SetFileName(editor.Mol().FileName());
  ReplaceSequence(editor.Mol().Sequence());
  // ReplaceSequence has erased the primers, so the step's "after" state and the recorded state
  // both take the new primers.
  step.after = m_recordedPrimers = m_mol.Primers();
  m_history.Record(std::move(step));
  ActionState();
}

void TChildFormSeq::ReplaceSequence(const std::string& sequence) {
  // A search still running works on the old sequence and fills the pair list this clears.
  StopSearchAndWait();
  SetScrollPosition(1);
  m_firstVisibleBase = 1;
  // Graph page width 800 gives 800 / 8 - 2 = 98.
  m_lastVisibleBase =
      static_cast<int>(std::floor(m_pages->widget(PageGraph)->width() / double(kBaseWidth) - 2));
  m_mouseBase = 10;
  // Erases both primers (their fixed flags stay); the document's events refresh the window.
  {
    // The flag is true only while SetSequence runs, and the rollback restores it afterwards.
    const QScopedValueRollback<bool> keepHistory(m_historyReplacesSequence, true);
    m_mol.SetSequence(sequence);
  }
  m_mol.SetModified(true);
  m_mol.SetHasFile(false);
  // The pairs belong to the old sequence.
  m_pairList.Clear();
  m_framePrimerList->RefreshPairs();
  ActionState();
  m_main.UpdateStatusBar();
}

void TChildFormSeq::PrimerProperties() {
  TFormPrimerProperties properties(m_main, m_mol, this);
  // Both property commands open the same modal dialog, each on its own tab.
  properties.SelectTab(TPropertiesTab::UpperPrimer);
  properties.exec();
}

void TChildFormSeq::SequenceProperties() {
  TFormPrimerProperties properties(m_main, m_mol, this);
  properties.SelectTab(TPropertiesTab::Sequence);
  properties.exec();
}

}  // namespace vardelo
