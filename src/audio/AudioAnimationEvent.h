#pragma once
// Gives animation events a way to play a sound by name: Play(name) on the registered manager.
#include <string>

#include "src/framework/Bases.h"

namespace KW {

class AudioAnimationEvent : public MirafuBehaviour {
 public:
  void Play(const std::string& name);
};

}  // namespace KW
