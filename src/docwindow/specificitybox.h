#pragma once

#include <functional>

#include <QGroupBox>

#include "settings/specificitysettings.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace vardelo {

// The "Check specificity against" option of the parameter panel: a check box, the genome file and a
// button that picks it. `changed` receives every edit the user makes.
class TSpecificityBox final : public QGroupBox {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TSpecificityBox)

 public:
  TSpecificityBox(std::function<void(const TSpecificitySettings&)> changed, QWidget* parent = nullptr);

  // Shows `settings` without reporting a change.
  void Show(const TSpecificitySettings& settings);

 private:
  void Edited();
  void PickGenome();

  std::function<void(const TSpecificitySettings&)> m_changed;
  TSpecificitySettings m_settings;
  QCheckBox* m_check = nullptr;
  QLineEdit* m_genome = nullptr;
  QToolButton* m_pick = nullptr;
  bool m_showing = false;
};

}  // namespace vardelo
