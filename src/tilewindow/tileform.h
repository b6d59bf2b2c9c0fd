#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "tile/tilesettings.h"
#include "tile/tilewalker.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace vardelo {

class TBackgroundJob;
class TTileRun;
class TTileServices;

// The "Tile" dialog of a document: the tiling settings, a walk over the document's sequence in the
// background with progress and Stop, a summary of the scheme and "Export..." of its files. The
// scheme stays with the dialog, which the document window draws under its graph.
class TTileForm final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TTileForm)

 public:
  // What the walk reads from the document: its sequence, search parameters, conditions and the
  // pools' dimer energies; the dialog adds the settings.
  using TInputSource = std::function<TTileInput()>;

  TTileForm(TTileServices& services, TInputSource input, const QString& documentName,
            QWidget* parent = nullptr);
  ~TTileForm() override;

  void SetDocumentName(const QString& documentName);
  // The last complete scheme; null before the first one and after ClearScheme.
  std::shared_ptr<const TTileScheme> Scheme() const { return m_scheme; }
  bool IsRunning() const;
  // Walks with the settings shown; a walk already running is left alone.
  void Run();
  void Stop();
  // The sequence changed: drops the scheme and whatever a running walk would bring.
  void ClearScheme();
  // Writes the scheme's files under `prefix` (a path without extension), asking once before replacing
  // any; false when nothing was written.
  bool ExportTo(const QString& prefix);

 signals:
  void SchemeChanged();
  // A walk ended: finished, stopped or failed.
  void RunEnded();

 private:
  void BuildLayout();
  void ShowChoices(const TTileChoices& choices);
  TTileChoices Choices() const;
  void OnProgress();
  void OnFinished(const QString& failure);
  void Export();
  void SetRunning(bool running);
  void ShowSummary();

  TTileServices& m_services;
  TInputSource m_input;
  TBackgroundJob* m_job = nullptr;
  std::shared_ptr<TTileRun> m_run;
  std::shared_ptr<const TTileScheme> m_scheme;
  double m_seconds = 0;
  std::string m_namePrefix;  // the scheme's primers are named after it
  bool m_discardRun = false;

  QSpinBox* m_ampliconMin = nullptr;
  QSpinBox* m_ampliconMax = nullptr;
  QSpinBox* m_overlap = nullptr;
  QSpinBox* m_pools = nullptr;
  QLineEdit* m_genomes = nullptr;
  QLineEdit* m_background = nullptr;
  QPushButton* m_runButton = nullptr;
  QPushButton* m_stopButton = nullptr;
  QPushButton* m_exportButton = nullptr;
  QProgressBar* m_progress = nullptr;
  QLabel* m_status = nullptr;
};

}  // namespace vardelo
