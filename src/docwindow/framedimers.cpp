/*
 * Shows a primer document's dimer reports in a tab widget of two pages, one per primer, each page
 * holding three read-only monospace panes in group boxes. The constructor builds both pages
 * through AddPage, which files boxes and panes in m_boxes and m_panes in TDimerPane order: the
 * upper page at slots 0 to 2 and the lower page at 3 to 5. Pages have no layout. ArrangeBoxes
 * places the boxes by hand and runs again whenever the frame or a page is resized, which
 * resizeEvent and the event filter each page installs both catch. ShowDimers fills all six panes
 * and puts the pair report on both pages.
 */
#include "docwindow/framedimers.h"

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include "document/primermolinfo.h"

namespace vardelo {

namespace {

// Offsets of a page's three boxes within its block of three slots in m_boxes; they follow the
// order of AddPage's captions.
constexpr int kSelf = 0;
constexpr int kLoops = 1;
constexpr int kPair = 2;

// The reports end their lines with CR LF; the panes hold plain line feeds.
QString PaneText(const std::string& report) {
  QString text = QString::fromLatin1(report);
  // CR LF is replaced before lone CR, so each CR LF pair becomes one line feed rather than two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// Tabs of one width, as wide as the frame's captions need.
class TWideTabBar final : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    // The width only grows: a caption that needs more than 150 pixels keeps its own wider tab.
    size.setWidth(std::max(size.width(), 150));
    return size;
  }
};

}  // namespace

TFrameDimers::TFrameDimers(QWidget* parent) : QTabWidget(parent) {
  setToolTip(QStringLiteral("Show primer annealing"));
  auto* bar = new TWideTabBar(this);
  QFont tabFont = bar->font();
  tabFont.setBold(true);
  bar->setFont(tabFont);
  setTabBar(bar);
  AddPage(QStringLiteral("&Upper primer"), QStringLiteral(" Upper primer self annealing "),
          QStringLiteral(" Upper primer loops "));
  AddPage(QStringLiteral("&Lower primer"), QStringLiteral(" Lower primer self annealing "),
          QStringLiteral(" Lower primer loops "));
  ArrangeBoxes();
}

QWidget* TFrameDimers::AddPage(const QString& caption, const QString& selfCaption,
                               const QString& loopsCaption) {
  auto* page = new QWidget;
  page->installEventFilter(this);
  // Taken before addTab, so the first page's boxes land in slots 0 to 2 and the second's in 3 to
  // 5, matching TDimerPane.
  const int first = count() * 3;
  const QString captions[3] = {selfCaption, loopsCaption, QStringLiteral(" Upper-Lower primer annealing ")};
  QFont mono(QStringLiteral("Courier New"), 8);
  mono.setStyleHint(QFont::TypeWriter);
  for (int i = 0; i < 3; ++i) {
    auto* box = new QGroupBox(captions[i], page);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 4);
    auto* pane = new QPlainTextEdit(box);
    pane->setReadOnly(true);
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setFont(mono);
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane, &QWidget::customContextMenuRequested, pane, [pane](const QPoint& pos) {
      QMenu menu(pane);
      QAction* copy = menu.addAction(QStringLiteral("&Copy"), pane, &QPlainTextEdit::copy);
      // Copy is enabled only when the pane has a selection at the moment the menu opens.
      copy->setEnabled(pane->textCursor().hasSelection());
      menu.addAction(QStringLiteral("Select &All"), pane, &QPlainTextEdit::selectAll);
      menu.exec(pane->viewport()->mapToGlobal(pos));
    });
    layout->addWidget(pane);
    m_boxes[first + i] = box;
    m_panes[first + i] = pane;
  }
  addTab(page, caption);
  return page;
}

void TFrameDimers::ShowDimers(const TPrimerMolInfo& document) {
  // The pair report fills slots 2 and 5, so both pages show the same primer-primer annealing text.
  const std::string* texts[6] = {&document.UpperSelfAnnealing(), &document.UpperLoops(),
                                 &document.PairAnnealing(),      &document.LowerSelfAnnealing(),
                                 &document.LowerLoops(),         &document.PairAnnealing()};
  for (int i = 0; i < 6; ++i) m_panes[i]->setPlainText(PaneText(*texts[i]));
}

void TFrameDimers::ArrangeBoxes() {
  for (int page = 0; page < count(); ++page) {
    const QRect area = widget(page)->contentsRect();
    const int w = area.width();
    const int h = area.height();
    QGroupBox* self = m_boxes[page * 3 + kSelf];
    QGroupBox* loops = m_boxes[page * 3 + kLoops];
    QGroupBox* pair = m_boxes[page * 3 + kPair];
    // For a 400 by 300 page, self is at 0,0 and sized 200 by 154. Pair is at 202,0 and sized 192
    // by 298. Loops is at 0,154 and sized 200 by 144, ending where the pair box ends.
    const int selfWidth = w / 2;
    const int selfHeight = h / 2 + 4;
    self->setGeometry(0, 0, selfWidth, selfHeight);
    const int pairHeight = h - 2;
    pair->setGeometry(selfWidth + 2, 0, w - selfWidth - 6, pairHeight);
    loops->setGeometry(0, selfHeight, selfWidth, pairHeight - selfHeight);
  }
}

QPlainTextEdit* TFrameDimers::Pane(TDimerPane pane) const { return m_panes[static_cast<int>(pane)]; }

QGroupBox* TFrameDimers::Box(TDimerPane pane) const { return m_boxes[static_cast<int>(pane)]; }

void TFrameDimers::resizeEvent(QResizeEvent* event) {
  QTabWidget::resizeEvent(event);
  ArrangeBoxes();
}

bool TFrameDimers::eventFilter(QObject* watched, QEvent* event) {
  // Only resizes of the pages themselves rerun the layout, not resizes of their boxes or panes.
  // Every event is then passed on to the base filter.
  if (event->type() == QEvent::Resize && indexOf(qobject_cast<QWidget*>(watched)) >= 0) ArrangeBoxes();
  return QTabWidget::eventFilter(watched, event);
}

}  // namespace vardelo
