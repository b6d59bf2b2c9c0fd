#include "shell/helptopics.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QWidget>
#include <array>

namespace vardelo {

namespace {

constexpr std::array kHelpTopics{
    THelpTopic{"TFrameParams", "primer-search-page"},
    THelpTopic{"TFramePrimerList", "pair-list-page"},
    THelpTopic{"TFramePrimerInfo", "primer-details"},
    THelpTopic{"TFrameDimers", "dimer-report"},
    THelpTopic{"TGraphPanel", "graph"},
    THelpTopic{"TChildFormSeq", "document-window"},
    THelpTopic{"TMainVardeloForm", "main-window"},
    THelpTopic{"TInsertSeqForm", "sequence-editor"},
    THelpTopic{"TFindSeqDialog", "find-window"},
    THelpTopic{"TChildFormAdvanced", "custom-primer-window"},
    THelpTopic{"TSearchProgressForm", "progress-window"},
    THelpTopic{"TRelaxForm", "what-to-relax-window"},
    THelpTopic{"TFormPrimerProperties", "properties-window"},
    THelpTopic{"TFormPrintPreview", "preview-window"},
    THelpTopic{"TOptionsDlg", "options-window"},
    THelpTopic{"TRestrieveSeqForm", "retrieve-window"},
    THelpTopic{"TAboutBox", "about-window"},
    THelpTopic{"TSplashWindow", "about-window"},
    THelpTopic{"TPrimerSetForm", "primer-set-window"},
    THelpTopic{"TMultiplexForm", "multiplex-window"},
    THelpTopic{"TTileForm", "win-tile"},
    THelpTopic{"TSpecificityForm", "win-specificity"},
};

QString ClassName(const QWidget& widget) {
  const QString name = QString::fromLatin1(widget.metaObject()->className());
  return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

}  // namespace

std::span<const THelpTopic> HelpTopics() { return kHelpTopics; }

QString HelpAnchorFor(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    const QString name = ClassName(*widget);
    for (const THelpTopic& topic : kHelpTopics)
      if (name == QLatin1String(topic.WindowClass)) return QString::fromLatin1(topic.Anchor);
  }
  return {};
}

THelpKeyFilter::THelpKeyFilter(std::function<void(const QString&)> showHelp, QObject* parent)
    : QObject(parent), m_showHelp(std::move(showHelp)) {}

bool THelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  // The key reaches the window system's window before its widget; only the widget knows its place.
  auto* widget = qobject_cast<QWidget*>(watched);
  auto* key = static_cast<QKeyEvent*>(event);
  if (!widget || key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
  // Claiming the override turns F1 into a key press for the focused widget, so the section follows
  // the focus and modal windows get help too.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (!key->isAutoRepeat()) m_showHelp(HelpAnchorFor(widget));
  return true;
}

}  // namespace vardelo
