#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace vardelo {

class TBackgroundJob;
class TCrossDimerMap;
class TMultiplexRun;
class TPanelServices;
class TPoolTree;
class TPrimerSetModel;
struct TMultiplexAnalysis;

// The "Multiplex pools" window of a document's primer set: the pools as a tree whose pairs can be
// dragged and pinned, the cross-dimer matrix as a heat map ordered by pool, the duplex of a clicked
// cell, re-running the pool assignment in the background, and one order file per pool.
class TMultiplexForm final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TMultiplexForm)

 public:
  TMultiplexForm(TPrimerSetModel& model, TPanelServices& services, const QString& documentName,
                 QWidget* parent = nullptr);
  ~TMultiplexForm() override;

  void SetDocumentName(const QString& documentName);
  // Assigns pools again (pinned pairs stay in their pools) with the count and size asked for.
  void Rerun();
  void Stop();
  bool IsRunning() const;
  // Puts `pairs` into `pool` (one past the last: a new pool) and pins them there.
  void MovePairs(const std::vector<int>& pairs, int pool);
  void SetPinned(int pair, bool pinned);
  // Per pair of the set, whether it is pinned.
  std::vector<bool> Pins() const;
  // Shows the duplexes of the cell of primers a and b (matrix indices).
  void ShowDuplex(int primerA, int primerB);
  // Asks for a folder and writes one order sheet per pool there.
  void ExportOrderFiles();
  // The same into `folder`; false after an error was shown or when cancelled.
  bool WriteOrderFiles(const QString& folder);

  std::shared_ptr<const TMultiplexAnalysis> Analysis() const;
  TPoolTree* Tree() const { return m_tree; }
  TCrossDimerMap* Map() const { return m_map; }
  QPlainTextEdit* DuplexView() const { return m_duplex; }

 signals:
  // A run ended (finished, stopped or failed) and the window shows its outcome.
  void RunEnded();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  // The set changed: a new matrix is needed when its primers did; pools are assigned when some pair
  // has none.
  void OnSetChanged();
  void Start(bool assignPools);
  void OnProgress();
  void OnFinished();
  void Show(std::shared_ptr<TMultiplexAnalysis> analysis);
  void UpdateSummary();
  void SetRunning(bool running);

  TPrimerSetModel& m_model;
  TPanelServices& m_services;
  std::shared_ptr<TMultiplexAnalysis> m_analysis;
  std::shared_ptr<TMultiplexRun> m_run;
  bool m_runAssigns = false;
  bool m_pending = false;  // the set changed while a run was going
  bool m_writing = false;  // the window itself is writing pools into the set
  bool m_stale = true;     // the set changed while the window was hidden
  // Pinned pairs by name, so that removing or adding pairs keeps the others' pins.
  std::set<std::string> m_pinned;

  TBackgroundJob* m_job = nullptr;
  QSpinBox* m_poolCount = nullptr;
  QSpinBox* m_maxPoolSize = nullptr;
  QPushButton* m_rerun = nullptr;
  QPushButton* m_stop = nullptr;
  QPushButton* m_exportOrders = nullptr;
  QProgressBar* m_progress = nullptr;
  QLabel* m_status = nullptr;
  QLabel* m_summary = nullptr;
  TPoolTree* m_tree = nullptr;
  TCrossDimerMap* m_map = nullptr;
  QPlainTextEdit* m_duplex = nullptr;
};

}  // namespace vardelo
