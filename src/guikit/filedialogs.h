#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QFileDialog;
class QWidget;

namespace vardelo {

// The filters of the shared file dialogs, as "description|pattern|..." pairs. The sequence dialogs
// list the named file formats the document can open (or save), then all files; the open dialog ends
// with all of them together.
QString FileOpenFilter();
QString SaveSequenceFilter();
inline constexpr const char* kSaveResultFilter =
    "Rich Text Format (*.rtf)|*.rtf|Text files (*.txt)|*.txt|All files (*.*)|*.*";
// Genome FASTA files, plain or gzip, as QFileDialog takes them.
inline constexpr const char* kGenomeFileFilter =
    "FASTA files (*.fa *.fasta *.fna *.fas *.fa.gz *.fasta.gz *.fna.gz);;All files (*)";
inline constexpr const char* kSaveOrderSheetFilter = "CSV files (*.csv)|*.csv|All files (*.*)|*.*";
// The sequence editor's "Save As": its own short list, text files chosen first.
inline constexpr const char* kSaveEditorFilter =
    "Vardelo project (*.vdp)|*.vdp|Text files (*.txt)|*.txt|Fasta 'Pearson' (*.fst)|*.fst|PIR (*.pir)|*.pir|"
    "All files (*.*)|*.*";

// "desc|pattern|..." to QFileDialog's name filters "desc (pattern pattern)": a trailing "(...)" of the
// description is replaced by the patterns, masks separated by ";" become blank-separated, and "*.*"
// becomes "*" (on Linux "*.*" would hide files without an extension). A missing last pattern
// leaves the description's own.
QStringList ConvertDialogFilter(const QString& filter);

enum class TFileDialogKind { Open, SaveSequence, SaveResults, SaveEditorText, SaveOrderSheet };

// The shared dialogs, set up but not shown: title, filters (the first one selected; the editor's
// text files), default extension, start folder `workingDir` when not empty, initial name
// `suggestedName` (save dialogs; "Untitled" when empty). Save dialogs ask before overwriting.
std::unique_ptr<QFileDialog> MakeFileDialog(TFileDialogKind kind, QWidget* parent, const QString& workingDir,
                                            const QString& suggestedName = QString());

// Runs the dialog; the chosen absolute path, or empty when cancelled.
QString RunFileDialog(QFileDialog& dialog);

}  // namespace vardelo
