#pragma once

#include <QString>

namespace vardelo {

// A scratch file name in `folder` (random number 0..999 + `suffix`) that no other window of this
// process holds and, while possible, that no file left over from an earlier run has (a stale log
// would show the pairs tab of a new window). The file is removed when the name is given up.
class TScratchFile final {
 public:
  TScratchFile(const QString& folder, const QString& suffix);
  ~TScratchFile();
  TScratchFile(const TScratchFile&) = delete;
  TScratchFile& operator=(const TScratchFile&) = delete;

  const QString& Path() const { return m_path; }
  bool Exists() const;

 private:
  QString m_path;
};

}  // namespace vardelo
