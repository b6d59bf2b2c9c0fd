#pragma once

#include <QString>

namespace vardelo {

class TPrompt;

// Whether `path` names a file directly or deeper inside `scratchDir`. Links and "." or ".." steps
// are resolved, so another spelling of the folder counts too.
bool IsInScratchFolder(const QString& path, const QString& scratchDir);

// The program empties the scratch folder when it ends: a save there asks first. True when `path`
// lies elsewhere or the user confirmed.
bool ConfirmSaveTarget(TPrompt& prompt, const QString& path, const QString& scratchDir);

}  // namespace vardelo
