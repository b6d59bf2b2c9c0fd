#pragma once

#include <QDialog>

namespace vardelo {

// The About box: product picture, product name and version. Caption "<title> - About".
class TAboutBox final : public QDialog {
  Q_OBJECT

 public:
  TAboutBox(const QString& title, const QString& version, QWidget* parent = nullptr);
  Q_DISABLE_COPY_MOVE(TAboutBox)

  // Moves the box so that its bottom-right corner is `corner` (frame coordinates).
  void PlaceBottomRightAt(const QPoint& corner);
};

}  // namespace vardelo
