#pragma once
// The ad handlers' calls into the menus: the game's sound pauses while an ad covers the game
// and goes on where it was after it, and a rewarded video earns the skin that the new-skin
// screen offers, or the hint that a stuck player asked for. The menus sit above the records:
// the scene builders fill these handlers in
// (src/scenes/GameLinks.cpp); a handler left empty does nothing.
#include <functional>

namespace ZEB {

class AdLinks {
 public:
  struct Handlers {
    std::function<void(bool)> pauseSound;    // AudioListener.pause = paused
    std::function<void()> skinRewarded;      // NewSkinGetUI.Ins.isObtainSkin = true
    std::function<void()> skinMenuRewarded;  // the skin menu's locked skin whose video was asked for
    std::function<void()> skinVideoClosed;   // the new skin's video closed or failed (unwatched, if not rewarded first)
    std::function<void()> hintRewarded;      // LevelHelp.Ins shows the hint it asked for
    std::function<void()> hintVideoFailed;   // the hint's video could not show: the hint shows at once
    std::function<void()> hintVideoClosed;   // the hint's video closed (unwatched, if not rewarded first)
  };
  static Handlers& handlers();

  static void PauseSound(bool paused);
  static void SkinRewarded();
  static void SkinMenuRewarded();
  static void SkinVideoClosed();
  static void HintRewarded();
  static void HintVideoFailed();
  static void HintVideoClosed();
};

}  // namespace ZEB
