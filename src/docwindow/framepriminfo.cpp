/*
 * Builds the primer information page and fills it from a document. TPrimerPanel is a framed panel
 * that places caption and value label pairs at fixed pixel offsets in one or more columns, and
 * spreads them across its width again on every resize. TFramePrimerInfo stacks three such panels
 * in a scrolled grid and reaches every value label by its object name through findChild.
 * ShowPrimers is the one refresh path: it fills both primer panels, then the product panel, then
 * enables or disables the export action. Numbers go through FormatFixed with one decimal, using
 * the separator taken from the system locale at construction or set later.
 */
#include "docwindow/framepriminfo.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QScrollArea>

#include "core/nucleotides.h"
#include "core/thermodynamics.h"
#include "document/primermolinfo.h"
#include "settings/profilevalues.h"

namespace vardelo {

namespace {

// Pixel offsets inside a panel: rows start just below the 20-pixel title bar, captions at x = 20,
// values at x = 97, each row 16 pixels high.
constexpr int kTitleHeight = 20;
constexpr int kCaptionLeft = 20;
constexpr int kValueLeft = 97;
constexpr int kRowHeight = 16;
// Every value text starts with kEmpty, so a cleared value still shows its colon; kNotAvailable is
// used where a position cannot be known.
const QString kEmpty = QStringLiteral(":  ");
const QString kNotAvailable = QStringLiteral(":  N/A");

// FormatFixed takes one char, so a locale decimal point that is longer than one character, or
// beyond code 255, falls back to '.'.
char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return point.size() == 1 && point.at(0).unicode() < 256 ? static_cast<char>(point.at(0).unicode()) : '.';
}

// A padlock; the custom kind carries a small star on its body.
QPixmap LockIcon(bool custom) {
  // Drawn on a transparent 16x16 pixmap: a shackle arc with two short legs, then a filled rounded
  // body (orange for the custom kind, grey otherwise), then a white star or keyhole on top.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(90, 90, 90), 1.6));
  painter.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
  painter.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
  painter.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
  painter.setPen(Qt::NoPen);
  painter.setBrush(custom ? QColor(230, 140, 20) : QColor(110, 110, 110));
  painter.drawRoundedRect(QRectF(2.5, 7, 11, 8), 1.5, 1.5);
  painter.setBrush(Qt::white);
  if (custom) {
    QPainterPath star;
    star.moveTo(8, 8.5);
    star.lineTo(9, 10.5);
    star.lineTo(11, 10.8);
    star.lineTo(9.5, 12.2);
    star.lineTo(10, 14.2);
    star.lineTo(8, 13.2);
    star.lineTo(6, 14.2);
    star.lineTo(6.5, 12.2);
    star.lineTo(5, 10.8);
    star.lineTo(7, 10.5);
    star.closeSubpath();
    painter.drawPath(star);
  } else {
    painter.drawEllipse(QPointF(8, 10.5), 1.3, 1.3);
    painter.drawRect(QRectF(7.5, 11, 1, 2.5));
  }
  return pixmap;
}

// Both icons of a panel share the spot (152, 22) and start hidden; ShowPrimer shows at most one of
// them, since its two conditions (position above 0, position -1) exclude each other.
QLabel* MakeIcon(QWidget* parent, const QString& name, bool custom, const QString& hint) {
  auto* icon = new QLabel(parent);
  icon->setObjectName(name);
  icon->setPixmap(LockIcon(custom));
  icon->setToolTip(hint);
  icon->setGeometry(152, 22, 16, 16);
  icon->hide();
  return icon;
}

}  // namespace

// Only the title label is created here; its geometry is set in resizeEvent, so it always spans the
// panel's current width. Its fill comes from the palette's active Highlight colour.
TPrimerPanel::TPrimerPanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  m_title = new QLabel(this);
  m_title->setAutoFillBackground(true);
  QPalette palette = m_title->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::WindowText, Qt::white);
  m_title->setPalette(palette);
  QFont font(QStringLiteral("Arial"), 8);
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  m_title->setFont(font);
  m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_title->setFrameStyle(QFrame::Panel | QFrame::Raised);
}

QString TPrimerPanel::TitleCaption() const { return m_title->text(); }

void TPrimerPanel::SetTitleCaption(const QString& value) {
  // The two leading blanks pad the text from the bar's edge; TitleCaption returns them too, while
  // the tooltip gets the trimmed text alone.
  m_title->setText(QStringLiteral("  ") + value.trimmed());
  m_title->setToolTip(value.trimmed());
}

