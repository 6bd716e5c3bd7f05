// The sound module: the game's sounds through Qt Multimedia. It is the only
// part of the game that links the audio libraries; the game loads it on the
// first sound it plays (see sound_module_loader.h).

#include <QSoundEffect>
#include <QtGlobal>
#include <map>
#include <memory>

#include "config/ui/sound_sink.h"

namespace pebble {
namespace {

// One effect per sound, loaded on its first play and kept for the next.
class EffectSink final : public SoundSink {
 public:
  bool Play(const QUrl& source) override {
    auto& effect = effects_[source.toString()];
    if (!effect) {
      effect = std::make_unique<QSoundEffect>();
      effect->setSource(source);
    }
    if (effect->status() == QSoundEffect::Error) return false;
    if (playing_ && playing_ != effect.get()) playing_->stop();
    effect->stop();
    effect->play();
    playing_ = effect.get();
    return true;
  }

 private:
  std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
  QSoundEffect* playing_ = nullptr;
};

}  // namespace
}  // namespace pebble

// Its name is kSoundSinkFactoryName, and its type SoundSinkFactory.
extern "C" Q_DECL_EXPORT pebble::SoundSink* pebble_make_sound_sink() { return new pebble::EffectSink(); }
