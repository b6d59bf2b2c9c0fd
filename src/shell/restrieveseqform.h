#pragma once

#include <QDialog>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "retrieve/accessionhistory.h"
#include "retrieve/retriever.h"

class QAction;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace vardelo {

class TBackgroundJob;
class TPrompt;

// The retrieval window: fetches one record by accession number, shows it as editable text, and on
// Accept stores it in the temporary folder and hands its path to `openRequest`. The transfer is a
// background job, so the window stays responsive and Stop and Cancel end it at once.
class TRestrieveSeqForm final : public QDialog {
  Q_OBJECT

 public:
  using TOpenRequest = std::function<void(const QString& path)>;

  // `applicationDir` (history.dat) and `tempDir` (the stored record) with a trailing separator; the
  // services and limits come from `configPath`.
  TRestrieveSeqForm(QString applicationDir, QString tempDir, const std::string& configPath, TPrompt& prompt,
                    TOpenRequest openRequest, QWidget* parent = nullptr);
  ~TRestrieveSeqForm() override;
  Q_DISABLE_COPY_MOVE(TRestrieveSeqForm)

  QAction* AcceptAction() const { return m_accept; }
  QAction* CancelAction() const { return m_cancel; }
  QAction* StopAction() const { return m_stop; }
  QAction* GoAction() const { return m_go; }
  QComboBox* DataBaseBox() const { return m_dataBase; }
  QComboBox* AccessionBox() const { return m_accession; }
  QComboBox* FormatBox() const { return m_format; }
  QPlainTextEdit* MemoHTML() const { return m_memo; }
  QString StatusText() const;
  QProgressBar* ProgressBar() const { return m_progress; }
  QString CurrentAccession() const { return m_currentAccession; }
  bool IsRequesting() const { return m_requesting; }

  void done(int result) override;

 signals:
  // After a request ended, its result shown.
  void RequestFinished();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  void FormActivate();
  void CBDataBaseChange();
  void CBAccessionNumChange();
  void TBGoClick();
  void AcceptActionExecute();
  void StopActionExecute();
  void CancelActionExecute();
  void RequestEnded();
  void ShowHistory();
  void ShowTransfer();
  retrieve::THttpObserver Feedback(TBackgroundJob& job);
  std::string HistoryPath() const;

  QString m_applicationDir;
  QString m_tempDir;
  TPrompt& m_prompt;
  TOpenRequest m_openRequest;
  retrieve::TServiceProfile m_profile;
  retrieve::THttpLimits m_limits;
  retrieve::TAccessionHistory m_history;
  QString m_currentAccession;
  retrieve::TFormatKind m_formatKind = retrieve::TFormatKind::Fasta;
  // The last Go found a record: Accept stores the text area then, however short the record.
  bool m_found = false;
  bool m_activated = false;
  bool m_requesting = false;
  bool m_closing = false;
  std::shared_ptr<std::atomic<bool>> m_abort;
  // What the transfer thread last reported, not shown yet; each part only once it was set.
  struct TTransferView {
    std::optional<QString> Status;
    std::optional<int> Maximum;
    std::optional<int> Value;
  };
  std::mutex m_transferMutex;
  TTransferView m_transfer;
  retrieve::TRetrieveResult m_result;  // written by the transfer, read once it has ended

  QAction* m_accept = nullptr;
  QAction* m_cancel = nullptr;
  QAction* m_stop = nullptr;
  QAction* m_go = nullptr;
  QComboBox* m_dataBase = nullptr;
  QComboBox* m_accession = nullptr;
  QComboBox* m_format = nullptr;
  QPlainTextEdit* m_memo = nullptr;
  QLabel* m_statusPanel = nullptr;
  QProgressBar* m_progress = nullptr;
  // Last: stopped and joined before what the transfer reads and writes goes.
  std::unique_ptr<TBackgroundJob> m_job;
};

}  // namespace vardelo
