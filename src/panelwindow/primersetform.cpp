/*
 * Builds the primer set window: a table view over TPrimerSetModel, a count label, and buttons for
 * removing, renaming, importing, exporting and asking for multiplex pools. Edits go through the
 * model, which stores the set and emits SetChanged. That signal and selection changes both call
 * UpdateState to refresh the count and button states. Import and export ask TPanelServices for a
 * path and pass it to ImportFile or ExportFile, which report failures through the services'
 * prompt. The Multiplex button only re-emits MultiplexRequested.
 */
#include "panelwindow/primersetform.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "fileio/fileerror.h"
#include "fileio/fileio.h"
#include "guikit/latin1.h"
#include "guikit/pathbytes.h"
#include "guikit/prompt.h"
#include "panel/primertable.h"
#include "panelwindow/panelservices.h"
#include "panelwindow/primersetmodel.h"

namespace vardelo {

namespace {

// Creates a named button with a tooltip and adds it to the layout, which reparents it to the
// widget the layout is installed on.
QPushButton* AddButton(QBoxLayout* layout, const QString& text, const QString& name, const QString& hint) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setToolTip(hint);
  layout->addWidget(button);
  return button;
}

// The matrix needs every primer's bases; a 6-column BED names sites only.
QString MissingSequence(const TPrimerSet& set) {
  // Returns an error text for the first primer without bases, or an empty string when every primer
  // has them; ImportFile treats the empty string as no problem.
  for (const TSetPair& pair : set.pairs) {
    for (const TSetPrimer& primer : pair.primers) {
      if (primer.sequence.empty())
        return QStringLiteral("primer %1 has no sequence (a primer BED needs its 7th column)")
            .arg(Latin1(primer.name));
    }
  }
  return {};
}

}  // namespace

TPrimerSetForm::TPrimerSetForm(TPrimerSetModel& model, TPanelServices& services, const QString& documentName,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(model), m_services(services) {
  setObjectName(QStringLiteral("PrimerSetForm"));
  SetDocumentName(documentName);

  m_table = new QTableView;
  m_table->setObjectName(QStringLiteral("PrimerSetTable"));
  // The view keeps a pointer to the model, as this form keeps a reference, so the model must
  // outlive the form.
  m_table->setModel(&m_model);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Editing starts on a double click or the platform's edit key; the model makes only the name
  // column editable.
  m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  m_table->verticalHeader()->setVisible(false);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->setAlternatingRowColors(true);

  auto* buttons = new QHBoxLayout;
  m_remove = AddButton(buttons, QStringLiteral("&Remove"), QStringLiteral("RemovePairButton"),
                       QStringLiteral("Remove the selected pairs from the set"));
  m_rename = AddButton(buttons, QStringLiteral("Re&name"), QStringLiteral("RenamePairButton"),
                       QStringLiteral("Rename the current pair and its primers"));
  buttons->addSpacing(12);
  QPushButton* import = AddButton(buttons, QStringLiteral("&Import..."), QStringLiteral("ImportSetButton"),
                                  QStringLiteral("Read a primer table (TSV or primer BED)"));
  m_export = AddButton(buttons, QStringLiteral("&Export..."), QStringLiteral("ExportSetButton"),
                       QStringLiteral("Write the set as a primer table (TSV or 7-column primer BED)"));
  buttons->addStretch();
  m_multiplex = AddButton(buttons, QStringLiteral("&Multiplex pools..."), QStringLiteral("MultiplexButton"),
                          QStringLiteral("Cross-dimers of the set and pools that can share a tube"));

  m_count = new QLabel;
  m_count->setObjectName(QStringLiteral("PrimerSetCount"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_table);
  layout->addWidget(m_count);
  layout->addLayout(buttons);

  connect(m_remove, &QPushButton::clicked, this, &TPrimerSetForm::RemoveSelected);
  connect(m_rename, &QPushButton::clicked, this, &TPrimerSetForm::RenameCurrent);
  connect(import, &QPushButton::clicked, this, &TPrimerSetForm::Import);
  connect(m_export, &QPushButton::clicked, this, &TPrimerSetForm::Export);
  connect(m_multiplex, &QPushButton::clicked, this, &TPrimerSetForm::MultiplexRequested);
  connect(&m_model, &TPrimerSetModel::SetChanged, this, &TPrimerSetForm::UpdateState);
  // A refused rename is shown as an error; setData has already returned false, so the old name
  // stays in place.
  connect(&m_model, &TPrimerSetModel::RenameRefused, this, [this](const QString& reason) {
    m_services.Prompt().Error(QStringLiteral("Cannot rename: ") + reason);
  });
  // Selection changes call UpdateState so Remove and Rename follow the selection.
  connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TPrimerSetForm::UpdateState);
  // Called once here so the label and buttons match the initial set before any signal arrives.
  UpdateState();
  resize(1100, 440);
  m_table->setColumnWidth(TPrimerSetModel::ColumnName, 130);
  m_table->setColumnWidth(TPrimerSetModel::ColumnUpper, 220);
  m_table->setColumnWidth(TPrimerSetModel::ColumnLower, 220);
  m_table->setColumnWidth(TPrimerSetModel::ColumnPool, 50);
  m_table->horizontalHeader()->setSectionResizeMode(TPrimerSetModel::ColumnAmplicon,
                                                    QHeaderView::ResizeToContents);
}

void TPrimerSetForm::SetDocumentName(const QString& documentName) {
  setWindowTitle(QStringLiteral("Primer set - ") + documentName);
}

void TPrimerSetForm::UpdateState() {
  const TPrimerSet& set = m_model.Set();
  m_count->setText(QStringLiteral("%1 pairs, %2 primers").arg(set.pairs.size()).arg(set.PrimerCount()));
  // Remove needs any selection and Rename a current index; Export and Multiplex need at least one
  // pair.
  const bool selected = m_table->selectionModel()->hasSelection();
  m_remove->setEnabled(selected);
  m_rename->setEnabled(m_table->currentIndex().isValid());
  m_export->setEnabled(!set.pairs.empty());
  m_multiplex->setEnabled(!set.pairs.empty());
}

void TPrimerSetForm::RemoveSelected() {
  std::vector<int> rows;
  // selectedRows lists each fully selected row; the model sorts the rows and drops duplicates
  // itself.
  for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) rows.push_back(index.row());
  if (!rows.empty()) m_model.RemovePairs(rows);
}

