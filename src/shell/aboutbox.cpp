#include "shell/aboutbox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "guikit/fixeddialog.h"
#include "shell/splashwindow.h"

namespace vardelo {

TAboutBox::TAboutBox(const QString& title, const QString& version, QWidget* parent) : QDialog(parent) {
  setWindowTitle(title + QStringLiteral(" - About"));
  auto* layout = new QVBoxLayout(this);
  auto* picture = new QLabel(this);
  picture->setPixmap(TSplashWindow::ProductPicture(version, QSize(360, 210)));
  layout->addWidget(picture, 0, Qt::AlignHCenter);

  auto* product = new QLabel(title, this);
  QFont font = product->font();
  font.setPointSizeF(font.pointSizeF() * 1.6);
  font.setBold(true);
  product->setFont(font);
  layout->addWidget(product, 0, Qt::AlignHCenter);
  auto* versionLabel = new QLabel(QStringLiteral("Version %1").arg(version), this);
  versionLabel->setObjectName(QStringLiteral("VersionLabel"));
  layout->addWidget(versionLabel, 0, Qt::AlignHCenter);
  auto* purpose = new QLabel(QStringLiteral("Design and analysis of PCR primers"), this);
  layout->addWidget(purpose, 0, Qt::AlignHCenter);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ShowOnlyCloseButton(this);
}

void TAboutBox::PlaceBottomRightAt(const QPoint& corner) {
  adjustSize();
  const QRect frame = frameGeometry();
  const QPoint offset = pos() - frame.topLeft();
  move(corner - QPoint(frame.width() - 1, frame.height() - 1) + offset);
}

}  // namespace vardelo
