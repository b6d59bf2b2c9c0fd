#pragma once

#include <QFrame>
#include <QList>
#include <QTabWidget>

class QAction;
class QLabel;
class QColor;

namespace vardelo {

class TPrimerMolInfo;

// A panel with a 20-pixel title bar (white bold text on the active-caption colour) and rows of a
// caption at x = 20 and a value label at x = 97 below it; rows may be split into side-by-side columns
// of equal width, each with the same offsets.
class TPrimerPanel final : public QFrame {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TPrimerPanel)

 public:
  explicit TPrimerPanel(QWidget* parent = nullptr);

  // The title bar's text as shown (with its two leading blanks).
  QString TitleCaption() const;
  // Shows "  " + `value` trimmed.
  void SetTitleCaption(const QString& value);
  // Adds a row below the last one of `column`; the value label gets `valueName` as object name and
  // starts empty.
  QLabel* AddRow(const QString& caption, const QString& valueName, int column = 0);
  // Colour of every caption and value label; the title bar keeps its own.
  void SetLabelColor(const QColor& color);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* m_title = nullptr;
  struct TRow {
    QLabel* caption;
    QLabel* value;
    int column;
  };
  QList<TRow> m_rows;
  QList<int> m_nextRowTop{22};  // per column
};

// The "&Primer information" page: upper and lower panels side by side above the PCR panel, with the
// document's current values.
// Value labels are named as the document window's controls (LabelUpperPos ... LabelPCRGCDif); the
// fixed-primer icons are ImageUpperFixed, ImageUpperCustomFixed, ImageLowerFixed, ImageLowerCustomFixed.
class TFramePrimerInfo final : public QTabWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFramePrimerInfo)

 public:
  explicit TFramePrimerInfo(QWidget* parent = nullptr);

  // Width at which every panel shows in full: two 200-pixel columns plus the page's frame.
  static constexpr int kPreferredWidth = 410;

  // The page's caption ("&Primer information" unless the window names it otherwise).
  void SetPageCaption(const QString& caption);
  void SetColors(const QColor& upper, const QColor& lower, const QColor& pcr);
  // Fills every value from the document; call on each OnChange and OnPrimerChange.
  void ShowPrimers(const TPrimerMolInfo& document);
  // Separator of the numbers shown; the system's by default.
  void SetDecimalSeparator(char separator) { m_decimalSeparator = separator; }

  // The text of the value label `labelName` (e.g. "LabelUpperTm"); empty for an unknown name.
  QString ValueText(const QString& labelName) const;

  // "Export order sheet..." of the context menu, enabled while the document holds a primer; the window
  // carries it out (the current primers).
  QAction* ExportOrderSheetAction() const { return m_exportOrderSheet; }

 private:
  void ShowPrimer(const TPrimerMolInfo& document, bool upper);
  void ShowProduct(const TPrimerMolInfo& document);
  void SetValue(const QString& labelName, const QString& text);

  TPrimerPanel* m_upperPanel = nullptr;
  TPrimerPanel* m_lowerPanel = nullptr;
  TPrimerPanel* m_pcrPanel = nullptr;
  QLabel* m_upperFixed = nullptr;
  QLabel* m_upperCustomFixed = nullptr;
  QLabel* m_lowerFixed = nullptr;
  QLabel* m_lowerCustomFixed = nullptr;
  QAction* m_exportOrderSheet = nullptr;
  char m_decimalSeparator = '.';
};

}  // namespace vardelo
