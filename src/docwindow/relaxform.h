#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <QDialog>

#include "guikit/backgroundjob.h"
#include "search/searchadvisor.h"
#include "search/searchinput.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace vardelo {

// "What to relax...": runs the advice for a finished search in the background, with its progress and
// a Stop button, then lists the advice ranked by pairs gained, each line with an "Apply" that sets
// that one field. Lives on the user-interface thread; closing it stops the advice.
class TRelaxForm final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TRelaxForm)

 public:
  // Called by "Apply" with the settings key and its new value (an option: 1 or 0).
  using TApply = std::function<void(std::string_view key, double value)>;
  // The value a settings key holds now.
  using TCurrent = std::function<double(std::string_view key)>;

  // Starts the advice for the search that read `input`: from `search` when given (see
  // TSearchAdvisor::Follow), else by searching again.
  TRelaxForm(TSearchInput input, std::shared_ptr<const TPrimerWizard> search, TApply apply, TCurrent current,
             QWidget* parent = nullptr);

  bool Running() const { return m_job.Running(); }
  // Stops the advice; the window says so and keeps nothing of it.
  void Stop();

  // A change whose field already holds its value is shown "Applied" and offered no more; call when the
  // parameters changed.
  void ShowApplied();

  // The advice as listed, row by row; empty until it has finished.
  const std::vector<TRelaxAdvice>& Advice() const;
  const TSearchAdvisor& Advisor() const { return *m_advisor; }
  QTableWidget* Table() const { return m_table; }
  QPushButton* StopButton() const { return m_stop; }
  QLabel* Status() const { return m_status; }

 signals:
  // The advice has ended, finished or stopped.
  void Ended();

 private:
  void ShowProgress();
  void JobEnded(const QString& failure);
  void ShowAdvice();

  std::unique_ptr<TSearchAdvisor> m_advisor;
  TApply m_apply;
  TCurrent m_current;
  std::int64_t m_sequenceLength = 0;
  bool m_completed = false;  // written by the advice thread, read once it has ended
  QLabel* m_status = nullptr;
  QProgressBar* m_progress = nullptr;
  QPushButton* m_stop = nullptr;
  QTableWidget* m_table = nullptr;
  QLabel* m_hint = nullptr;
  // Last: stopped and joined before the advisor goes.
  TBackgroundJob m_job{this};
};

}  // namespace vardelo
