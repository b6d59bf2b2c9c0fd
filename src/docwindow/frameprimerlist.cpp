/*
 * Shows a TPrimerPairList as a single-selection table through a TPairListModel and turns user
 * actions into changes to the list and the document. Header clicks and the Sort menu sort the list
 * itself through ColumnClick, and RefreshPairs then reloads the model. The context menu copies or
 * deletes the selected pair, or passes its row on by signal. Selecting a row places its pair into
 * m_document, when one is set, through PlacePairInDocument and emits PairSelected. Neither happens
 * while m_ignoreSelection is set around reloads and deletions.
 */
#include "docwindow/frameprimerlist.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QPainter>

#include "document/primermolinfo.h"
#include "search/primerpairlist.h"

namespace vardelo {

namespace {

char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  // A separator longer than one character or outside Latin-1 falls back to '.'.
  return point.size() == 1 && point.at(0).unicode() < 256 ? static_cast<char>(point.at(0).unicode()) : '.';
}

QAction* AddCommand(QMenu* menu, const QString& text, const QString& hint) {
  QAction* action = menu->addAction(text);
  // The hint appears both as a tooltip and in the status bar.
  action->setToolTip(hint);
  action->setStatusTip(hint);
  return action;
}

}  // namespace

TFramePrimerList::TFramePrimerList(TPrimerPairList& pairs, QWidget* parent)
    : QTableView(parent), m_pairs(pairs), m_model(pairs) {
  // The model is set first, because selectionModel(), which is connected below, exists only once a
  // model is set.
  setModel(&m_model);
  m_model.SetDecimalSeparator(SystemDecimalSeparator());
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // View sorting stays off. Header clicks sort the underlying list through ColumnClick instead.
  setSortingEnabled(false);
  setShowGrid(false);
  setWordWrap(false);
  verticalHeader()->hide();
  QFont mono(QStringLiteral("Courier New"), 10);
  mono.setStyleHint(QFont::TypeWriter);
  setFont(mono);
  // Row height follows the monospace font, plus 4 pixels of padding.
  verticalHeader()->setDefaultSectionSize(QFontMetrics(mono).height() + 4);
  QHeaderView* header = horizontalHeader();
  header->setMinimumSectionSize(10);
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  // The header keeps the application font rather than the table's monospace font.
  header->setFont(QGuiApplication::font());
  for (int column = 0; column < TPairListModel::kColumnCount; ++column)
    setColumnWidth(column, TPairListModel::ColumnWidth(column));

  // The selection stays visible while the list has no focus.
  QPalette colors = palette();
  colors.setColor(QPalette::Inactive, QPalette::Highlight,
                  colors.color(QPalette::Active, QPalette::Highlight));
  colors.setColor(QPalette::Inactive, QPalette::HighlightedText,
                  colors.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(colors);

  connect(header, &QHeaderView::sectionClicked, this, &TFramePrimerList::ColumnClick);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TFramePrimerList::OnSelectionChanged);
  BuildMenu();
}

