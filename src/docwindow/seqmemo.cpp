#include "docwindow/seqmemo.h"

#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include "core/nucleotides.h"

namespace vardelo {

namespace {

constexpr std::size_t kUndoDepth = 100;
// A few genome-sized edits at most: undo must not hold gigabytes.
constexpr qsizetype kUndoBytes = 64 * 1024 * 1024;

bool Printable(QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7F; }

}  // namespace

TSeqMemo::TSeqMemo(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(false);
}

bool TSeqMemo::AcceptsTyped(QChar c, bool extendedBases) {
  if (c.unicode() == 8) return true;
  static const QString plain = QStringLiteral("aAtTcCgGnN");
  static const QString extended = QStringLiteral("AacgtTCGmMrRwWsSyYkKvVhHdDbBnN");
  return (extendedBases ? extended : plain).contains(c);
}

QByteArray TSeqMemo::FilterPasted(const QString& text) {
  const QByteArray latin1 = text.toLatin1();
  std::string sequence;
  std::string complement;
  FilterSequence(std::string_view(latin1.constData(), std::size_t(latin1.size())), false, true, sequence,
                 complement);
  return QByteArray(sequence.data(), qsizetype(sequence.size()));
}

void TSeqMemo::SetText(const QString& text, bool undoable) {
  const QByteArray bytes = text.toLatin1();
  if (undoable) {
    Record({0, m_text, bytes});
    m_text = bytes;
    m_anchor = std::min<int>(m_anchor, int(m_text.size()));
    m_position = std::min<int>(m_position, int(m_text.size()));
  } else {
    m_undo.clear();
    m_text = bytes;
    m_anchor = m_position = 0;
    verticalScrollBar()->setValue(0);
  }
  UpdateScrollBar();
  viewport()->update();
  emit TextChanged();
  emit SelectionChanged();
}

double TSeqMemo::CharWidth() const {
  const double width = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('W'));
  return width > 0 ? width : 8.0;
}

int TSeqMemo::RightIndent() const { return int(std::lround(10.0 * logicalDpiX() / 72.0)); }

int TSeqMemo::LineHeight() const { return std::max(1, QFontMetrics(font()).lineSpacing()); }

int TSeqMemo::CharsPerLine() const {
  const double room = viewport()->width() - TextLeft() - RightIndent();
  return std::max(1, int(std::floor(room / CharWidth())));
}

int TSeqMemo::LineCount() const {
  const int perLine = CharsPerLine();
  return std::max(1, int((m_text.size() + perLine - 1) / perLine));
}

int TSeqMemo::FirstVisibleLine() const { return verticalScrollBar()->value(); }

int TSeqMemo::VisibleLineCount() const { return std::max(1, viewport()->height() / LineHeight()); }

void TSeqMemo::ScrollToLine(int line) { verticalScrollBar()->setValue(line); }

void TSeqMemo::UpdateScrollBar() {
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, std::max(0, LineCount() - VisibleLineCount()));
  bar->setPageStep(VisibleLineCount());
  bar->setSingleStep(1);
}

void TSeqMemo::Select(int start, int length) {
  const int size = int(m_text.size());
  m_anchor = std::clamp(start, 0, size);
  m_position = std::clamp(start + length, 0, size);
  EnsureCaretVisible();
  viewport()->update();
  emit SelectionChanged();
}

void TSeqMemo::MoveCaret(int position, bool keepAnchor) {
  m_position = std::clamp(position, 0, int(m_text.size()));
  if (!keepAnchor) m_anchor = m_position;
  EnsureCaretVisible();
  viewport()->update();
  emit SelectionChanged();
}

void TSeqMemo::EnsureCaretVisible() {
  const int perLine = CharsPerLine();
  int line = m_position / perLine;
  // The caret after a full last line stays at that line's end.
  if (m_position > 0 && m_position == m_text.size() && m_position % perLine == 0) --line;
  QScrollBar* bar = verticalScrollBar();
  if (line < bar->value())
    bar->setValue(line);
  else if (line >= bar->value() + VisibleLineCount())
    bar->setValue(line - VisibleLineCount() + 1);
}

