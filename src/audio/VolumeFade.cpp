#include "src/audio/VolumeFade.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace KW::audio {

namespace {

struct Fade {
  engine::Ref<engine::AudioSource> target;
  float from = 0, to = 0, duration = 0, elapsed = 0;
  std::function<void(engine::AudioSource&)> onComplete;
  bool killed = false;
};

// Runs with the tweens, before the audio pump sends the frame's volumes.
class VolumeFades : public engine::EngineSystem {
 public:
  int Order() const override { return 0; }
  void FrameUpdate() override {
    const float dt = engine::Time::deltaTime();
    std::vector<Fade> finished;
    for (Fade& f : fades) {
      engine::AudioSource* source = f.target.get();
      if (!source || f.killed) {
        f.killed = true;
        continue;
      }
      f.elapsed += dt;
      const float t = f.duration > 0 ? std::min(1.0f, f.elapsed / f.duration) : 1.0f;
      const float eased = 1.0f - (1.0f - t) * (1.0f - t);
      source->SetVolume(f.from + (f.to - f.from) * eased);
      if (t >= 1.0f) {
        f.killed = true;
        if (f.onComplete) finished.push_back(f);
      }
    }
    std::erase_if(fades, [](const Fade& f) { return f.killed; });
    // Completion steps run last: they may start or kill other fades.
    for (Fade& f : finished) {
      if (engine::AudioSource* source = f.target.get()) f.onComplete(*source);
    }
  }
  std::vector<Fade> fades;
};

VolumeFades& Runner() { return engine::Engine::Current().GetSystem<VolumeFades>(); }

}  // namespace

void FadeVolume(engine::AudioSource& source, float to, float seconds,
                std::function<void(engine::AudioSource&)> onComplete) {
  if (seconds <= 0) {
    source.SetVolume(to);
    if (onComplete) onComplete(source);
    return;
  }
  Fade f;
  f.target = &source;
  f.from = source.volume();
  f.to = to;
  f.duration = seconds;
  f.onComplete = std::move(onComplete);
  Runner().fades.push_back(std::move(f));
}

void KillVolumeFades(const engine::AudioSource& source) {
  if (!engine::Engine::HasCurrent()) return;
  for (Fade& f : Runner().fades) {
    if (f.target.raw() == &source) f.killed = true;
  }
}

int RunningVolumeFades() {
  if (!engine::Engine::HasCurrent()) return 0;
  int n = 0;
  for (const Fade& f : Runner().fades) n += f.killed ? 0 : 1;
  return n;
}

}  // namespace KW::audio
