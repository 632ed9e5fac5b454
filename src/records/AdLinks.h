#pragma once
// The ad handlers' calls into the menus: the music stops while a rewarded video covers the
// game and plays again after it, and a rewarded video earns the skin that the new-skin screen
// offers. The menus sit above the records: the scene builders fill these handlers in
// (src/scenes/GameLinks.cpp); a handler left empty does nothing.
#include <functional>

namespace ZEB {

class AdLinks {
 public:
  struct Handlers {
    std::function<void()> stopBGM;        // BGMHandler.Ins.audioSource.Stop()
    std::function<void()> playBGM;        // BGMHandler.Ins.PlayBGM()
    std::function<void()> skinRewarded;   // NewSkinGetUI.Ins.isObtainSkin = true
  };
  static Handlers& handlers();

  static void StopBGM();
  static void PlayBGM();
  static void SkinRewarded();
};

}  // namespace ZEB
