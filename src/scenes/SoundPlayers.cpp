/*
 * Supplies scenes with music and effects players that are rebuilt for each scene around audio
 * sources that are not. KeptSource finds a source by its object's name or makes it, and the
 * builders hand it to a fresh handler. TrackOfWorld only looks up a track name; it plays nothing.
 */
#include "src/scenes/SoundPlayers.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/audio/GameAudio.h"
#include "src/menus/SoundHandlers.h"
#include "src/play/level/Config.h"

namespace ZEB {

namespace {

constexpr float kSourceVolume = 0.5f;

// A source kept for the whole run on `group`, made on first use.
engine::AudioSource* KeptSource(const char* objectName, const char* group) {
  // The object's name is the key to reuse, so it must stay unique. An object of that name without
  // an AudioSource is passed over and a new one is made.
  if (engine::GameObject* kept = engine::FindGameObject(objectName))
    if (auto* source = kept->GetComponent<engine::AudioSource>()) return source;
  engine::GameObject* go = engine::CreateGameObject(objectName);
  auto* source = go->AddComponent<engine::AudioSource>();
  // The source stays silent until something plays it.
  source->SetPlayOnAwake(false);
  source->SetVolume(kSourceVolume);
  source->SetOutputAudioMixerGroup(KW::GameAudioMixer()->FindGroup(group));
  engine::DontDestroyOnLoad(go);
  return source;
}

}  // namespace

engine::AudioSource* MusicSource() { return KeptSource("[Music]", "BGM"); }

BGMHandler* BuildMusicPlayer() {
  auto* handler = engine::CreateGameObject("BGMHandler")->AddComponent<BGMHandler>();
  handler->audioSource = MusicSource();
  // The handler is told the same volume the source was made with, so the two must change together.
  handler->sourceVolume = kSourceVolume;
  return handler;
}

void BuildEffectsPlayer() {
  engine::CreateGameObject("SEHandler")->AddComponent<SEHandler>()->audioSource = KeptSource("[Effects]", "SE");
}

std::string TrackOfWorld(int world) {
  // A negative world means no world and returns empty without the warning below.
  if (world < 0) return {};
  const auto& tracks = Config().worldMusic;
  if (world < static_cast<int>(tracks.size())) return tracks[static_cast<std::size_t>(world)];
  engine::Log::Warning("BGMHandler: world " + std::to_string(world) + " has no track in so--Data.worldMusic (" +
                       std::to_string(tracks.size()) + " tracks); the level plays the random sequence");
  return {};
}

}  // namespace ZEB
