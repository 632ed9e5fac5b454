#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <functional>
#include <future>
#include <map>

#include <fmt/format.h>

#include "engine/audio/SynthClips.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Recipe {
  const char* name;
  bool music;
  std::function<std::vector<float>()> make;
  // The length when it is known without making the clip: headless runs time a voice that
  // ends by it, and never make a sound nobody hears.
  std::function<std::size_t()> frames = nullptr;
};

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {clips::kBgm01, true, [] { return synth::Music(0); }, [] { return synth::MusicFrames(0); }},
      {clips::kBgm02, true, [] { return synth::Music(1); }, [] { return synth::MusicFrames(1); }},
      {clips::kBgm03, true, [] { return synth::Music(2); }, [] { return synth::MusicFrames(2); }},
      {clips::kBgm04, true, [] { return synth::Music(3); }, [] { return synth::MusicFrames(3); }},
      {clips::kBgm05, true, [] { return synth::Music(4); }, [] { return synth::MusicFrames(4); }},
      {clips::kKittyGoal, false, synth::KittyGoal},
      {clips::kFailure, false, synth::Failure},
      {clips::kButtonPush, false, synth::ButtonPush},
      {clips::kButtonEnter, false, synth::ButtonEnter},
      {clips::kButtonExit, false, synth::ButtonExit},
      {clips::kPointerEnter, false, synth::PointerEnter},
      {clips::kPointerDown, false, synth::PointerDown},
      {clips::kPointerExit, false, synth::PointerExit},
      {clips::kExplosion, false, synth::Explosion},
      {clips::kStarGet, false, synth::StarGet},
      {clips::kBlinkTick, false, synth::BlinkTick},
  };
  return recipes;
}

std::map<std::string, AudioClipPtr, std::less<>>& Clips() {
  static std::map<std::string, AudioClipPtr, std::less<>> clips;
  return clips;
}

}  // namespace

void ClipLibrary::Load() {
  auto& clips = Clips();
  if (!clips.empty()) return;
  for (const Recipe& r : Recipes()) {
    clips[r.name] = AudioClip::Deferred(r.name, r.music ? synth::kMusicRate : synth::kEffectRate, 1, r.make,
                                        r.frames ? r.frames() : AudioClip::kUnknownFrames);
  }
}

void ClipLibrary::MakeAllInBackground() {
  Load();
#ifdef __EMSCRIPTEN__
  // The browser build has no threads to make them on: each clip is made when first played.
  return;
#endif
  static std::future<void> making;
  if (making.valid()) return;
  std::vector<AudioClipPtr> all;
  for (const auto& [name, clip] : Clips()) all.push_back(clip);
  // Music last: the effects of the first screens are ready soonest.
  std::stable_partition(all.begin(), all.end(), [](const AudioClipPtr& c) { return !IsMusic(c->name()); });
  making = std::async(std::launch::async, [all = std::move(all)] {
    for (const AudioClipPtr& clip : all) clip->Made();
  });
}

AudioClipPtr ClipLibrary::Get(std::string_view name) {
  Load();
  auto& clips = Clips();
  auto it = clips.find(name);
  if (it == clips.end()) {
    Log::Error(fmt::format("Audio: no clip named \"{}\" in the clip library", name));
    return nullptr;
  }
  return it->second;
}

bool ClipLibrary::Has(std::string_view name) {
  for (const Recipe& r : Recipes()) {
    if (name == r.name) return true;
  }
  return false;
}

std::vector<std::string> ClipLibrary::Names() {
  std::vector<std::string> names;
  for (const Recipe& r : Recipes()) names.emplace_back(r.name);
  return names;
}

bool ClipLibrary::IsMusic(std::string_view name) {
  for (const Recipe& r : Recipes()) {
    if (name == r.name) return r.music;
  }
  return false;
}

}  // namespace engine
