#include "shell/restrieveseqform.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>
#include <limits>

#include "fileio/fileio.h"
#include "guikit/backgroundjob.h"
#include "guikit/fixeddialog.h"
#include "guikit/hint.h"
#include "guikit/latin1.h"
#include "guikit/pathbytes.h"
#include "guikit/prompt.h"
#include "settings/inifile.h"

namespace vardelo {

namespace {

int ProgressValue(std::uint64_t n) {
  return static_cast<int>(std::min<std::uint64_t>(n, std::numeric_limits<int>::max()));
}

}  // namespace

TRestrieveSeqForm::TRestrieveSeqForm(QString applicationDir, QString tempDir, const std::string& configPath,
                                     TPrompt& prompt, TOpenRequest openRequest, QWidget* parent)
    : QDialog(parent),
      m_applicationDir(std::move(applicationDir)),
      m_tempDir(std::move(tempDir)),
      m_prompt(prompt),
      m_openRequest(std::move(openRequest)) {
  const IniFile config(configPath);
  m_profile = retrieve::ReadServiceProfile(config);
  m_limits = retrieve::ReadHttpLimits(config);
  // A slow service is ended by Stop or Cancel, not by a time limit on the whole transfer.
  m_limits.TimeLimitSeconds = 0;
  setWindowTitle(QStringLiteral("Retrieve sequence"));
  BuildLayout();
}

TRestrieveSeqForm::~TRestrieveSeqForm() = default;

void TRestrieveSeqForm::BuildLayout() {
  auto* top = new QToolBar(this);
  m_accept = top->addAction(QStringLiteral("&Accept"), this, &TRestrieveSeqForm::AcceptActionExecute);
  top->addSeparator();
  m_cancel = top->addAction(QStringLiteral("&Cancel"), this, &TRestrieveSeqForm::CancelActionExecute);
  top->addSeparator();
  m_stop = top->addAction(QStringLiteral("&Stop"), this, &TRestrieveSeqForm::StopActionExecute);
  m_accept->setObjectName(QStringLiteral("AcceptAction"));
  m_cancel->setObjectName(QStringLiteral("CancelAction"));
  m_stop->setObjectName(QStringLiteral("StopAction"));

  auto* second = new QToolBar(this);
  m_dataBase = new QComboBox(second);
  m_dataBase->setObjectName(QStringLiteral("CBDataBase"));
  m_dataBase->addItems({QStringLiteral("GenBank"), QStringLiteral("EMBL")});
  m_accession = new QComboBox(second);
  m_accession->setObjectName(QStringLiteral("CBAccessionNum"));
  m_accession->setEditable(true);
  m_accession->setInsertPolicy(QComboBox::NoInsert);
  m_accession->setMinimumWidth(160);
  m_format = new QComboBox(second);
  m_format->setObjectName(QStringLiteral("CBFormat"));
  m_format->addItems({QStringLiteral("FASTA"), QStringLiteral("GenBank")});
  second->addWidget(new QLabel(QStringLiteral(" Database "), second));
  second->addWidget(m_dataBase);
  second->addWidget(new QLabel(QStringLiteral(" Accession "), second));
  second->addWidget(m_accession);
  second->addWidget(new QLabel(QStringLiteral(" Format "), second));
  second->addWidget(m_format);
  m_go = second->addAction(QStringLiteral("&Go"), this, &TRestrieveSeqForm::TBGoClick);
  m_go->setObjectName(QStringLiteral("GoAction"));
  SetHint(m_go, QStringLiteral("Go"));
  m_go->setEnabled(false);

  m_memo = new QPlainTextEdit(this);
  m_memo->setObjectName(QStringLiteral("MemoHTML"));
  QFont font(QStringLiteral("Courier New"), 8);
  font.setStyleHint(QFont::TypeWriter);
  m_memo->setFont(font);
  m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  // Without a size grip the last panel would meet the window's edge and lose its frame.
  status->setContentsMargins(2, 0, 6, 3);
  m_statusPanel = new QLabel(status);
  m_statusPanel->setFixedWidth(509);
  m_progress = new QProgressBar(status);
  m_progress->setRange(0, 100);
  m_progress->setValue(0);
  m_progress->setTextVisible(false);
  status->addWidget(m_statusPanel);
  status->addWidget(m_progress, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top);
  layout->addWidget(second);
  layout->addWidget(m_memo, 1);
  layout->addWidget(status);

  connect(m_dataBase, &QComboBox::currentIndexChanged, this, &TRestrieveSeqForm::CBDataBaseChange);
  connect(m_accession, &QComboBox::editTextChanged, this, &TRestrieveSeqForm::CBAccessionNumChange);
  setFixedSize(700, 450);
  ShowOnlyCloseButton(this);
}

QString TRestrieveSeqForm::StatusText() const { return m_statusPanel->text(); }

std::string TRestrieveSeqForm::HistoryPath() const {
  return PathToBytes(m_applicationDir) + std::string(retrieve::kHistoryFileName);
}

void TRestrieveSeqForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  // Only the first time: activating again must not drop the history added since.
  if (!m_activated) {
    m_activated = true;
    FormActivate();
  }
}

