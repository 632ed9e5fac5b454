/*
 * Plays sound effects and background music from the AudioSources found under this object, looked
 * up by clip name. GenerateAudioSourceMap must run before anything sounds; OnCreate does this, and
 * until then Play returns silently. Effects pass a short cooldown per source, and those on
 * "Battle" objects also need a free voice slot; Update counts both down. Music keeps one current
 * source and changes it by fading volumes. The mixer setters turn 0 to 1 values into decibels.
 */
#include "src/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/audio/VolumeFade.h"
#include "src/framework/log/SDebug.h"

namespace KW {
namespace {

// Exists for its side effect: initialising it registers a reset, so a bgmStop set in one run does
// not silence the music of the next.
[[maybe_unused]] const bool kBgmStopResets = engine::Engine::AddRunStateReset([] { AudioManager::bgmStop = false; });

}  // namespace

// number is the slot for the next play: -1 when the source is idle, -2 when all slots are taken,
// otherwise an index into cooling. Each cooling entry holds the seconds left of the play in that
// slot.
AudioManager::BattleSEHandler::BattleSEHandler() : number(-1) { cooling.fill(0.0f); }

// Must not be called while number is -2, which would index outside cooling; Play checks this
// first. The random pitch varies repeated hits and replaces one the caller has set.
void AudioManager::BattleSEHandler::FPlay(engine::AudioSource& source) {
  source.SetPitch(engine::Random::Range(0.96f, 1.03f));
  source.PlayOneShot(source.clip(), 1.0f);
  int v = number;
  if (number == -1) {
    v = 0;
    number = 0;
  }
  // The slot stays taken for the clip's length. From idle, a clip of 0.8 seconds puts 0.8 in slot
  // 0, and the search below then moves number to slot 1 if there is one.
  cooling[static_cast<std::size_t>(v)] = source.clip()->length();
  // Assumes that the slots are full until the search finds a free one.
  number = -2;
  for (int i = 0; i < MAX_COUNT; ++i) {
    if (cooling[static_cast<std::size_t>(i)] <= 0) {
      number = i;
      break;
    }
  }
}

void AudioManager::OnCreate() { GenerateAudioSourceMap(); }

// ---------------------------------------------------------------- sound effects

void AudioManager::Play(const std::string& name) { Play(GetAudioSource(name), false); }

void AudioManager::Play(const std::string& name, float pitch) {
  engine::AudioSource* source = GetAudioSource(name);
  if (!source) return;
  source->SetPitch(pitch);
  Play(source, false);
}

void AudioManager::PlayPanned(const std::string& name, float pan, std::optional<float> pitch) {
  engine::AudioSource* source = GetAudioSource(name);
  if (!source) return;
  if (pitch) source->SetPitch(*pitch);
  // The play keeps the pan it starts with; the source itself is centred again at once.
  source->SetPanStereo(pan);
  Play(source, false);
  source->SetPanStereo(0.0f);
}

void AudioManager::PlayIfNotPlaying(const std::string& name) { Play(GetAudioSource(name), true); }

void AudioManager::Stop(const std::string& name) {
  if (engine::AudioSource* source = GetAudioSource(name)) source->Stop();
}

// The common end of the name-based plays. A request is dropped without a message when the source
// is unusable, still cooling or out of slots, so calling again within COOL_SEC does not stack the
// same sound.
void AudioManager::Play(engine::AudioSource* source, bool checkIsPlaying) {
  if (IsInvalidAudioSource(source)) return;
  if (checkIsPlaying && source->isPlaying()) return;
  if (IsCooling(source)) return;
  if (!coolingDic || !battleSEDic) return;  // not generated yet
  if (IsBattleSE(source)) {
    auto it = battleSEDic->find(source);
    // The maps are keyed by raw address, which a new source can take over from a destroyed one. An
    // entry whose source reference is empty is therefore replaced, so that old slots are not
    // inherited.
    if (it == battleSEDic->end() || !it->second.source) {
      it = battleSEDic->insert_or_assign(source, Keyed<BattleSEHandler>{source, BattleSEHandler()}).first;
    }
    BattleSEHandler& handler = it->second.value;
    // Returns before the cooldown is written, so a refused play does not delay the next attempt.
    if (handler.number == -2) return;
    (*coolingDic)[source] = Keyed<float>{source, COOL_SEC};
    handler.FPlay(*source);
    return;
  }
  (*coolingDic)[source] = Keyed<float>{source, COOL_SEC};
  source->PlayOneShot(source->clip(), 1.0f);
}

// Null for an unknown name, and the check before at() keeps it from throwing.
engine::AudioSource* AudioManager::GetAudioSource(const std::string& name) const {
  if (!isAudioExist(name)) return nullptr;
  return audioSourceMap.at(name).get();
}

bool AudioManager::isAudioExist(const std::string& name) const {
  if (name.empty()) return false;
  return audioSourceMap.count(name) > 0;
}

// An entry run down to 0 or below can remain until the next Update, so its value is tested and not
// just its presence.
bool AudioManager::IsCooling(const engine::AudioSource* source) const {
  if (!coolingDic) return false;
  auto it = coolingDic->find(source);
  return it != coolingDic->end() && it->second.source && it->second.value > 0;
}

// Goes by the name of the GameObject, whereas audioSourceMap is keyed by the clip's name; renaming
// the object changes how its sound is limited.
bool AudioManager::IsBattleSE(const engine::AudioSource* source) const {
  return source && source->IsAlive() && source->gameObject().name().starts_with("Battle");
}

bool AudioManager::IsInvalidAudioSource(const engine::AudioSource* source) {
  return engine::IsNone(source) || !source->clip() || source->clip()->name().empty();
}

// ---------------------------------------------------------------- background music

bool AudioManager::TryPlayBgmWithFade(const std::string& name, bool /*isFadeIn*/, float fadeTime) {
  if (bgmStop) return false;
  engine::AudioSource* s = GetAudioSource(name);
  if (!s) return false;
  engine::AudioSource* current = playingBgmAudioSource.get();
  if (!current) {
    playingBgmAudioSource = s;
    // A fade-out left running by StopBgm would take the music back down to silence (or stop it).
    audio::KillVolumeFades(*s);
    s->SetVolume(DEFAULT_MAX_VOLUME);
  } else if (current == s) {
    // Asking for the music already playing leaves it running from where it is; false tells the
    // caller that nothing was started.
    return false;
  } else {
    // The old source keeps running silently; only its fade refers to it from now on.
    audio::KillVolumeFades(*current);
    audio::FadeVolume(*current, 0.0f, fadeTime);
    playingBgmAudioSource = s;
    // The new source starts silent and rises while the old one falls over the same fadeTime. Its
    // earlier fades are ended first, or a leftover fade-out would work against the rise.
    s->SetVolume(0.0f);
    audio::KillVolumeFades(*s);
    audio::FadeVolume(*s, DEFAULT_MAX_VOLUME, fadeTime);
  }
  s->Play();
  return true;
}

void AudioManager::StopBgm(float fadeTime) {
  engine::AudioSource* current = playingBgmAudioSource.get();
  if (!current) return;
  audio::KillVolumeFades(*current);
  audio::FadeVolume(*current, 0.0f, fadeTime);
  // Forgotten at once, not when the fade ends, so music started meanwhile counts as the first and
  // begins at full volume. This overload leaves the faded source playing silently.
  playingBgmAudioSource.Reset();
}

void AudioManager::StopBgm(std::function<void(engine::AudioSource&)> action, float fadeTime) {
  engine::AudioSource* current = playingBgmAudioSource.get();
  if (!current) return;
  audio::KillVolumeFades(*current);
  playingBgmAudioSource.Reset();
  // Unlike the overload above, this one stops the source when the fade completes and then hands it
  // to the action, which may be empty.
  audio::FadeVolume(*current, 0.0f, fadeTime, [action = std::move(action)](engine::AudioSource& source) {
    source.Stop();
    if (action) action(source);
  });
}

// ---------------------------------------------------------------- mixer

float AudioManager::LinearToDecibel(float value) {
  // NaN is tested apart because clamp would let it through.
  const float t = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  // A straight line over the range: 0 gives -80, 0.5 gives -40 and 1 gives 0.
  return -80.0f + 80.0f * t;
}

float AudioManager::LogToDecibel(float value) {
  // Zero, negative and NaN values would have no logarithm: they are silence.
  if (!(value > 0)) return -80.0f;
  // Here 0.5 gives about -12 and 0.01 gives -80; smaller values are held at -80 and values above 1
  // at 0.
  return std::clamp(40.0f * std::log10(value), -80.0f, 0.0f);
}

void AudioManager::SetAuidoMixerVolume(const std::string& key, float value) {
  if (!audioMixer) {
    SDebug::Error(SLog::Audio, fmt::format("AudioManager has no audioMixer; \"{}\" is not set", key));
    return;
  }
  audioMixer->SetFloat(key, LinearToDecibel(value));
}

void AudioManager::SetAuidoMixerVolumeLog(const std::string& key, float value) {
  if (!audioMixer) {
    SDebug::Error(SLog::Audio, fmt::format("AudioManager has no audioMixer; \"{}\" is not set", key));
    return;
  }
  audioMixer->SetFloat(key, LogToDecibel(value));
}

void AudioManager::SetMasterVolume(float value) { SetAuidoMixerVolume("Master", value); }
void AudioManager::SetBgmVolume(float value) { SetAuidoMixerVolume("BGM", value); }
void AudioManager::SetSeVolume(float value) { SetAuidoMixerVolume("SE", value); }
void AudioManager::SetMasterVolumeLog(float value) { SetAuidoMixerVolumeLog("Master", value); }
void AudioManager::SetBgmVolumeLog(float value) { SetAuidoMixerVolumeLog("BGM", value); }
void AudioManager::SetSeVolumeLog(float value) { SetAuidoMixerVolumeLog("SE", value); }

void AudioManager::SwitchSnapshot(const std::string& fromSnapshot, const std::string& toSnapshot) {
  if (!audioMixer) {
    SDebug::Error(SLog::Audio, "AudioManager has no audioMixer; no snapshot switch");
    return;
  }
  engine::AudioMixerSnapshot* from = audioMixer->FindSnapshot(fromSnapshot);
  engine::AudioMixerSnapshot* to = audioMixer->FindSnapshot(toSnapshot);
  if (!from || !to) {
    SDebug::Error(SLog::Audio, fmt::format("no mixer snapshot \"{}\" or \"{}\"; no switch", fromSnapshot, toSnapshot));
    return;
  }
  // The weights follow the order of the snapshots: the first fades out to 0 and the second ends at
  // 1.
  audioMixer->TransitionToSnapshots({from, to}, {0.0f, 1.0f}, 3.0f);
}

// ---------------------------------------------------------------- map and upkeep

void AudioManager::GenerateAudioSourceMap() {
  audioSourceMap.clear();
  for (engine::AudioSource* source : gameObject().GetComponentsInChildren<engine::AudioSource>(false)) {
    // Sources without a clip are left out. When two share a clip name, the later one takes the
    // entry.
    if (source->clip()) audioSourceMap[source->clip()->name()] = source;
  }
  // Fresh dictionaries forget running cooldowns and taken slots, so a rebuild during play lets
  // sounds start again at once.
  battleSEDic.emplace();
  coolingDic.emplace();
}

// Rebuilds the map first, with the loss of cooldowns that brings, and returns one source per clip
// name.
std::vector<engine::AudioSource*> AudioManager::GetAllAudioSource() {
  GenerateAudioSourceMap();
  std::vector<engine::AudioSource*> all;
  for (const auto& [name, source] : audioSourceMap) {
    if (source) all.push_back(source.get());
  }
  return all;
}

void AudioManager::Update() {
  if (!coolingDic || !battleSEDic) return;
  const float dt = engine::Time::deltaTime();
  for (auto it = coolingDic->begin(); it != coolingDic->end();) {
    if (it->second.source && it->second.value > 0) {
      it->second.value -= dt;
      ++it;
    } else {
      // erase returns the following entry, so the iterator moves on in just one of the two
      // branches.
      it = coolingDic->erase(it);
    }
  }
  for (auto it = battleSEDic->begin(); it != battleSEDic->end();) {
    engine::AudioSource* source = it->second.source.get();
    if (!source) {
      it = battleSEDic->erase(it);
      continue;
    }
    BattleSEHandler& h = it->second.value;
    if (source->isPlaying()) {
      // Worked out anew each frame. Going from the top slot down leaves the lowest free one in
      // number: with three slots at 0.2, 0 and 0 it ends at 1, and with all above 0 it stays -2. A
      // slot that runs out in this pass is offered in the next.
      h.number = -2;
      for (int i = MAX_COUNT - 1; i >= 0; --i) {
        float& c = h.cooling[static_cast<std::size_t>(i)];
        if (c > 0) {
          c -= dt;
        } else {
          h.number = i;
        }
      }
    } else if (h.number != -1) {
      h.number = -1;
      h.cooling.fill(0.0f);
    }
    ++it;
  }
}

// The pointer leads into the map, so it must not be kept past an Update or a rebuild, either of
// which can remove the entry.
const AudioManager::BattleSEHandler* AudioManager::BattleHandlerOf(const engine::AudioSource* source) const {
  if (!battleSEDic) return nullptr;
  auto it = battleSEDic->find(source);
  return it == battleSEDic->end() ? nullptr : &it->second.value;
}

std::optional<float> AudioManager::CoolingOf(const engine::AudioSource* source) const {
  if (!coolingDic) return std::nullopt;
  auto it = coolingDic->find(source);
  if (it == coolingDic->end()) return std::nullopt;
  return it->second.value;
}

// ---------------------------------------------------------------- authoring tools

void AudioManager::OnGenerateOnEditor() { GenerateAudioSourceMap(); }

void AudioManager::OnRefresh() {
  audioSourceMap.clear();
  GenerateAudioSourceMap();
}

void AudioManager::PlayOnEditor(const std::string& name) {
  // Prepares the map when OnCreate has not run, and clears the cooldown so that repeated presses
  // are heard.
  GenerateAudioSourceMap();
  Play(name);
}

void AudioManager::StopOnEditor(const std::string& name) { Stop(name); }

// offends returns true for a source that breaks the rule; each one found logs an error made of the
// message and its clip's name.
void AudioManager::CheckEach(const char* message, const std::function<bool(const engine::AudioSource&)>& offends) {
  GenerateAudioSourceMap();
  for (const auto& [name, ref] : audioSourceMap) {
    const engine::AudioSource* source = ref.get();
    if (!source || !source->clip()) continue;
    if (offends(*source)) SDebug::Error(SLog::Audio, std::string(message) + source->clip()->name());
  }
}

void AudioManager::OnCheckAllPlayOnAwake() {
  CheckEach("PlayOnAwakeがOnになっています。 AudioSouce: ",
            [](const engine::AudioSource& s) { return s.playOnAwake(); });
}

void AudioManager::OnCheckAllOutputAudioMixerGroup() {
  CheckEach("outputAudioMixerGroupが空です AudioSouce: ",
            [](const engine::AudioSource& s) { return !s.outputAudioMixerGroup(); });
}

void AudioManager::OnCheckAllVolume() {
  // An exact comparison works because 0.5 has an exact float value.
  CheckEach("音量が0.5fじゃないです AudioSouce: ", [](const engine::AudioSource& s) { return s.volume() != 0.5f; });
}

}  // namespace KW
