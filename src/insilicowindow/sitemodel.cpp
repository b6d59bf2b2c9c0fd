#include "insilicowindow/sitemodel.h"

#include <array>

#include <QFontDatabase>

#include "guikit/latin1.h"
#include "insilicowindow/specificitytexts.h"

namespace vardelo {

namespace {

struct TSiteRow {
  const TSpecificityCheck& Check;
  const TProduct& Product;
  const TBindingSite& Site;
  int ProductNumber;  // 1-based
};

struct TSiteColumn {
  const char* Header;  // UTF-8
  QString (*Text)(const TSiteRow& row);
  bool Numeric = false;
};

const std::array<TSiteColumn, 8> kColumns{{
    {"Product", [](const TSiteRow& r) { return QString::number(r.ProductNumber); }, true},
    {"Primer", [](const TSiteRow& r) { return SitePrimerText(r.Check, r.Site); }},
    {"Record", [](const TSiteRow& r) { return Latin1(r.Check.Result.RecordNames[r.Product.Record]); }},
    {"Start-End", [](const TSiteRow& r) { return SpanText(r.Site.Start + 1, r.Site.Start + r.Site.Length); },
     true},
    {"Mismatches", [](const TSiteRow& r) { return SiteMismatchText(r.Check, r.Site); }},
    {"Tm", [](const TSiteRow& r) { return SiteTmText(r.Site); }, true},
    {"\xCE\x94G", [](const TSiteRow& r) { return QString::number(double(r.Site.DeltaG), 'f', 2); }, true},
    {"Alignment", [](const TSiteRow& r) { return SiteAlignmentText(r.Check, r.Site); }},
}};

constexpr int kAlignmentColumn = int(kColumns.size()) - 1;

}  // namespace

TSiteModel::~TSiteModel() = default;

int TSiteModel::AlignmentColumn() { return kAlignmentColumn; }

void TSiteModel::SetCheck(std::shared_ptr<const TSpecificityCheck> check) {
  beginResetModel();
  m_check = std::move(check);
  endResetModel();
}

int TSiteModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !m_check ? 0 : 2 * int(m_check->Result.Products.size());
}

int TSiteModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(kColumns.size());
}

QVariant TSiteModel::data(const QModelIndex& index, int role) const {
  if (!m_check || !index.isValid() || index.row() >= rowCount()) return {};
  const TSiteColumn& column = kColumns[std::size_t(index.column())];
  const int product = index.row() / 2;
  const TProduct& p = m_check->Result.Products[std::size_t(product)];
  const TSiteRow row{*m_check, p, index.row() % 2 == 0 ? p.Forward : p.Reverse, product + 1};
  switch (role) {
    case Qt::DisplayRole:
      return column.Text(row);
    case Qt::TextAlignmentRole:
      if (column.Numeric) return int(Qt::AlignRight | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
      if (index.column() == kAlignmentColumn) return QFontDatabase::systemFont(QFontDatabase::FixedFont);
      return {};
    default:
      return {};
  }
}

QVariant TSiteModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return QString::fromUtf8(kColumns[std::size_t(section)].Header);
}

}  // namespace vardelo
