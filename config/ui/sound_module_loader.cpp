/*
 * Locates the sound library beside the executable, loads it with QLibrary and resolves its factory
 * symbol. MakePlatformSoundSink keeps that factory in a function-local static, so the load and any
 * log line happen once a run. After that, each call makes a fresh sink, or gives null.
 */
#include "config/ui/sound_module_loader.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtGlobal>

namespace pebble {

QString SoundModulePath() {
#ifdef Q_OS_WIN
  const QString file = QStringLiteral("pebbledrome-sound.dll");
#else
  const QString file = QStringLiteral("pebbledrome-sound.so");
#endif
  return QCoreApplication::applicationDirPath() + u'/' + file;
}

SoundSinkFactory LoadSoundModule(const QString& path) {
  // A loaded module stays loaded for the rest of the run (Qt unloads only on request).
  QLibrary module(path);
  if (!module.load()) {
    qWarning("Sounds are off for this run: %s", qUtf8Printable(module.errorString()));
    return nullptr;
  }
  // The name must match the module's extern "C" export, or resolve returns null.
  const auto factory = reinterpret_cast<SoundSinkFactory>(module.resolve(kSoundSinkFactoryName));
  if (!factory) {
    qWarning("Sounds are off for this run: %s is no sound module of this game", qUtf8Printable(path));
    module.unload();
  }
  return factory;
}

std::unique_ptr<SoundSink> MakePlatformSoundSink() {
  static const SoundSinkFactory factory = LoadSoundModule(SoundModulePath());
  return factory ? std::unique_ptr<SoundSink>(factory()) : nullptr;
}

}  // namespace pebble
