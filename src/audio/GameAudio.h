#pragma once
// The game's audio set-up: its mixer asset and the persistent "[AudioManager]" object.
//
// Mixer "KW_AudioMixer": group Master with BGM and SE under it, exposing "Master", "BGM" and
// "SE" (dB). Snapshots: "Normal" (every group at 0 dB, the start state) and "Quiet" (music
// -15 dB, effects -6 dB), for menus or pauses that should sit under the game.
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "src/audio/AudioManager.h"

namespace KW {

// One mixer for the whole run, made on first use.
const std::shared_ptr<engine::AudioMixer>& GameAudioMixer();

// Builds "[AudioManager]" (kept across scene loads) with one child source per clip of the
// library, named after the clip ("Battle_" in front for effects that may pile up, such as
// explosions): volume 0.5, no play on awake, music looping on the BGM group, effects on SE.
// Then registers the manager through InitOnGenerate. A manager already registered is
// returned as it is.
AudioManager* CreateAudioManager();

}  // namespace KW
