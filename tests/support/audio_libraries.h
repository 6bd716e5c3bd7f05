#pragma once
// What a process has mapped of the audio output: the game's sound module, Qt
// Multimedia and its plugins, and the sound server's client, read from the
// process's memory map (Linux).

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace pebble::testing {

inline bool IsAudioLibrary(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  return name.startsWith("pebbledrome-sound") || name.startsWith("libQt6Multimedia") ||
         name.startsWith("libpulse") || path.contains("/plugins/multimedia/");
}

// The file names of the audio libraries in a memory map ("/proc/self/maps",
// "/proc/<pid>/maps"), each once. A map that cannot be read gives one empty
// name, so that a check for none fails.
inline QStringList AudioLibrariesIn(const QString& mapsFile) {
  QFile maps(mapsFile);
  if (!maps.open(QIODevice::ReadOnly)) return QStringList{QString()};
  QStringList found;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype path = line.indexOf('/');
    if (path < 0) continue;
    const QString file = QString::fromUtf8(line.mid(path));
    if (IsAudioLibrary(file) && !found.contains(QFileInfo(file).fileName())) found << QFileInfo(file).fileName();
  }
  return found;
}

}  // namespace pebble::testing
