/*
 * Builds the mixer once, then a manager object with one child source per library clip. The sources
 * are routed to groups of the same mixer the manager holds, so volumes and snapshots set there act
 * on what they play. Registration comes last, after the children exist, and a later call returns
 * the manager already registered.
 */
#include "src/audio/GameAudio.h"

#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace KW {

const std::shared_ptr<engine::AudioMixer>& GameAudioMixer() {
  // A function-local static: the first call builds it, even with several threads calling, and
  // later calls share it.
  static const std::shared_ptr<engine::AudioMixer> mixer = [] {
    auto m = engine::AudioMixer::Create("KW_AudioMixer",
                                        {{"Master", "", "Master"}, {"BGM", "Master", "BGM"}, {"SE", "Master", "SE"}},
                                        engine::Audio::engine());
    m->AddSnapshot("Normal", {});
    m->AddSnapshot("Quiet", {{"BGM", -15.0f}, {"SE", -6.0f}});
    return m;
  }();
  return mixer;
}

AudioManager* CreateAudioManager() {
  if (AudioManager* existing = AudioManager::Ins()) return existing;
  const auto& mixer = GameAudioMixer();
  engine::GameObject* root = nullptr;
  AudioManager* manager = nullptr;
  {
    engine::ConstructionScope scope;
    root = engine::CreateGameObject("[AudioManager]");
    manager = root->AddComponent<AudioManager>();
    manager->audioMixer = mixer;
    for (const std::string& name : engine::ClipLibrary::Names()) {
      const bool music = engine::ClipLibrary::IsMusic(name);
      const bool pilesUp = name == engine::clips::kExplosion;
      // The prefix goes on the object, not the clip, so an explosion is still asked for by its
      // plain clip name.
      engine::GameObject* child = engine::CreateGameObject(pilesUp ? "Battle_" + name : name, root);
      auto* source = child->AddComponent<engine::AudioSource>();
      source->SetClip(engine::ClipLibrary::Get(name));
      source->SetPlayOnAwake(false);
      source->SetVolume(0.5f);
      source->SetLoop(music);
      source->SetOutputAudioMixerGroup(mixer->FindGroup(music ? "BGM" : "SE"));
    }
  }
  engine::DontDestroyOnLoad(root);
  manager->InitOnGenerate();
  return manager;
}

}  // namespace KW
