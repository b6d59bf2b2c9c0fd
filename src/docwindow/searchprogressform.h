#pragma once

#include <string>
#include <vector>

#include <QDialog>
#include <QEvent>
#include <QPointer>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vardelo {

// The cancel request a progress window posts to the document window that owns it.
class TSearchCancelEvent final : public QEvent {
 public:
  // The private window message number of the cancel request.
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(1692);
  explicit TSearchCancelEvent(const void* progressForm) : QEvent(kType), m_progressForm(progressForm) {}
  // Identity of the progress window that sent it; compared, never dereferenced.
  const void* ProgressForm() const { return m_progressForm; }

 private:
  const void* m_progressForm;
};

// "Processing primers...": a fixed-size window without title-bar buttons showing a busy animation,
// the progress bar, the progress lines and "&Cancel". Cancel stops nothing itself: it posts a
// TSearchCancelEvent to the owner. At most one exists in the application: the progress slot.
class TSearchProgressForm final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TSearchProgressForm)

 public:
  // `owner` receives the cancel request and owns the window.
  explicit TSearchProgressForm(QWidget* owner);
  ~TSearchProgressForm() override;

  // The application-wide progress slot: the progress window of the running search, or nullptr.
  static TSearchProgressForm* Current();

  // Centres the window on `window` (the main window) and shows it without waiting.
  void ShowCentred(QWidget* window);

  void AddLines(const std::vector<std::string>& lines);
  // A phase begins: maximum `range`, step 10, position 1; `heading` and an empty line are added.
  void PhaseStarted(int range, const QString& heading);
  // The last line becomes `line`; the bar advances `steps` steps.
  void ProgressStepped(const QString& line, int steps = 1);
  // The last line becomes `line`, then an empty line is added.
  void PhaseEnded(const QString& line);

  QProgressBar* ProgressBar() const { return m_progressBar; }
  QPlainTextEdit* MemoProgress() const { return m_memo; }
  QPushButton* CancelButton() const { return m_cancel; }
  QStringList Lines() const;

  // Escape and the window manager's close do not hide a running search's window.
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ReplaceLastLine(const QString& line);
  void AppendLine(const QString& line);

  QWidget* m_owner;
  QProgressBar* m_animation = nullptr;
  QProgressBar* m_progressBar = nullptr;
  QPlainTextEdit* m_memo = nullptr;
  QPushButton* m_cancel = nullptr;
  QStringList m_lines;
  int m_step = 10;
};

}  // namespace vardelo