void TFramePrimerList::BuildMenu() {
  m_menu = new QMenu(this);
  QMenu* copy = m_menu->addMenu(QStringLiteral("Copy"));
  connect(
      AddCommand(copy, QStringLiteral("Copy upper primer"), QStringLiteral("Copy upper primer to clipboard")),
      &QAction::triggered, this, &TFramePrimerList::CopyUpperPrimer);
  connect(
      AddCommand(copy, QStringLiteral("Copy lower primer"), QStringLiteral("Copy lower primer to clipboard")),
      &QAction::triggered, this, &TFramePrimerList::CopyLowerPrimer);
  QAction* remove = AddCommand(m_menu, QStringLiteral("Delete selected primer pair"),
                               QStringLiteral("Delete selected primer pair"));
  // The Delete key works while the list has the focus, not in the document's other panes.
  remove->setShortcut(QKeySequence::Delete);
  remove->setShortcutContext(Qt::WidgetShortcut);
  // The action is added to the table so its shortcut works without the menu being open.
  addAction(remove);
  connect(remove, &QAction::triggered, this, &TFramePrimerList::PPDeletePrimerPair);
  m_menu->addSeparator();
  QMenu* sort = m_menu->addMenu(QStringLiteral("Sort"));
  connect(sort->addAction(QStringLiteral("Sort by Upper primer position")), &QAction::triggered, this,
          &TFramePrimerList::SortByUpperPosition);
  connect(sort->addAction(QStringLiteral("Sort by Lower primer position")), &QAction::triggered, this,
          &TFramePrimerList::SortByLowerPosition);
  connect(sort->addAction(QStringLiteral("Sort by PCR product Length")), &QAction::triggered, this,
          &TFramePrimerList::SortByProductLength);
  connect(sort->addAction(QStringLiteral("Sort by Tm difference")), &QAction::triggered, this,
          &TFramePrimerList::SortByTmDifference);
  connect(sort->addAction(QStringLiteral("Sort by GC difference")), &QAction::triggered, this,
          &TFramePrimerList::SortByGCDifference);
  m_menu->addSeparator();
  m_exportOrderSheet = AddCommand(m_menu, QStringLiteral("Export order sheet..."),
                                  QStringLiteral("Export every pair of the list as an order sheet"));
  QAction* addToSet = AddCommand(m_menu, QStringLiteral("Add pair to set"),
                                 QStringLiteral("Add the selected pair to the primer set"));
  addToSet->setObjectName(QStringLiteral("PPAddPairToSet"));
  connect(addToSet, &QAction::triggered, this, [this] {
    // Nothing is emitted when no row is selected.
    if (SelectedRow() >= 0) emit AddPairToSetRequested(SelectedRow());
  });
}

void TFramePrimerList::SetDecimalSeparator(char separator) { m_model.SetDecimalSeparator(separator); }

void TFramePrimerList::RefreshPairs() {
  // Reloading resets the selection, and this flag keeps that reset from placing a pair in the
  // document.
  m_ignoreSelection = true;
  m_model.Reload();
  // The constructor sized the fixed columns. Any columns beyond them get their widths after each
  // reload.
  for (int column = TPairListModel::kColumnCount; column < m_model.columnCount(); ++column)
    setColumnWidth(column, TPairListModel::ColumnWidth(column));
  m_ignoreSelection = false;
  viewport()->update();
}

void TFramePrimerList::SetEmptyText(const QString& text) {
  m_emptyText = text;
  viewport()->update();
}

void TFramePrimerList::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  // The empty text is drawn over the table only when it is set and the model has no rows.
  if (m_emptyText.isEmpty() || m_model.rowCount() > 0) return;
  QPainter painter(viewport());
  painter.drawText(viewport()->rect().adjusted(8, 16, -8, -8),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_emptyText);
}

std::optional<TPairSortKey> TFramePrimerList::ColumnSortKey(int column) {
  // Columns outside the fixed set have no sort key.
  if (column < 0 || column >= TPairListModel::kColumnCount) return std::nullopt;
  return kPairColumns[std::size_t(column)].SortKey;
}

