#pragma once
// The sound players that scenes carry: the music player (BGMHandler) and the effects player
// (SEHandler). Each plays through a source kept for the whole run ("[Music]", "[Effects]"), so
// a scene change hands the playing track to the next scene's player instead of cutting it, and
// the failure sound that a retry starts with rings on into the new scene.
#include <string>

namespace engine {
class AudioSource;
}

namespace ZEB {

class BGMHandler;

// The run's music source, made on first use: kept across scene loads, on the mixer's BGM group.
engine::AudioSource* MusicSource();

// Build into the scene being built.
BGMHandler* BuildMusicPlayer();
void BuildEffectsPlayer();

// The track of `world` (Data.worldMusic), or empty (the random sequence) for a level without a
// world or a world without a track, which is logged.
std::string TrackOfWorld(int world);

}  // namespace ZEB
