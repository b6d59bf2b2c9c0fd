#pragma once

#include <QFrame>
#include <QStringList>

namespace vardelo {

class TSeqMemo;
class TSeqNumbers;

// A sequence text box with a column of position numbers at its left: each number is the position of
// the first base on its displayed line, and the column scrolls with the text.
class TBaseSeqEdit final : public QFrame {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TBaseSeqEdit)

 public:
  explicit TBaseSeqEdit(QWidget* parent = nullptr);

  TSeqMemo* MemoS() const { return m_memoS; }
  QWidget* MemoN() const;

  int WidthNum() const { return m_widthNum; }
  void SetWidthNum(int width);
  bool ExtendedBases() const;
  void SetExtendedBases(bool on);
  bool UpperCaseSeq() const { return m_upperCaseSeq; }
  // Converts the whole text when the value changes.
  void SetUpperCaseSeq(bool on);

  QString Text() const;
  // Replaces the text (not undoable: a loaded or handed-over sequence).
  void SetText(const QString& text);
  // The numbers the column shows now, top to bottom.
  QStringList VisibleNumbers() const;

 signals:
  // After every change of the text.
  void Changed();
  // When the selection or the caret may have moved.
  void SelChanged();

 private:
  void FitNumbers();

  TSeqMemo* m_memoS = nullptr;
  TSeqNumbers* m_memoN = nullptr;
  int m_widthNum = 60;
  bool m_upperCaseSeq = true;
};

}  // namespace vardelo