void TSeqMemo::Apply(int position, int removeCount, const QByteArray& inserted) {
  m_text.replace(position, removeCount, inserted);
  m_anchor = m_position = position + int(inserted.size());
  UpdateScrollBar();
  EnsureCaretVisible();
  viewport()->update();
  emit TextChanged();
  emit SelectionChanged();
}

void TSeqMemo::ReplaceSelection(const QByteArray& bytes) {
  const int start = SelStart();
  const int length = SelLength();
  if (length == 0 && bytes.isEmpty()) return;
  Record({start, m_text.mid(start, length), bytes});
  Apply(start, length, bytes);
}

void TSeqMemo::Record(TEdit edit) {
  m_undo.push_back(std::move(edit));
  qsizetype bytes = 0;
  for (const TEdit& kept : m_undo) bytes += kept.Removed.size() + kept.Inserted.size();
  while (m_undo.size() > 1 && (m_undo.size() > kUndoDepth || bytes > kUndoBytes)) {
    bytes -= m_undo.front().Removed.size() + m_undo.front().Inserted.size();
    m_undo.erase(m_undo.begin());
  }
}

void TSeqMemo::Undo() {
  if (m_undo.empty()) return;
  const TEdit edit = std::move(m_undo.back());
  m_undo.pop_back();
  Apply(edit.Position, int(edit.Inserted.size()), edit.Removed);
}

void TSeqMemo::Copy() const {
  if (SelLength() > 0)
    QApplication::clipboard()->setText(QString::fromLatin1(m_text.mid(SelStart(), SelLength())));
}

void TSeqMemo::Cut() {
  if (SelLength() == 0) return;
  Copy();
  ReplaceSelection({});
}

void TSeqMemo::Paste() {
  const QString clip = QApplication::clipboard()->text();
  if (clip.isEmpty()) return;
  // The clipboard keeps what the user copied; only the inserted text is filtered.
  InsertLetters(FilterPasted(clip));
}

void TSeqMemo::DeleteSelection() {
  if (SelLength() > 0) ReplaceSelection({});
}

void TSeqMemo::DeleteForward() {
  if (SelLength() == 0 && m_position < m_text.size()) m_anchor = m_position + 1;
  DeleteSelection();
}

void TSeqMemo::SelectAll() { Select(0, int(m_text.size())); }

void TSeqMemo::Type(const QString& text) {
  QByteArray accepted;
  for (QChar c : text) {
    if (!Printable(c) && c.unicode() != 8) continue;
    if (!AcceptsTyped(c, m_extendedBases)) {
      QApplication::beep();
      emit KeyRefused();
      continue;
    }
    if (c.unicode() == 8) {
      if (!accepted.isEmpty()) InsertLetters(std::exchange(accepted, {}));
      if (SelLength() == 0 && m_position > 0) m_anchor = m_position - 1;
      DeleteSelection();
      continue;
    }
    accepted += char(c.unicode());
  }
  if (!accepted.isEmpty()) InsertLetters(accepted);
}

void TSeqMemo::InsertLetters(QByteArray bytes) {
  if (m_upperCase) bytes = *m_upperCase ? bytes.toUpper() : bytes.toLower();
  ReplaceSelection(bytes);
}

void TSeqMemo::keyPressEvent(QKeyEvent* event) {
  const int perLine = CharsPerLine();
  const int page = perLine * VisibleLineCount();
  const int lineStart = m_position - m_position % perLine;
  struct TMove {
    QKeySequence::StandardKey Move, Select;
    int Target;
  };
  const TMove moves[] = {
      {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, m_position + 1},
      {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, m_position - 1},
      {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine,
       std::min(m_position + perLine, int(m_text.size()))},
      {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, std::max(m_position - perLine, 0)},
      {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, lineStart},
      {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, lineStart + perLine},
      {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, m_position + page},
      {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, std::max(m_position - page, 0)},
      {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, 0},
      {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, int(m_text.size())},
  };
  for (const TMove& move : moves) {
    if (event->matches(move.Move) || event->matches(move.Select)) {
      MoveCaret(move.Target, event->matches(move.Select));
      return;
    }
  }
  if (event->matches(QKeySequence::Undo)) return Undo();
  if (event->matches(QKeySequence::Cut)) return Cut();
  if (event->matches(QKeySequence::Copy)) return Copy();
  if (event->matches(QKeySequence::Paste)) return Paste();
  if (event->matches(QKeySequence::SelectAll)) return SelectAll();
  if (event->key() == Qt::Key_Delete) return DeleteForward();
  if (event->key() == Qt::Key_Backspace) return Type(QString(QChar(8)));
  // Return and Tab are not text; the window may use them.
  const QString text = event->text();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Tab ||
      text.isEmpty() || !Printable(text.front()) ||
      (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    event->ignore();
    return;
  }
  Type(text);
}