void TFramePrimerList::ColumnClick(int column) {
  const std::optional<TPairSortKey> key = ColumnSortKey(column);
  // A column without a key only repaints, and the list keeps its order.
  if (!key) {
    viewport()->update();
    return;
  }
  m_pairs.SortPairs(*key);
  RefreshPairs();
  // Each sort reverses the last one's direction: the one just used is the opposite of the next.
  horizontalHeader()->setSortIndicatorShown(true);
  // When NextSortAscending is true, the sort just done was descending, so the indicator shows
  // descending.
  horizontalHeader()->setSortIndicator(
      column, m_pairs.NextSortAscending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TFramePrimerList::SortByUpperPosition() {
  // The Sort menu commands do nothing when the list is empty.
  if (m_model.rowCount() > 0) ColumnClick(int(TPairColumn::UpperPosition));
}
void TFramePrimerList::SortByLowerPosition() {
  if (m_model.rowCount() > 0) ColumnClick(int(TPairColumn::LowerPosition));
}
void TFramePrimerList::SortByTmDifference() {
  if (m_model.rowCount() > 0) ColumnClick(int(TPairColumn::TmDifference));
}
void TFramePrimerList::SortByGCDifference() {
  if (m_model.rowCount() > 0) ColumnClick(int(TPairColumn::GCDifference));
}
void TFramePrimerList::SortByProductLength() {
  if (m_model.rowCount() > 0) ColumnClick(int(TPairColumn::ProductLength));
}

void TFramePrimerList::PPDeletePrimerPair() {
  const int row = SelectedRow();
  if (row < 0) return;
  // The rows after it move up: the selection signal of the removal must not place their pair.
  m_ignoreSelection = true;
  m_pairs.DeletePair(row);
  m_model.RemovedRow(row);
  // The view would move the selection to the next pair, which the document does not hold.
  selectionModel()->clearSelection();
  m_ignoreSelection = false;
}

void TFramePrimerList::CopyUpperPrimer() { CopyPrimer(true); }
void TFramePrimerList::CopyLowerPrimer() { CopyPrimer(false); }

void TFramePrimerList::CopyPrimer(bool upper) {
  const int row = SelectedRow();
  // Nothing is copied when no row is selected or when the list has no pair at that row.
  const TPrimerPair* pair = row >= 0 ? m_pairs.Pair(row) : nullptr;
  if (pair == nullptr) return;
  QGuiApplication::clipboard()->setText(
      QString::fromLatin1(upper ? pair->upper.sequence : pair->lower.reversed));
}

void TFramePrimerList::SelectRow(int row) {
  // Rows outside the model are ignored. A valid row is selected, made current and scrolled into
  // view, and the resulting selection signal places its pair.
  if (row < 0 || row >= m_model.rowCount()) return;
  selectionModel()->select(m_model.index(row, 0),
                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  setCurrentIndex(m_model.index(row, 0));
  scrollTo(m_model.index(row, 0));
}

int TFramePrimerList::SelectedRow() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  // Under single selection this is the only selected row; -1 means none is selected.
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TFramePrimerList::contextMenuEvent(QContextMenuEvent* event) {
  // Export is enabled only while the list has rows.
  m_exportOrderSheet->setEnabled(m_model.rowCount() > 0);
  m_menu->exec(event->globalPos());
}

void TFramePrimerList::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  if (m_ignoreSelection) return;
  // A move from one row to another deselects, then selects: the newly selected row wins.
  const QItemSelection& changed = selected.isEmpty() ? deselected : selected;
  if (changed.isEmpty()) return;
  const int row = changed.indexes().isEmpty() ? -1 : changed.indexes().first().row();
  if (row < 0) return;
  // Without a document the pair is not placed, but PairSelected is still emitted.
  if (m_document != nullptr) {
    if (const TPrimerPair* pair = m_pairs.Pair(row)) PlacePairInDocument(*m_document, *pair);
  }
  emit PairSelected(row);
}

void PlacePairInDocument(TPrimerMolInfo& document, const TPrimerPair& pair) {
  // The upper primer is set before the lower, so a throw from the lower leaves the new upper
  // primer in place.
  try {
    // Each primer keeps the document's own fixed flag; only its position, length and sequence come
    // from the pair.
    document.SetUpperPrimer(document.UpperFixed(), pair.upper.position, pair.upper.length,
                            pair.upper.sequence);
    document.SetLowerPrimer(document.LowerFixed(), pair.lower.position, pair.lower.length,
                            pair.lower.sequence);
  } catch (const std::exception&) {
    // A pair the document cannot take leaves what it took; the list stays usable.
  }
}

}  // namespace vardelo
