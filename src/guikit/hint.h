#pragma once

#include <QString>

namespace vardelo {

// Sets the tool tip and the status bar text of an action or widget from a hint "short|long"; a hint
// without "|" is both.
template <typename Target>
void SetHint(Target* target, const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  target->setToolTip(bar < 0 ? hint : hint.left(bar));
  target->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

}  // namespace vardelo
