#pragma once
// Finds the sound module beside the program and loads it on the first sound.
// When it is missing or unusable the game plays on without sounds for the
// rest of the run, and says why in one line of the log.

#include <QString>
#include <memory>

#include "config/ui/sound_sink.h"

namespace pebble {

// The module's file beside the program.
QString SoundModulePath();

// The module's factory from the library at path; null, with one line in the
// log, when the library cannot be loaded or has no factory.
SoundSinkFactory LoadSoundModule(const QString& path);

// A sink on the audio output; the first call loads the module. Null when the
// module could not be loaded (tried, and told, only once a run).
std::unique_ptr<SoundSink> MakePlatformSoundSink();

}  // namespace pebble
