#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <span>

class QWidget;

namespace vardelo {

// A window or panel with a section of its own in the manual.
struct THelpTopic {
  const char* WindowClass;  // class name without the namespace
  const char* Anchor;       // the section's id in the manual
};

// Every window of the program with its section; a panel comes before the window that holds it.
std::span<const THelpTopic> HelpTopics();

// The section of the innermost window or panel of the table that holds `widget` (or is it); empty
// when none does.
QString HelpAnchorFor(const QWidget* widget);

// Installed on the application: F1 in any window, modal ones included, asks for the section of the
// widget that has the focus instead of starting a shortcut.
class THelpKeyFilter final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(THelpKeyFilter)

 public:
  THelpKeyFilter(std::function<void(const QString& anchor)> showHelp, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const QString&)> m_showHelp;
};

}  // namespace vardelo
