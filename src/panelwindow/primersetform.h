#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace vardelo {

class TPanelServices;
class TPrimerSetModel;

// The "Primer set" window of a document: its pairs, and remove, rename, import and export.
class TPrimerSetForm final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TPrimerSetForm)

 public:
  TPrimerSetForm(TPrimerSetModel& model, TPanelServices& services, const QString& documentName,
                 QWidget* parent = nullptr);

  void SetDocumentName(const QString& documentName);
  // Removes the selected pairs.
  void RemoveSelected();
  // Starts editing the name of the current pair.
  void RenameCurrent();
  // Asks for a table and puts its pairs in place of the set's (asking first when the set has pairs).
  void Import();
  // Asks for a file name and writes the set there: a 7-column primer BED for ".bed", a TSV otherwise.
  void Export();
  // The same without the dialogs; false after the error was shown.
  bool ImportFile(const QString& path);
  bool ExportFile(const QString& path);
  QTableView* Table() const { return m_table; }

 signals:
  void MultiplexRequested();

 private:
  void UpdateState();

  TPrimerSetModel& m_model;
  TPanelServices& m_services;
  QTableView* m_table = nullptr;
  QLabel* m_count = nullptr;
  QPushButton* m_remove = nullptr;
  QPushButton* m_rename = nullptr;
  QPushButton* m_export = nullptr;
  QPushButton* m_multiplex = nullptr;
};

}  // namespace vardelo
