#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

class QMenu;

namespace vardelo {

// The sequence text of the sequence editor: one-byte letters, wrapped at the box's width. Every
// displayed line but the last holds CharsPerLine() characters, so a line's first position is known
// without laying the text out, and only the visible lines are ever drawn: typing, pasting and
// scrolling cost the same on a genome as on a primer.
class TSeqMemo final : public QAbstractScrollArea {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TSeqMemo)

 public:
  explicit TSeqMemo(QWidget* parent = nullptr);

  // Whether a typed character is taken: backspace, or a letter of the set the box admits.
  static bool AcceptsTyped(QChar c, bool extendedBases);
  // What a paste inserts: the clipboard text filtered to the nucleotide alphabet, upper case.
  static QByteArray FilterPasted(const QString& text);

  // Typed and pasted letters take this case; nothing converts them when it is unset.
  void SetLetterCase(std::optional<bool> upper) { m_upperCase = upper; }
  bool ExtendedBases() const { return m_extendedBases; }
  void SetExtendedBases(bool on) { m_extendedBases = on; }

  QString Text() const { return QString::fromLatin1(m_text); }
  const QByteArray& Bytes() const { return m_text; }
  qsizetype Length() const { return m_text.size(); }
  // Replaces the whole text; `undoable` keeps the old text for Undo.
  void SetText(const QString& text, bool undoable = false);

  int CharsPerLine() const;
  // Displayed lines (at least 1, the caret's line of an empty text).
  int LineCount() const;
  int FirstVisibleLine() const;
  int VisibleLineCount() const;
  int LineHeight() const;
  // Scrolls so that displayed line `line` is the first visible one (as far as the text allows).
  void ScrollToLine(int line);

  int CursorPosition() const { return m_position; }
  int SelStart() const { return std::min(m_anchor, m_position); }
  int SelLength() const { return std::abs(m_position - m_anchor); }
  // Selects `length` characters from `start` (0-based), the caret at the end, and shows the caret.
  void Select(int start, int length);

  bool IsUndoAvailable() const { return !m_undo.empty(); }
  void Undo();
  void Cut();
  void Copy() const;
  void Paste();
  void DeleteSelection();
  // The Del key: the selection, or the character after the caret.
  void DeleteForward();
  void SelectAll();
  // Inserts typed text at the caret (filtered as the keyboard filters it).
  void Type(const QString& text);
  // The menu shown on a right click; a standard one when none is set.
  void SetContextMenu(QMenu* menu) { m_contextMenu = menu; }

 signals:
  void TextChanged();
  void SelectionChanged();
  void Scrolled();
  // A typed character was refused (the box beeped).
  void KeyRefused();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct TEdit {
    int Position;
    QByteArray Removed;
    QByteArray Inserted;
  };

  // Replaces the selection by `bytes`, recording the edit for Undo.
  void ReplaceSelection(const QByteArray& bytes);
  void Record(TEdit edit);
  // Inserts typed or pasted letters in the letter case.
  void InsertLetters(QByteArray bytes);
  void Apply(int position, int removeCount, const QByteArray& inserted);
  void MoveCaret(int position, bool keepAnchor);
  void EnsureCaretVisible();
  void UpdateScrollBar();
  int PositionAt(const QPoint& point) const;
  double CharWidth() const;
  int TextLeft() const { return 2; }
  // The right indent of 10 points.
  int RightIndent() const;

  QByteArray m_text;
  int m_anchor = 0;
  int m_position = 0;
  bool m_extendedBases = true;
  std::optional<bool> m_upperCase;
  std::vector<TEdit> m_undo;
  QMenu* m_contextMenu = nullptr;
};

}  // namespace vardelo
