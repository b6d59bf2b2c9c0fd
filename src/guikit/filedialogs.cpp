#include "guikit/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>

#include "document/fileformats.h"
#include "fileio/gzip.h"

namespace vardelo {

namespace {

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// "Name (*.ext)|*.ext|" for every named format the dialog offers, rows of one name as one entry
// ("Name (*.a;*.b)|*.a; *.b|"), then "All files (*.*)|*.*".
QString FormatFilter(bool save) {
  QStringList names;
  QList<QStringList> groups;
  for (const TFileFormat& format : FileFormats()) {
    if (format.filterName.empty() || !(save ? format.CanSave() : format.CanOpen())) continue;
    const QString name = Latin1(format.filterName);
    if (names.isEmpty() || names.last() != name) {
      names << name;
      groups << QStringList();
    }
    groups.last() << QLatin1Char('*') + Latin1(format.extension);
  }
  QString filter;
  for (qsizetype i = 0; i < names.size(); ++i) {
    filter += QStringLiteral("%1 (%2)|%3|")
                  .arg(names[i], groups[i].join(QLatin1Char(';')), groups[i].join(QStringLiteral("; ")));
  }
  return filter + QStringLiteral("All files (*.*)|*.*");
}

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

QString FileOpenFilter() {
  QString filter = FormatFilter(false);
  // Any readable name with ".gz" after it opens compressed.
  const QString gzip = QLatin1Char('*') + Latin1(kGzipExtension);
  filter.insert(filter.lastIndexOf(QStringLiteral("All files")),
                QStringLiteral("gzip-compressed (%1)|%1|").arg(gzip));
  // Every name that opens, those without an entry of their own (".fs", ".seq", ...) included.
  QStringList masks;
  for (const TFileFormat& format : FileFormats()) {
    if (!format.extension.empty() && format.CanOpen()) masks << QLatin1Char('*') + Latin1(format.extension);
  }
  masks << gzip;
  return filter + QStringLiteral("|Sequence files (%1)|%2")
                      .arg(masks.join(QLatin1Char(';')), masks.join(QStringLiteral("; ")));
}

QString SaveSequenceFilter() { return FormatFilter(true); }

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
  int selected = 0;
  const auto saveDialog = [&dialog](const QString& title, const QString& suffix) {
    dialog->setWindowTitle(title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(suffix);
  };
  switch (kind) {
    case TFileDialogKind::Open:
      dialog->setWindowTitle(QStringLiteral("Open"));
      dialog->setAcceptMode(QFileDialog::AcceptOpen);
      dialog->setFileMode(QFileDialog::ExistingFile);
      filter = FileOpenFilter();
      break;
    case TFileDialogKind::SaveSequence:
      saveDialog(QStringLiteral("Save file as..."), QStringLiteral("vdp"));
      filter = SaveSequenceFilter();
      break;
    case TFileDialogKind::SaveResults:
      saveDialog(QStringLiteral("Save file as..."), QStringLiteral("rtf"));
      filter = QString::fromLatin1(kSaveResultFilter);
      break;
    case TFileDialogKind::SaveEditorText:
      saveDialog(QStringLiteral("Save As"), QStringLiteral("txt"));
      filter = QString::fromLatin1(kSaveEditorFilter);
      selected = 1;
      break;
    case TFileDialogKind::SaveOrderSheet:
      saveDialog(QStringLiteral("Export order sheet"), QStringLiteral("csv"));
      filter = QString::fromLatin1(kSaveOrderSheetFilter);
      break;
  }
  const QStringList filters = ConvertDialogFilter(filter);
  dialog->setNameFilters(filters);
  dialog->selectNameFilter(filters.value(selected));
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
