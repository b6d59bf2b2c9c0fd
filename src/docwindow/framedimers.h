#pragma once

#include <QTabWidget>

class QGroupBox;
class QPlainTextEdit;

namespace vardelo {

class TPrimerMolInfo;

// The six read-only panes of the dimer frame.
enum class TDimerPane {
  UpperSelfAnnealing,
  UpperLoops,
  UpperPairAnnealing,
  LowerSelfAnnealing,
  LowerLoops,
  LowerPairAnnealing,
};

// Two pages, "&Upper primer" and "&Lower primer", each with a self-annealing, a loops and a
// primer-primer annealing box showing the document's reports in a monospace font.
class TFrameDimers final : public QTabWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TFrameDimers)

 public:
  explicit TFrameDimers(QWidget* parent = nullptr);

  // Sets the six pane texts from the document's five reports; call on each OnPrimerChange.
  void ShowDimers(const TPrimerMolInfo& document);
  // Lays the three boxes of each page out from the page's size (runs on every resize).
  void ArrangeBoxes();

  QPlainTextEdit* Pane(TDimerPane pane) const;
  QGroupBox* Box(TDimerPane pane) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* AddPage(const QString& caption, const QString& selfCaption, const QString& loopsCaption);

  QGroupBox* m_boxes[6] = {};
  QPlainTextEdit* m_panes[6] = {};
};

}  // namespace vardelo
