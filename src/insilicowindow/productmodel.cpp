#include "insilicowindow/productmodel.h"

#include <array>

#include "guikit/latin1.h"
#include "insilicowindow/specificitytexts.h"

namespace vardelo {

namespace {

struct TProductColumn {
  const char* Header;
  QString (*Text)(const TSpecificityCheck& check, const TProduct& product);
  bool Numeric = false;
};

const std::array<TProductColumn, 10> kColumns{{
    {"Record",
     [](const TSpecificityCheck& c, const TProduct& p) { return Latin1(c.Result.RecordNames[p.Record]); }},
    {"Start-End",
     [](const TSpecificityCheck&, const TProduct& p) { return SpanText(p.Start() + 1, p.End()); }, true},
    {"Length", [](const TSpecificityCheck&, const TProduct& p) { return QString::number(p.Length()); }, true},
    {"Forward primer",
     [](const TSpecificityCheck& c, const TProduct& p) { return SitePrimerText(c, p.Forward); }},
    {"Mismatches",
     [](const TSpecificityCheck& c, const TProduct& p) { return SiteMismatchText(c, p.Forward); }},
    {"Tm", [](const TSpecificityCheck&, const TProduct& p) { return SiteTmText(p.Forward); }, true},
    {"Reverse primer",
     [](const TSpecificityCheck& c, const TProduct& p) { return SitePrimerText(c, p.Reverse); }},
    {"Mismatches",
     [](const TSpecificityCheck& c, const TProduct& p) { return SiteMismatchText(c, p.Reverse); }},
    {"Tm", [](const TSpecificityCheck&, const TProduct& p) { return SiteTmText(p.Reverse); }, true},
    {"Class", [](const TSpecificityCheck&,
                 const TProduct& p) { return QString::fromLatin1(ProductClassName(p.Class)); }},
}};

}  // namespace

TProductModel::~TProductModel() = default;

void TProductModel::SetCheck(std::shared_ptr<const TSpecificityCheck> check) {
  beginResetModel();
  m_check = std::move(check);
  endResetModel();
}

int TProductModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !m_check ? 0 : int(m_check->Result.Products.size());
}

int TProductModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(kColumns.size());
}

QVariant TProductModel::data(const QModelIndex& index, int role) const {
  if (!m_check || !index.isValid() || index.row() >= rowCount()) return {};
  const TProductColumn& column = kColumns[std::size_t(index.column())];
  if (role == Qt::DisplayRole)
    return column.Text(*m_check, m_check->Result.Products[std::size_t(index.row())]);
  if (role == Qt::TextAlignmentRole && column.Numeric) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant TProductModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  return QString::fromLatin1(kColumns[std::size_t(section)].Header);
}

}  // namespace vardelo
