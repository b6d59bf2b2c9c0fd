#include "shell/shelldialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>

namespace vardelo {

namespace {

QString ConvertPatterns(const QString& patterns) {
  QStringList masks;
  for (QString mask : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    mask = mask.trimmed();
    if (mask == QLatin1String("*.*")) mask = QStringLiteral("*");
    if (!mask.isEmpty()) masks << mask;
  }
  return masks.join(QLatin1Char(' '));
}

}  // namespace

QStringList ConvertDialogFilter(const QString& filter) {
  static const QRegularExpression trailingGroup(QStringLiteral("\\s*\\(([^()]*)\\)\\s*$"));
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList result;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    QString patterns = i + 1 < parts.size() ? parts[i + 1] : QString();
    const auto match = trailingGroup.match(description);
    if (match.hasMatch()) {
      if (patterns.trimmed().isEmpty()) patterns = match.captured(1);
      description.truncate(match.capturedStart());
    }
    patterns = ConvertPatterns(patterns);
    if (description.isEmpty() && patterns.isEmpty()) continue;
    if (patterns.isEmpty()) patterns = QStringLiteral("*");
    result << QStringLiteral("%1 (%2)").arg(description, patterns);
  }
  return result;
}

std::unique_ptr<QFileDialog> MakeFileDialog(TFileDialogKind kind, QWidget* parent, const QString& workingDir,
                                            const QString& suggestedName) {
  auto dialog = std::make_unique<QFileDialog>(parent);
  QString filter;
  switch (kind) {
    case TFileDialogKind::Open:
      dialog->setWindowTitle(QStringLiteral("Open"));
      dialog->setAcceptMode(QFileDialog::AcceptOpen);
      dialog->setFileMode(QFileDialog::ExistingFile);
      filter = QString::fromLatin1(kFileOpenFilter);
      break;
    case TFileDialogKind::SaveSequence:
    case TFileDialogKind::SaveResults:
      dialog->setWindowTitle(QStringLiteral("Save file as..."));
      dialog->setAcceptMode(QFileDialog::AcceptSave);
      dialog->setFileMode(QFileDialog::AnyFile);
      dialog->setDefaultSuffix(kind == TFileDialogKind::SaveSequence ? QStringLiteral("vdp")
                                                                     : QStringLiteral("rtf"));
      filter =
          QString::fromLatin1(kind == TFileDialogKind::SaveSequence ? kSaveSeqFilter : kSaveResultFilter);
      break;
  }
  const QStringList filters = ConvertDialogFilter(filter);
  dialog->setNameFilters(filters);
  dialog->selectNameFilter(filters.value(0));
  if (!workingDir.isEmpty() && QDir(workingDir).exists()) dialog->setDirectory(workingDir);
  if (kind != TFileDialogKind::Open) {
    dialog->selectFile(suggestedName.isEmpty() ? QStringLiteral("Untitled") : suggestedName);
  }
  return dialog;
}

QString RunFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return QString();
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(files.first()).absoluteFilePath());
}

}  // namespace vardelo