int TSeqMemo::PositionAt(const QPoint& point) const {
  const int perLine = CharsPerLine();
  const int line = FirstVisibleLine() + std::max(0, point.y()) / LineHeight();
  const int column = std::clamp(int(std::lround((point.x() - TextLeft()) / CharWidth())), 0, perLine);
  return std::clamp(line * perLine + column, 0, int(m_text.size()));
}

void TSeqMemo::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    MoveCaret(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
  else
    emit SelectionChanged();
}

void TSeqMemo::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) MoveCaret(PositionAt(event->position().toPoint()), true);
}

void TSeqMemo::mouseDoubleClickEvent(QMouseEvent*) { SelectAll(); }

void TSeqMemo::contextMenuEvent(QContextMenuEvent* event) {
  if (m_contextMenu) {
    m_contextMenu->exec(event->globalPos());
    return;
  }
  QMenu menu;
  menu.addAction(QStringLiteral("&Undo"), this, &TSeqMemo::Undo)->setEnabled(IsUndoAvailable());
  menu.addSeparator();
  menu.addAction(QStringLiteral("Cu&t"), this, &TSeqMemo::Cut);
  menu.addAction(QStringLiteral("&Copy"), this, &TSeqMemo::Copy);
  menu.addAction(QStringLiteral("&Paste"), this, &TSeqMemo::Paste);
  menu.addAction(QStringLiteral("&Delete"), this, &TSeqMemo::DeleteSelection);
  menu.addSeparator();
  menu.addAction(QStringLiteral("Select &All"), this, &TSeqMemo::SelectAll);
  menu.exec(event->globalPos());
}

void TSeqMemo::focusInEvent(QFocusEvent* event) {
  viewport()->update();
  QAbstractScrollArea::focusInEvent(event);
}

void TSeqMemo::focusOutEvent(QFocusEvent* event) {
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(event);
}

void TSeqMemo::scrollContentsBy(int, int) {
  viewport()->update();
  emit Scrolled();
}

void TSeqMemo::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBar();
  EnsureCaretVisible();
  emit Scrolled();
}

void TSeqMemo::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
  painter.setFont(font());
  const int perLine = CharsPerLine();
  const int height = LineHeight();
  const double width = CharWidth();
  const int ascent = QFontMetrics(font()).ascent();
  const int first = FirstVisibleLine();
  const int selStart = SelStart();
  const int selEnd = selStart + SelLength();
  const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
  const auto x = [&](int column) { return TextLeft() + column * width; };
  for (int row = 0; row <= VisibleLineCount(); ++row) {
    const qsizetype start = qsizetype(first + row) * perLine;
    if (start >= m_text.size()) break;
    const int count = int(std::min<qsizetype>(perLine, m_text.size() - start));
    const int top = row * height;
    const int from = std::clamp(selStart - int(start), 0, count);
    const int to = std::clamp(selEnd - int(start), 0, count);
    const QString line = QString::fromLatin1(m_text.constData() + start, count);
    painter.setPen(palette().color(group, QPalette::Text));
    for (int column = 0; column < count; ++column) {
      if (column == from && from < to) {
        painter.fillRect(QRectF(x(from), top, (to - from) * width, height),
                         palette().color(group, QPalette::Highlight));
        painter.setPen(palette().color(group, QPalette::HighlightedText));
      }
      if (column == to) painter.setPen(palette().color(group, QPalette::Text));
      painter.drawText(QPointF(x(column), top + ascent), line.at(column));
    }
  }
  if (hasFocus()) {
    int line = m_position / perLine;
    int column = m_position % perLine;
    if (m_position > 0 && m_position == m_text.size() && column == 0) {
      --line;
      column = perLine;
    }
    const int top = (line - first) * height;
    painter.fillRect(QRectF(x(column), top, 1.5, height), palette().color(QPalette::Text));
  }
}

}  // namespace vardelo
