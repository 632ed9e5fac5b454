#pragma once
// The ad handlers' calls into the menus: the game's sound pauses while an ad covers the game
// and goes on where it was after it, and a rewarded video earns the skin that the new-skin
// screen offers. The menus sit above the records: the scene builders fill these handlers in
// (src/scenes/GameLinks.cpp); a handler left empty does nothing.
#include <functional>

namespace ZEB {

class AdLinks {
 public:
  struct Handlers {
    std::function<void(bool)> pauseSound;  // AudioListener.pause = paused
    std::function<void()> skinRewarded;   // NewSkinGetUI.Ins.isObtainSkin = true
  };
  static Handlers& handlers();

  static void PauseSound(bool paused);
  static void SkinRewarded();
};

}  // namespace ZEB