void TRestrieveSeqForm::FormActivate() {
  m_stop->setEnabled(false);
  if (RegularFileExists(HistoryPath())) {
    try {
      m_history = retrieve::TAccessionHistory::Load(HistoryPath());
      ShowHistory();
    } catch (const TFileError& e) {
      m_prompt.Error(PathFromBytes(e.Path()) + QStringLiteral(": ") + QString::fromStdString(e.Reason()));
    }
  }
  m_format->setCurrentIndex(0);
  m_formatKind = retrieve::TFormatKind::Fasta;
}

void TRestrieveSeqForm::ShowHistory() {
  const QString text = m_accession->currentText();
  m_accession->clear();
  for (const std::string& entry : m_history.Entries()) m_accession->addItem(Latin1(entry));
  m_accession->setEditText(text);
}

void TRestrieveSeqForm::CBDataBaseChange() {
  m_format->setItemText(1,
                        m_dataBase->currentIndex() == 0 ? QStringLiteral("GenBank") : QStringLiteral("EMBL"));
  m_format->setCurrentIndex(0);
}

void TRestrieveSeqForm::CBAccessionNumChange() {
  m_go->setEnabled(!m_requesting && !m_accession->currentText().isEmpty());
}

void TRestrieveSeqForm::TBGoClick() {
  if (m_requesting) return;
  const std::string accession = retrieve::TrimAccession(m_accession->currentText().toLatin1().toStdString());
  if (accession.empty()) {
    m_accession->setFocus();
    return;
  }
  // It becomes a file name: refused before anything is sent.
  if (const std::string problem = retrieve::AccessionProblem(accession); !problem.empty()) {
    m_prompt.Error(Latin1(problem));
    m_accession->setFocus();
    return;
  }
  const auto database =
      m_dataBase->currentIndex() == 0 ? retrieve::TDatabase::GenBank : retrieve::TDatabase::EMBL;
  m_currentAccession = Latin1(accession);
  m_formatKind = retrieve::FormatKindOf(database, m_format->currentIndex());

  m_memo->viewport()->setCursor(Qt::BusyCursor);
  m_memo->clear();
  m_found = false;
  m_stop->setEnabled(true);
  m_go->setEnabled(false);
  m_requesting = true;

  m_abort = std::make_shared<std::atomic<bool>>(false);
  m_job = std::make_unique<TBackgroundJob>(this);
  connect(m_job.get(), &TBackgroundJob::Progressed, this, &TRestrieveSeqForm::ShowTransfer);
  connect(m_job.get(), &TBackgroundJob::Finished, this, &TRestrieveSeqForm::RequestEnded);
  m_job->Start(
      [this, request = retrieve::TRetrieveRequest{database, m_formatKind, accession}, profile = m_profile,
       limits = m_limits, abort = m_abort, feedback = Feedback(*m_job)] {
        m_result = retrieve::Retrieve(profile, request, limits, feedback, *abort);
      },
      [abort = m_abort] { *abort = true; });
}