void TPrimerSetForm::RenameCurrent() {
  const QModelIndex current = m_table->currentIndex();
  // Opens the editor on the Name cell of the current row, whatever column is current.
  if (current.isValid()) m_table->edit(m_model.index(current.row(), TPrimerSetModel::ColumnName));
}

void TPrimerSetForm::Import() {
  const QString path = m_services.AskImportFile();
  // An empty path means the dialog was cancelled.
  if (!path.isEmpty()) ImportFile(path);
}

bool TPrimerSetForm::ImportFile(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  TPrimerSet set;
  QString problem;
  // File errors and table errors both become the problem text; an empty set, or one with a primer
  // lacking its sequence, is also refused.
  try {
    set = ReadPrimerSet(PathToBytes(path));
    problem = set.pairs.empty() ? QStringLiteral("no primers") : MissingSequence(set);
  } catch (const TFileError& e) {
    problem = Latin1(e.Reason());
  } catch (const TPrimerTableError& e) {
    problem = Latin1(e.what());
  }
  if (!problem.isEmpty()) {
    m_services.Prompt().Error(QStringLiteral("Cannot import %1: %2").arg(name, problem));
    return false;
  }
  // Replacing a non-empty set needs confirmation, while an empty set is replaced without asking;
  // for example, 5 pairs replaced from x.tsv with 12 gives "Replace the 5 pairs of the set with
  // the 12 pairs of x.tsv?".
  const std::size_t count = m_model.Set().pairs.size();
  if (count > 0 &&
      m_services.Prompt().AskOkCancel(QStringLiteral("Replace the %1 pairs of the set with the %2 "
                                                     "pairs of %3?")
                                          .arg(count)
                                          .arg(set.pairs.size())
                                          .arg(name)) != TPromptAnswer::Ok)
    return false;
  // The model stores the new set, resets its views and emits SetChanged.
  m_model.ReplaceSet(std::move(set));
  return true;
}

void TPrimerSetForm::Export() {
  const QString path = m_services.AskExportFile(QStringLiteral("primers.tsv"));
  if (!path.isEmpty()) ExportFile(path);
}

bool TPrimerSetForm::ExportFile(const QString& path) {
  // The suffix alone decides the format, ignoring case: "panel.BED" is written as a primer BED and
  // any other name as TSV.
  const bool bed = path.endsWith(QStringLiteral(".bed"), Qt::CaseInsensitive);
  try {
    // A TFileError from the write becomes an error message and a false result.
    WriteFileAtomically(PathToBytes(path),
                        bed ? FormatPrimerBed(m_model.Set()) : FormatPrimerTsv(m_model.Set()));
  } catch (const TFileError& e) {
    m_services.Prompt().Error(
        QStringLiteral("Cannot write %1: %2").arg(QFileInfo(path).fileName(), Latin1(e.Reason())));
    return false;
  }
  return true;
}

}  // namespace vardelo
