#include "docwindow/specificitybox.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

#include "guikit/filedialogs.h"
#include "guikit/pathbytes.h"

namespace vardelo {

// Builds a group box whose check box and genome path field feed one TSpecificitySettings copy.
// Every user edit goes through Edited, which rereads both widgets, enables the path field and
// picker only while the box is checked, and passes the settings to the callback. Show loads
// settings into the widgets while m_showing makes Edited return at once, so changes made by the
// program are not reported back as user edits.
TSpecificityBox::TSpecificityBox(std::function<void(const TSpecificitySettings&)> changed, QWidget* parent)
    : QGroupBox(QStringLiteral("  Specificity   "), parent), m_changed(std::move(changed)) {
  setObjectName(QStringLiteral("GBSpecificity"));
  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(6);
  m_check = new QCheckBox(QStringLiteral("Check specificity against"), this);
  m_check->setObjectName(QStringLiteral("CBSpecificity"));
  m_genome = new QLineEdit(this);
  m_genome->setObjectName(QStringLiteral("EditSpecificityGenome"));
  m_genome->setPlaceholderText(QStringLiteral("genome FASTA (.fa, .fa.gz)"));
  m_pick = new QToolButton(this);
  m_pick->setObjectName(QStringLiteral("BtnSpecificityGenome"));
  m_pick->setText(QStringLiteral("..."));
  grid->addWidget(m_check, 0, 0, 1, 2);
  grid->addWidget(m_genome, 1, 0);
  grid->addWidget(m_pick, 1, 1);
  connect(m_check, &QCheckBox::toggled, this, &TSpecificityBox::Edited);
  // editingFinished, not textChanged: a typed path is reported once, when the user confirms the
  // field or leaves it, not once per keystroke.
  connect(m_genome, &QLineEdit::editingFinished, this, &TSpecificityBox::Edited);
  connect(m_pick, &QToolButton::clicked, this, &TSpecificityBox::PickGenome);
}

void TSpecificityBox::Show(const TSpecificitySettings& settings) {
  m_showing = true;
  m_settings = settings;
  m_check->setChecked(settings.Checked);
  m_genome->setText(PathFromBytes(settings.Genome));
  m_genome->setEnabled(settings.Checked);
  m_pick->setEnabled(settings.Checked);
  m_showing = false;
}

void TSpecificityBox::Edited() {
  if (m_showing) return;
  // Both widgets are read on every edit, so toggling the check box also picks up a path that was
  // typed but not yet confirmed.
  m_settings.Checked = m_check->isChecked();
  m_settings.Genome = PathToBytes(m_genome->text().trimmed());
  m_genome->setEnabled(m_settings.Checked);
  m_pick->setEnabled(m_settings.Checked);
  if (m_changed) m_changed(m_settings);
}

void TSpecificityBox::PickGenome() {
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Check specificity against"),
                                                    m_genome->text(), QString::fromLatin1(kGenomeFileFilter));
  // A cancelled dialog returns an empty path and leaves the field unchanged. A chosen path is
  // reported through Edited at once, because setText alone emits no editingFinished.
  if (path.isEmpty()) return;
  m_genome->setText(path);
  Edited();
}

}  // namespace vardelo