// Runs on the transfer thread: each event updates what the window shows next.
retrieve::THttpObserver TRestrieveSeqForm::Feedback(TBackgroundJob& job) {
  retrieve::THttpObserver observer;
  const auto update = [this, &job](auto change) {
    {
      const std::lock_guard lock(m_transferMutex);
      change(m_transfer);
    }
    job.Changed();
  };
  observer.Status = [update](const std::string& status) {
    update([text = Latin1(status)](TTransferView& view) { view.Status = text; });
  };
  observer.WorkBegin = [update](std::uint64_t expected) {
    update([expected](TTransferView& view) {
      view.Value = 0;
      if (expected != 0) {
        view.Status = QStringLiteral("Transfering: %1").arg(expected);
        view.Maximum = ProgressValue(expected);
      } else {
        view.Maximum = 10000;
      }
    });
  };
  observer.Work = [update](std::uint64_t count) {
    update([count](TTransferView& view) {
      view.Value = ProgressValue(count);
      view.Status = QStringLiteral("%1 bytes.").arg(count);
    });
  };
  observer.WorkEnd = [update] {
    update([](TTransferView& view) {
      view.Status = QStringLiteral("Done");
      view.Value = 0;
    });
  };
  return observer;
}

void TRestrieveSeqForm::ShowTransfer() {
  TTransferView view;
  {
    const std::lock_guard lock(m_transferMutex);
    view = std::exchange(m_transfer, {});
  }
  if (view.Status) m_statusPanel->setText(*view.Status);
  // The maximum first: a value beyond the old one would be ignored.
  if (view.Maximum) m_progress->setMaximum(*view.Maximum);
  if (view.Value) m_progress->setValue(*view.Value);
}

void TRestrieveSeqForm::RequestEnded() {
  using TOutcome = retrieve::TRetrieveResult::TOutcome;
  const retrieve::TRetrieveResult& result = m_result;
  m_requesting = false;
  if (m_closing) return;
  const std::string accession = m_currentAccession.toLatin1().toStdString();
  const bool answered = result.Outcome == TOutcome::Found || result.Outcome == TOutcome::NotFound;
  const bool stopped = result.Outcome == TOutcome::Aborted;
  m_found = result.Outcome == TOutcome::Found;
  // The transport's last word is about its connection ("Disconnected"); the user wants the request's.
  if (answered) m_statusPanel->setText(QStringLiteral("Done"));
  if (stopped) m_statusPanel->setText(QStringLiteral("Stopped"));
  if (answered) {
    if (result.Outcome == TOutcome::Found) {
      m_history.Add(accession);
    } else {
      m_history.Remove(accession);
    }
    ShowHistory();
    m_memo->setPlainText(Latin1(result.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }
  m_memo->viewport()->unsetCursor();
  m_stop->setEnabled(false);
  m_go->setEnabled(!m_accession->currentText().isEmpty());
  m_memo->moveCursor(QTextCursor::Start);
  m_memo->setFocus();
  // The user's own Stop is no error.
  if (!answered && !stopped) m_prompt.Error(Latin1(result.Error));
  emit RequestFinished();
}

void TRestrieveSeqForm::StopActionExecute() {
  if (m_job) m_job->RequestStop();
  m_stop->setEnabled(false);
  m_memo->viewport()->unsetCursor();
}

void TRestrieveSeqForm::CancelActionExecute() {
  if (m_requesting) StopActionExecute();
  reject();
}

void TRestrieveSeqForm::AcceptActionExecute() {
  // Go lets only safe accessions through; before any Go the name is the extension alone.
  const QString path = m_tempDir + m_currentAccession + Latin1(retrieve::StoredExtension(m_formatKind));
  if (m_found) {
    // A final line break ends the last line, it starts none.
    QStringList lines = m_memo->toPlainText().split(QLatin1Char('\n'));
    if (lines.constLast().isEmpty()) lines.removeLast();
    std::string bytes;
    for (const QString& line : lines) bytes += line.toLatin1().toStdString() + "\r\n";
    try {
      WriteFileAtomically(PathToBytes(path), bytes);
    } catch (const TFileError& e) {
      m_prompt.Error(PathFromBytes(e.Path()) + QStringLiteral(": ") + QString::fromStdString(e.Reason()));
      return;
    }
  }
  accept();
  if (m_openRequest) m_openRequest(path);
}

void TRestrieveSeqForm::done(int result) {
  m_closing = true;
  if (m_job) m_job->RequestStop();
  try {
    m_history.Save(HistoryPath());
  } catch (const TFileError&) {
    // Losing the history is not worth a message.
  }
  QDialog::done(result);
}

}  // namespace vardelo
