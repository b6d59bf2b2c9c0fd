#pragma once

#include <memory>

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace vardelo {

class TBackgroundJob;
class TProductModel;
class TSiteModel;
class TSpecificityRun;
class TSpecificityServices;
struct TSpecificityCheck;

// The "Check specificity" window of a document: an in-silico PCR of the document's pair against a
// genome FASTA, run in the background, with the products it makes and the alignment of each site.
class TSpecificityForm final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TSpecificityForm)

 public:
  TSpecificityForm(TSpecificityServices& services, const QString& documentName, QWidget* parent = nullptr);
  ~TSpecificityForm() override;

  void SetDocumentName(const QString& documentName);
  // Checks the document's current pair against the genome of the window's field. A missing pair or
  // a genome that cannot be read gets one message and leaves the results and the setting as they are.
  void Check();
  // Check when the field names a genome; otherwise asks for one in the status line.
  void CheckWhenGenomeKnown();
  // Asks for a genome file and checks against it.
  void Browse();
  void Stop();
  bool IsRunning() const;
  // The check the window shows; null before the first one ends.
  std::shared_ptr<const TSpecificityCheck> Shown() const { return m_shown; }

 signals:
  // A check ended (finished, stopped or failed) and the window shows its outcome.
  void CheckEnded();

 private:
  void BuildLayout();
  void OnProgress();
  void OnFinished();
  void OnFailed(const QString& message);
  void Show(std::shared_ptr<const TSpecificityCheck> check);
  void SelectProductSites();
  void SetRunning(bool running);

  TSpecificityServices& m_services;
  std::shared_ptr<TSpecificityRun> m_run;
  std::shared_ptr<const TSpecificityCheck> m_shown;

  TBackgroundJob* m_job = nullptr;
  TProductModel* m_products = nullptr;
  TSiteModel* m_sites = nullptr;
  QLineEdit* m_genome = nullptr;
  QPushButton* m_browse = nullptr;
  QPushButton* m_check = nullptr;
  QPushButton* m_stop = nullptr;
  QProgressBar* m_progress = nullptr;
  QLabel* m_status = nullptr;
  QLabel* m_pair = nullptr;
  QTableView* m_productView = nullptr;
  QTableView* m_siteView = nullptr;
};

}  // namespace vardelo
