#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <map>

#include <fmt/format.h>

#include "engine/audio/SynthClips.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Recipe {
  const char* name;
  bool music;
  std::function<std::vector<float>()> make;
  // The length, known without making the clip: headless runs time a voice that ends by it,
  // and never make a sound nobody hears.
  std::function<std::size_t()> frames = nullptr;
  // Music is streamed: a track is made a block at a time as it plays, never held whole.
  AudioClip::StreamOpener stream = nullptr;
};

std::function<std::size_t()> Frames(double seconds) {
  return [seconds] { return synth::EffectFrames(seconds); };
}

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {clips::kBgm01, true, nullptr, [] { return synth::MusicFrames(0); }, [] { return synth::MusicStream(0); }},
      {clips::kBgm02, true, nullptr, [] { return synth::MusicFrames(1); }, [] { return synth::MusicStream(1); }},
      {clips::kBgm03, true, nullptr, [] { return synth::MusicFrames(2); }, [] { return synth::MusicStream(2); }},
      {clips::kBgm04, true, nullptr, [] { return synth::MusicFrames(3); }, [] { return synth::MusicStream(3); }},
      {clips::kBgm05, true, nullptr, [] { return synth::MusicFrames(4); }, [] { return synth::MusicStream(4); }},
      {clips::kKittyGoal, false, synth::KittyGoal, Frames(synth::effect_seconds::kKittyGoal)},
      {clips::kFailure, false, synth::Failure, Frames(synth::effect_seconds::kFailure)},
      {clips::kButtonPush, false, synth::ButtonPush, Frames(synth::effect_seconds::kButtonPush)},
      {clips::kButtonEnter, false, synth::ButtonEnter, Frames(synth::effect_seconds::kButtonEnter)},
      {clips::kButtonExit, false, synth::ButtonExit, Frames(synth::effect_seconds::kButtonExit)},
      {clips::kPointerEnter, false, synth::PointerEnter, Frames(synth::effect_seconds::kPointerEnter)},
      {clips::kPointerDown, false, synth::PointerDown, Frames(synth::effect_seconds::kPointerDown)},
      {clips::kPointerExit, false, synth::PointerExit, Frames(synth::effect_seconds::kPointerExit)},
      {clips::kExplosion, false, synth::Explosion, Frames(synth::effect_seconds::kExplosion)},
      {clips::kStarGet, false, synth::StarGet, Frames(synth::effect_seconds::kStarGet)},
      {clips::kBlinkTick, false, synth::BlinkTick, Frames(synth::effect_seconds::kBlinkTick)},
      {clips::kStretch, false, synth::Stretch, Frames(synth::effect_seconds::kStretch)},
      {clips::kFlipBoing, false, synth::FlipBoing, Frames(synth::effect_seconds::kFlipBoing)},
      {clips::kClearSting, false, synth::ClearSting, Frames(synth::effect_seconds::kClearSting)},
      {clips::kGaugeTick, false, synth::GaugeTick, Frames(synth::effect_seconds::kGaugeTick)},
      {clips::kSkinChime, false, synth::SkinChime, Frames(synth::effect_seconds::kSkinChime)},
      {clips::kPopupPop, false, synth::PopupPop, Frames(synth::effect_seconds::kPopupPop)},
  };
  return recipes;
}

// The effects are small and kept for the run. A piece of music is streamed (its score and
// level are made ahead, its samples a block at a time as it plays): it is kept while something
// holds it (a source playing it or queued to), plus the one made ahead for the next level,
// and made again should it be wanted after that.
struct Library {
  std::map<std::string, AudioClipPtr, std::less<>> effects;
  std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> music;
  AudioClipPtr prepared;
  bool inBackground = false;
  std::vector<std::future<void>> making;  // waited for at exit
};

Library& State() {
  static Library library;
  return library;
}

const Recipe* Find(std::string_view name) {
  for (const Recipe& r : Recipes())
    if (name == r.name) return &r;
  return nullptr;
}

AudioClipPtr Make(const Recipe& r) {
  if (r.stream) return AudioClip::Streamed(r.name, synth::kMusicRate, r.frames(), r.stream, synth::kMusicChannels);
  return AudioClip::Deferred(r.name, r.music ? synth::kMusicRate : synth::kEffectRate, 1, r.make,
                             r.frames ? r.frames() : AudioClip::kUnknownFrames);
}

void MakeOnWorker(std::vector<AudioClipPtr> clips) {
  auto& making = State().making;
  std::erase_if(making, [](const std::future<void>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  making.push_back(std::async(std::launch::async, [clips = std::move(clips)] {
    RunAsBackgroundWork();
    for (const AudioClipPtr& clip : clips) clip->Made();
  }));
}

}  // namespace

void ClipLibrary::Load() {
  auto& effects = State().effects;
  if (!effects.empty()) return;
  for (const Recipe& r : Recipes())
    if (!r.music) effects[r.name] = Make(r);
}

void ClipLibrary::MakeInBackground() {
  Load();
#ifdef __EMSCRIPTEN__
  // The browser build has no threads to make them on: each clip is made when first played.
  return;
#endif
  Library& library = State();
  if (library.inBackground) return;
  library.inBackground = true;
  std::vector<AudioClipPtr> effects;
  for (const auto& [name, clip] : library.effects) effects.push_back(clip);
  MakeOnWorker(std::move(effects));
}

void ClipLibrary::Prepare(std::string_view name) {
  Library& library = State();
  if (!library.inBackground || !IsMusic(name)) return;
  AudioClipPtr clip = Get(name);
  if (!clip || clip == library.prepared) return;
  library.prepared = clip;
  if (!clip->made()) MakeOnWorker({clip});
}

bool ClipLibrary::MakesAhead() { return State().inBackground; }

AudioClipPtr ClipLibrary::Get(std::string_view name) {
  Load();
  Library& library = State();
  if (auto it = library.effects.find(name); it != library.effects.end()) return it->second;
  const Recipe* r = Find(name);
  if (!r) {
    Log::Error(fmt::format("Audio: no clip named \"{}\" in the clip library", name));
    return nullptr;
  }
  std::weak_ptr<const AudioClip>& held = library.music[r->name];
  AudioClipPtr clip = held.lock();
  if (!clip) {
    clip = Make(*r);
    held = clip;
  }
  return clip;
}

bool ClipLibrary::Has(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string> ClipLibrary::Names() {
  std::vector<std::string> names;
  for (const Recipe& r : Recipes()) names.emplace_back(r.name);
  return names;
}

bool ClipLibrary::IsMusic(std::string_view name) {
  const Recipe* r = Find(name);
  return r && r->music;
}

}  // namespace engine