QLabel* TPrimerPanel::AddRow(const QString& caption, const QString& valueName, int column) {
  // Negative columns count as 0. A new column gets a first row top of 22, so adding to column 1
  // first also creates its entry. Example: the PCR panel's two column-0 rows sit at y = 22 and 38,
  // and its two column-1 rows also at 22 and 38. The x positions set here are provisional;
  // resizeEvent moves each row into its column and keeps only its y.
  column = std::max(column, 0);
  while (m_nextRowTop.size() <= column) m_nextRowTop << kTitleHeight + 2;
  auto* captionLabel = new QLabel(caption, this);
  captionLabel->setObjectName(valueName + QStringLiteral("Caption"));
  auto* value = new QLabel(this);
  value->setObjectName(valueName);
  // Kept so that SetLabelColor and resizeEvent can reach every caption and value.
  m_rows.append({captionLabel, value, column});
  captionLabel->setGeometry(kCaptionLeft, m_nextRowTop[column], kValueLeft - 2 - kCaptionLeft, kRowHeight);
  value->setGeometry(kValueLeft, m_nextRowTop[column], 10, kRowHeight);
  m_nextRowTop[column] += kRowHeight;
  return value;
}

void TPrimerPanel::SetLabelColor(const QColor& color) {
  // The title label is not in m_rows, so it keeps its white text.
  for (const TRow& row : m_rows) {
    for (QLabel* label : {row.caption, row.value}) {
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText, color);
      label->setPalette(palette);
    }
  }
}

// Splits the width evenly between the columns AddRow created; m_nextRowTop starts with one entry,
// so columns is never 0. The last column's value reaches 4 pixels short of the right edge, which
// absorbs the remainder of the integer division. Example: a 410-pixel PCR panel gives 205-pixel
// columns; with the default offsets a column-1 caption starts at 225 and its value runs from 302
// to 406.
void TPrimerPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  m_title->setGeometry(1, 1, width() - 2, kTitleHeight);
  const int columns = static_cast<int>(m_nextRowTop.size());
  const int columnWidth = width() / columns;
  // Where the font is wider than the one the offsets were made for, the values move right rather
  // than clip the longest caption.
  int valueLeft = kValueLeft;
  // One common value offset, set by the widest caption in any column, keeps all values aligned.
  for (const TRow& row : m_rows)
    valueLeft = std::max(valueLeft, kCaptionLeft + row.caption->sizeHint().width() + 2);
  for (const TRow& row : m_rows) {
    const int offset = row.column * columnWidth;
    const int right = row.column == columns - 1 ? width() - 4 : offset + columnWidth - 4;
    row.caption->setGeometry(offset + kCaptionLeft, row.caption->y(), valueLeft - 2 - kCaptionLeft,
                             kRowHeight);
    // A value label never gets narrower than 10 pixels, even in a panel too small for its offsets.
    row.value->setGeometry(offset + valueLeft, row.value->y(), std::max(10, right - offset - valueLeft),
                           kRowHeight);
  }
}

