#include "src/scenes/SoundPlayers.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/audio/GameAudio.h"
#include "src/menus/SoundHandlers.h"
#include "src/play/level/Config.h"

namespace ZEB {

namespace {
constexpr const char* kMusicObject = "[Music]";
constexpr float kSourceVolume = 0.5f;
}  // namespace

engine::AudioSource* MusicSource() {
  if (engine::GameObject* kept = engine::FindGameObject(kMusicObject))
    if (auto* source = kept->GetComponent<engine::AudioSource>()) return source;
  engine::GameObject* go = engine::CreateGameObject(kMusicObject);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetVolume(kSourceVolume);
  source->SetOutputAudioMixerGroup(KW::GameAudioMixer()->FindGroup("BGM"));
  engine::DontDestroyOnLoad(go);
  return source;
}

BGMHandler* BuildMusicPlayer() {
  auto* handler = engine::CreateGameObject("BGMHandler")->AddComponent<BGMHandler>();
  handler->audioSource = MusicSource();
  handler->sourceVolume = kSourceVolume;
  return handler;
}

void BuildEffectsPlayer() {
  engine::GameObject* se = engine::CreateGameObject("SEHandler");
  auto* effects = se->AddComponent<engine::AudioSource>();
  effects->SetPlayOnAwake(false);
  effects->SetVolume(kSourceVolume);
  effects->SetOutputAudioMixerGroup(KW::GameAudioMixer()->FindGroup("SE"));
  se->AddComponent<SEHandler>()->audioSource = effects;
}

std::string TrackOfWorld(int world) {
  if (world < 0) return {};
  const auto& tracks = Config().worldMusic;
  if (world < static_cast<int>(tracks.size())) return tracks[static_cast<std::size_t>(world)];
  engine::Log::Warning("BGMHandler: world " + std::to_string(world) + " has no track in so--Data.worldMusic (" +
                       std::to_string(tracks.size()) + " tracks); the level plays the random sequence");
  return {};
}

}  // namespace ZEB
