#pragma once
// Marker components that name a sound and play it when they are enabled: the plain effect
// marker and its nine interchangeable names MirafuSE01..09 (the music marker is MirafuBGM).
#include <functional>
#include <vector>

#include "src/audio/CustomAudioSource.h"
#include "src/framework/Bases.h"

namespace KW {

class CustomAudioSourceComponent : public MirafuBehaviour {
 public:
  CustomAudioSource audioSourceKey;
  bool playOnlyIfStop = false;
  // Called after every Play, also when nothing was played.
  std::vector<std::function<void()>> onPlay;

  virtual void Play();
  void OnEnable() override;
};

class MirafuSE01 : public CustomAudioSourceComponent {};
class MirafuSE02 : public CustomAudioSourceComponent {};
class MirafuSE03 : public CustomAudioSourceComponent {};
class MirafuSE04 : public CustomAudioSourceComponent {};
class MirafuSE05 : public CustomAudioSourceComponent {};
class MirafuSE06 : public CustomAudioSourceComponent {};
class MirafuSE07 : public CustomAudioSourceComponent {};
class MirafuSE08 : public CustomAudioSourceComponent {};
class MirafuSE09 : public CustomAudioSourceComponent {};

}  // namespace KW
