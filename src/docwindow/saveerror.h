#pragma once

#include <QString>

#include "fileio/fileerror.h"
#include "guikit/pathbytes.h"

namespace vardelo {

// The message of a file that could not be written.
inline QString SaveErrorText(const TFileError& error) {
  return QStringLiteral("The file could not be saved!\n\n%1\n%2")
      .arg(PathFromBytes(error.Path()), QString::fromLocal8Bit(error.Reason().c_str()));
}

}  // namespace vardelo
