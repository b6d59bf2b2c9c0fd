#pragma once

#include <string>
#include <string_view>

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vardelo {

// The nearest occurrence of `text` (already upper case) at or after base `from` (1-based) on either
// strand; `complement` lies base by base under `sequence`. Returns the 1-based offset of the match
// within the tail that starts at `from`, or 0 when neither strand holds it (or `text` is empty).
int FindInStrands(std::string_view sequence, std::string_view complement, int from, std::string_view text);

// The document window's find dialog: the find text, "Find &Next" and "Close". It searches downwards
// only; each Find Next is handed to the window through FindNextRequested.
class TFindSeqDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFindSeqDialog)

 public:
  explicit TFindSeqDialog(QWidget* parent = nullptr);

  QString FindText() const;
  void SetFindText(const QString& text);
  QLineEdit* TextEdit() const { return m_text; }
  QPushButton* FindNextButton() const { return m_findNext; }

 signals:
  void FindNextRequested(const QString& text);
  // Shown or closed: the window clears its highlighted range.
  void VisibilityChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QLineEdit* m_text = nullptr;
  QPushButton* m_findNext = nullptr;
};

}  // namespace vardelo
