#pragma once
// Where the game's sounds go: the audio output, which lives in a module of its
// own (loaded on the first sound, so that with sounds off no audio library is
// ever loaded), or a recorder in tests. The module and the game share only
// this interface and the one factory below.

#include <QUrl>

namespace pebble {

class SoundSink {
 public:
  virtual ~SoundSink() = default;
  // Starts the sound at source, stopping one still playing; true when it began.
  virtual bool Play(const QUrl& source) = 0;
};

// The sound module's one entry: a new sink on the audio output, owned by the caller.
using SoundSinkFactory = SoundSink* (*)();
inline constexpr char kSoundSinkFactoryName[] = "pebble_make_sound_sink";

}  // namespace pebble
