/*
 * Joins a sequence text box with a numbers column painted to its left. The column holds a
 * reference to the text box and reads its line geometry at each paint. The edit repaints the
 * column when the text scrolls, its text changes or its selection changes, and widens it when the
 * sequence length gains digits. Letter case is set on the text box before any text exists, and the
 * whole text is converted when the setting changes.
 */
#include "docwindow/baseseqedit.h"

#include <cmath>

#include <QHBoxLayout>
#include <QPainter>

#include "docwindow/seqmemo.h"

namespace vardelo {

namespace {

// The numbers' right indent of 5 points.
int NumberIndent(const QWidget& widget) { return int(std::lround(5.0 * widget.logicalDpiX() / 72.0)); }

}  // namespace

// The numbers column: painted from the text's line geometry, so it never needs renumbering.
class TSeqNumbers final : public QWidget {
 public:
  explicit TSeqNumbers(const TSeqMemo& memo, QWidget* parent) : QWidget(parent), m_memo(memo) {
    setFocusPolicy(Qt::NoFocus);
    // paintEvent fills its whole rectangle with the Base colour first, so Qt need not clear it.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  QStringList Numbers() const {
    QStringList numbers;
    if (m_memo.Length() == 0) return numbers;
    const int perLine = m_memo.CharsPerLine();
    // Counting one line past the visible count covers a partly shown last line; LineCount caps it
    // at the text's end.
    const int last = std::min(m_memo.LineCount(), m_memo.FirstVisibleLine() + m_memo.VisibleLineCount() + 1);
    for (int line = m_memo.FirstVisibleLine(); line < last; ++line)
      numbers << QString::number(qint64(line) * perLine + 1);
    return numbers;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setFont(m_memo.font());
    painter.setPen(Qt::blue);
    const int indent = NumberIndent(*this);
    const int height = m_memo.LineHeight();
    const QStringList numbers = Numbers();
    for (int row = 0; row < numbers.size(); ++row) {
      painter.drawText(QRect(0, row * height, width() - indent, height), Qt::AlignRight | Qt::AlignVCenter,
                       numbers[row]);
    }
  }

 private:
  // The memo is created before this column in the edit's constructor, and both are children of the
  // edit.
  const TSeqMemo& m_memo;
};

TBaseSeqEdit::TBaseSeqEdit(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  QPalette colors = palette();
  colors.setColor(QPalette::Base, Qt::white);
  colors.setColor(QPalette::Window, Qt::white);
  colors.setColor(QPalette::Text, Qt::black);
  setPalette(colors);
  setAutoFillBackground(true);
  QFont courier(QStringLiteral("Courier"), 12);
  courier.setStyleHint(QFont::TypeWriter);
  courier.setFixedPitch(true);
  setFont(courier);

  m_memoS = new TSeqMemo(this);
  m_memoS->setObjectName(QStringLiteral("MemoS"));
  m_memoS->SetLetterCase(m_upperCaseSeq);
  m_memoN = new TSeqNumbers(*m_memoS, this);
  m_memoN->setObjectName(QStringLiteral("MemoN"));
  m_memoN->setFixedWidth(m_widthNum);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_memoN);
  layout->addWidget(m_memoS, 1);
  setFocusProxy(m_memoS);

  const auto follow = [this] { m_memoN->update(); };
  connect(m_memoS, &TSeqMemo::Scrolled, this, follow);
  // The column is fitted before the repaint, as the new length may need another digit.
  connect(m_memoS, &TSeqMemo::TextChanged, this, [this, follow] {
    FitNumbers();
    follow();
    emit Changed();
  });
  connect(m_memoS, &TSeqMemo::SelectionChanged, this, [this, follow] {
    follow();
    emit SelChanged();
  });
}

QWidget* TBaseSeqEdit::MemoN() const { return m_memoN; }

void TBaseSeqEdit::SetWidthNum(int width) {
  m_widthNum = width;
  FitNumbers();
}

void TBaseSeqEdit::FitNumbers() {
  // A genome's positions need more digits than WidthNum holds; the column then widens to show them.
  const QString widest(QString::number(m_memoS->Length()).size(), QLatin1Char('9'));
  const int needed = QFontMetrics(font()).horizontalAdvance(widest) + NumberIndent(*this) + 4;
  m_memoN->setFixedWidth(std::max(m_widthNum, needed));
}

bool TBaseSeqEdit::ExtendedBases() const { return m_memoS->ExtendedBases(); }

void TBaseSeqEdit::SetExtendedBases(bool on) { m_memoS->SetExtendedBases(on); }

void TBaseSeqEdit::SetUpperCaseSeq(bool on) {
  // An unchanged value returns early, so the text is not rewritten.
  if (on == m_upperCaseSeq) return;
  m_upperCaseSeq = on;
  // The text shows one case: what is typed or pasted later takes it too.
  m_memoS->SetLetterCase(on);
  const QString text = m_memoS->Text();
  m_memoS->SetText(on ? text.toUpper() : text.toLower(), true);
}

QString TBaseSeqEdit::Text() const { return m_memoS->Text(); }

void TBaseSeqEdit::SetText(const QString& text) { m_memoS->SetText(text); }

QStringList TBaseSeqEdit::VisibleNumbers() const { return m_memoN->Numbers(); }

}  // namespace vardelo