// The grid holds the two primer panels in row 0 and the PCR panel across both columns in row 1.
// Every value starts as kEmpty and the export action starts disabled until ShowPrimers sees a
// primer.
TFramePrimerInfo::TFramePrimerInfo(QWidget* parent)
    : QTabWidget(parent), m_decimalSeparator(SystemDecimalSeparator()) {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  // The rows fit between x = 97 and a 200-pixel column only in a compact font.
  QFont rowFont(QStringLiteral("Arial"), 8);
  rowFont.setStyleHint(QFont::SansSerif);
  content->setFont(rowFont);
  // Side by side the primers leave the PCR panel room below them in a short bottom pane.
  auto* layout = new QGridLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  // Panels get a fixed height and a minimum width of 200 pixels per spanned grid column, which
  // kPreferredWidth in the header allows for.
  const auto addPanel = [&](const QString& title, int height, int row, int column, int columnSpan) {
    auto* panel = new TPrimerPanel(content);
    panel->SetTitleCaption(title);
    panel->setFixedHeight(height);
    panel->setMinimumWidth(200 * columnSpan);
    layout->addWidget(panel, row, column, 1, columnSpan);
    return panel;
  };
  m_upperPanel = addPanel(QStringLiteral("Upper primer"), 122, 0, 0, 1);
  m_lowerPanel = addPanel(QStringLiteral("Lower primer"), 122, 0, 1, 1);
  m_pcrPanel = addPanel(QStringLiteral("PCR product"), 60, 1, 0, 2);
  // Row 2 stays empty; giving it the stretch keeps the panels packed at the top of a taller page.
  layout->setRowStretch(2, 1);

  // Names are built as Label<Side><Row>; ShowPrimer builds the same names to find the labels, so
  // both lists must match.
  for (const auto& [panel, side] :
       {std::pair{m_upperPanel, QStringLiteral("Upper")}, std::pair{m_lowerPanel, QStringLiteral("Lower")}}) {
    panel->AddRow(QStringLiteral("5' - position"), QStringLiteral("Label%1Pos").arg(side));
    panel->AddRow(QStringLiteral("Length"), QStringLiteral("Label%1Length").arg(side));
    panel->AddRow(QStringLiteral("Tm"), QStringLiteral("Label%1Tm").arg(side));
    panel->AddRow(QStringLiteral("dG"), QStringLiteral("Label%1dG").arg(side));
    panel->AddRow(QStringLiteral("GC%"), QStringLiteral("Label%1GC").arg(side));
    panel->AddRow(QStringLiteral("3' -tail GC%"), QStringLiteral("Label%1TailGC").arg(side));
  }
  m_pcrPanel->AddRow(QStringLiteral("Position"), QStringLiteral("LabelPCRPos"));
  m_pcrPanel->AddRow(QStringLiteral("Length"), QStringLiteral("LabelPCRLength"));
  // The two differences form a second column beside position and length.
  m_pcrPanel->AddRow(QStringLiteral("Tm difference"), QStringLiteral("LabelPCRTmDif"), 1);
  m_pcrPanel->AddRow(QStringLiteral("GC% difference"), QStringLiteral("LabelPCRGCDif"), 1);

  const QString fixedHint = QStringLiteral("Primer fixed at its place");
  const QString customHint = QStringLiteral("Custom fixed primer");
  // Parented to their panels, so the icon geometry is relative to each panel.
  m_upperFixed = MakeIcon(m_upperPanel, QStringLiteral("ImageUpperFixed"), false, fixedHint);
  m_upperCustomFixed = MakeIcon(m_upperPanel, QStringLiteral("ImageUpperCustomFixed"), true, customHint);
  m_lowerFixed = MakeIcon(m_lowerPanel, QStringLiteral("ImageLowerFixed"), false, fixedHint);
  m_lowerCustomFixed = MakeIcon(m_lowerPanel, QStringLiteral("ImageLowerCustomFixed"), true, customHint);

  scroll->setWidget(content);
  addTab(scroll, QStringLiteral("&Primer information"));
  setTabToolTip(0, QStringLiteral("Primer information"));
  SetColors(Qt::red, Qt::blue, QColor(128, 0, 128));
  // Seeds every value with kEmpty by name; a name that AddRow never created is skipped silently by
  // SetValue.
  for (const char* name : {"LabelUpperPos", "LabelUpperLength", "LabelUpperTm", "LabelUpperdG",
                           "LabelUpperGC", "LabelUpperTailGC", "LabelLowerPos", "LabelLowerLength",
                           "LabelLowerTm", "LabelLowerdG", "LabelLowerGC", "LabelLowerTailGC", "LabelPCRPos",
                           "LabelPCRLength", "LabelPCRTmDif", "LabelPCRGCDif"})
    SetValue(QLatin1String(name), kEmpty);

  // With ActionsContextMenu, the widget's own actions form its right-click menu; ShowPrimers keeps
  // the enabled state current.
  m_exportOrderSheet = new QAction(QStringLiteral("Export order sheet..."), this);
  m_exportOrderSheet->setStatusTip(QStringLiteral("Export the current primers as an order sheet"));
  m_exportOrderSheet->setEnabled(false);
  addAction(m_exportOrderSheet);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

// The page is the only tab, so it is always index 0.
void TFramePrimerInfo::SetPageCaption(const QString& caption) { setTabText(0, caption); }

void TFramePrimerInfo::SetColors(const QColor& upper, const QColor& lower, const QColor& pcr) {
  m_upperPanel->SetLabelColor(upper);
  m_lowerPanel->SetLabelColor(lower);
  m_pcrPanel->SetLabelColor(pcr);
}

void TFramePrimerInfo::ShowPrimers(const TPrimerMolInfo& document) {
  ShowPrimer(document, true);
  ShowPrimer(document, false);
  ShowProduct(document);
  // Enabled when either primer string is non-empty, whatever the product.
  m_exportOrderSheet->setEnabled(!document.UpperPrimer().empty() || !document.LowerPrimer53().empty());
}

QString TFramePrimerInfo::ValueText(const QString& labelName) const {
  // Searches all descendants by object name, so value names must be unique across the three
  // panels.
  const auto* label = findChild<QLabel*>(labelName);
  return label != nullptr ? label->text() : QString();
}

// A primer without a position in the sequence has pos -1; with its fixed flag it shows the custom
// padlock. The lower primer's position shown is its last base, pos + length - 1: pos 200 and
// length 20 give 219. GC% is the document's GC count over the length: 11 of 20 gives 55.0.
void TFramePrimerInfo::ShowPrimer(const TPrimerMolInfo& document, bool upper) {
  const QString side = upper ? QStringLiteral("Upper") : QStringLiteral("Lower");
  const bool fixed = upper ? document.UpperFixed() : document.LowerFixed();
  const std::int32_t pos = upper ? document.UpperPos() : document.LowerPos();
  const std::int32_t length = upper ? document.UpperLength() : document.LowerLength();
  const std::string& primer = upper ? document.UpperPrimer() : document.LowerPrimer53();
  (upper ? m_upperFixed : m_lowerFixed)->setVisible(pos > 0 && fixed);
  (upper ? m_upperCustomFixed : m_lowerCustomFixed)->setVisible(pos == -1 && fixed);

  const auto set = [&](const char* row, const QString& text) {
    SetValue(QStringLiteral("Label%1%2").arg(side, QLatin1String(row)), text);
  };
  // An empty primer clears all six values and leaves the icons as just set.
  if (primer.empty()) {
    for (const char* row : {"Pos", "Length", "Tm", "dG", "GC", "TailGC"}) set(row, kEmpty);
    return;
  }
  const auto number = [&](double value) {
    return QString::fromLatin1(FormatFixed(value, 1, m_decimalSeparator));
  };
  // The tail is the last BasesFromEnd bases, capped at the primer's length, with negative counts
  // taken as 0; its GC count is divided by BasesFromEnd. Example: b = 5 and a tail of "GCATG"
  // holding 3 G or C give 60.0.
  const int b = document.BasesFromEnd();
  const std::size_t tail = std::min(primer.size(), static_cast<std::size_t>(std::max(b, 0)));
  const double gc =
      length > 0 ? static_cast<double>(upper ? document.UpperGC() : document.LowerGC()) / length * 100 : 0.0;
  const double tailGC =
      b > 0 ? static_cast<double>(CountGC(std::string_view(primer).substr(primer.size() - tail))) / b * 100
            : 0.0;
  set("Pos", pos == -1 ? kNotAvailable : kEmpty + QString::number(upper ? pos : pos + length - 1));
  set("Length", kEmpty + QString::number(length));
  set("GC", kEmpty + number(gc) + QStringLiteral(" %"));
  set("Tm", kEmpty + number(document.PrimerTm(primer)) + QStringLiteral(" \u00B0C"));
  set("dG",
      kEmpty + number(TailDeltaG(primer, length, document.Temperature())) + QStringLiteral(" kcal/mol"));
  set("TailGC", kEmpty + number(tailGC) + QStringLiteral(" %"));
}

// Both differences are computed first but shown only when there is a product or a fixed primer. A
// product shows its span, from the upper primer's position to the lower primer's last base, and
// its length in bp. Without a product but with a fixed primer, position and length read N/A; with
// neither, all four values are cleared.
void TFramePrimerInfo::ShowProduct(const TPrimerMolInfo& document) {
  const auto number = [&](double value) {
    return QString::fromLatin1(FormatFixed(value, 1, m_decimalSeparator));
  };
  // A side of length 0 counts as ratio 0 rather than dividing by zero. Example: 10 of 20 against
  // 12 of 24 gives 0.5 and 0.5, a difference of 0.0 %.
  const auto ratio = [](std::int32_t gc, std::int32_t length) {
    return length > 0 ? static_cast<double>(gc) / length : 0.0;
  };
  const double gcDifference = std::fabs(ratio(document.UpperGC(), document.UpperLength()) -
                                        ratio(document.LowerGC(), document.LowerLength())) *
                              100;
  const double tmDifference =
      std::fabs(document.PrimerTm(document.UpperPrimer()) - document.PrimerTm(document.LowerPrimer53()));
  if (document.ProductLength() > 0) {
    SetValue(QStringLiteral("LabelPCRPos"),
             kEmpty + QString::number(document.UpperPos()) + QStringLiteral(" - ") +
                 QString::number(document.LowerPos() + document.LowerLength() - 1));
    SetValue(QStringLiteral("LabelPCRLength"),
             kEmpty + QString::number(document.ProductLength()) + QStringLiteral(" bp"));
  } else if (document.UpperFixed() || document.LowerFixed()) {
    SetValue(QStringLiteral("LabelPCRPos"), kNotAvailable);
    SetValue(QStringLiteral("LabelPCRLength"), kNotAvailable);
  } else {
    for (const char* name : {"LabelPCRPos", "LabelPCRLength", "LabelPCRTmDif", "LabelPCRGCDif"})
      SetValue(QLatin1String(name), kEmpty);
    return;
  }
  SetValue(QStringLiteral("LabelPCRGCDif"), kEmpty + number(gcDifference) + QStringLiteral(" %"));
  SetValue(QStringLiteral("LabelPCRTmDif"), kEmpty + number(tmDifference) + QStringLiteral(" \u00B0C"));
}

void TFramePrimerInfo::SetValue(const QString& labelName, const QString& text) {
  // Unknown names are ignored.
  if (auto* label = findChild<QLabel*>(labelName)) label->setText(text);
}

}  // namespace vardelo
