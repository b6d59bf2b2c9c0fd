#include "docwindow/scratchfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

namespace vardelo {

namespace {

QSet<QString>& NamesInUse() {
  static QSet<QString> names;
  return names;
}

}  // namespace

TScratchFile::TScratchFile(const QString& folder, const QString& suffix) {
  QSet<QString>& used = NamesInUse();
  for (int attempt = 0; attempt < 3000; ++attempt) {
    const int number = attempt < 1000 ? QRandomGenerator::global()->bounded(1000) : attempt % 1000;
    m_path = folder + QString::number(number) + suffix;
    if (!used.contains(m_path) && (attempt >= 2000 || !QFileInfo::exists(m_path))) break;
  }
  used.insert(m_path);
}

TScratchFile::~TScratchFile() {
  NamesInUse().remove(m_path);
  QFile::remove(m_path);
}

bool TScratchFile::Exists() const { return QFileInfo::exists(m_path); }

}  // namespace vardelo
