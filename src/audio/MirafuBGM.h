#pragma once
// The music marker: cross-fades its music in when enabled and fades it out when disabled.
#include "src/audio/CustomAudioSourceComponent.h"

namespace KW {

class MirafuBGM : public CustomAudioSourceComponent {
 public:
  float fadeTime = 0.5f;
  void Play() override;
  void OnDisable() override;
};

}  // namespace KW
