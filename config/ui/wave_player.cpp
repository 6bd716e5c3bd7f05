/*
 * Turns a sound name into a URL and plays it on a sink that is created on the first sound. A name
 * ending in ".wav" is a file path; any other name is upper-cased and looked up under the resource
 * prefix. An empty name or a missing file gives an empty URL, and nothing plays.
 */
#include "config/ui/wave_player.h"

#include <QFileInfo>

namespace pebble {
namespace {

QUrl UrlOfPath(const QString& path) {
  // Qt resource paths start with ':', so ":/res/SND_HIT" becomes "qrc:/res/SND_HIT"; any other
  // path becomes a file URL.
  return path.startsWith(u':') ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
}

bool IsPlayableFile(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && info.isFile();
}

}  // namespace

QUrl WaveSource(const QString& name, const QString& resourcePrefix) {
  if (name.isEmpty()) return {};
  if (QFileInfo(name).suffix().toLower() == QStringLiteral("wav")) {
    return IsPlayableFile(name) ? QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath()) : QUrl();
  }
  const QString resource = resourcePrefix + name.toUpper();
  return IsPlayableFile(resource) ? UrlOfPath(resource) : QUrl();
}

WavePlayer::WavePlayer(QString resourcePrefix) : resourcePrefix_(std::move(resourcePrefix)) {}

WavePlayer::~WavePlayer() = default;

bool WavePlayer::PlayWave(const QString& name) {
  const QUrl source = WaveSource(name, resourcePrefix_);
  if (source.isEmpty()) return false;
  // When MakePlatformSoundSink gives no sink, it is tried again on the next sound.
  if (!sink_) sink_ = MakePlatformSoundSink();
  return sink_ && sink_->Play(source);
}

}  // namespace pebble
