#pragma once
// Marker components that name a sound and play it when they are enabled: the plain effect
// marker (and its nine interchangeable names MirafuSE01..09), and the music marker, which
// cross-fades its music in when enabled and fades it out when disabled.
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

class MirafuBGM : public CustomAudioSourceComponent {
 public:
  float fadeTime = 0.5f;
  void Play() override;
  void OnDisable() override;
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

// Gives animation events a way to play a sound by name: Play(name) on the registered manager.
class AudioAnimationEvent : public MirafuBehaviour {
 public:
  void Play(const std::string& name);
};

}  // namespace KW
