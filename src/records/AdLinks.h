#pragma once
// The ad handlers' calls into the menus: the music stops while a rewarded video covers the
// game and plays again after it, and a rewarded video earns the skin that the new-skin screen
// offers, or the hint that a stuck player asked for. The menus sit above the records: the scene builders fill these handlers in
// (src/scenes/GameLinks.cpp); a handler left empty does nothing.
#include <functional>

namespace ZEB {

class AdLinks {
 public:
  struct Handlers {
    std::function<void()> stopBGM;        // BGMHandler.Ins.audioSource.Stop()
    std::function<void()> playBGM;        // BGMHandler.Ins.PlayBGM()
    std::function<void()> skinRewarded;   // NewSkinGetUI.Ins.isObtainSkin = true
    std::function<void()> hintRewarded;   // LevelHelp.Ins shows the hint it asked for
    std::function<void()> hintVideoFailed;  // the hint's video could not show: the hint shows at once
    std::function<void()> hintVideoClosed;  // the hint's video closed (unwatched, if not rewarded first)
  };
  static Handlers& handlers();

  static void StopBGM();
  static void PlayBGM();
  static void SkinRewarded();
  static void HintRewarded();
  static void HintVideoFailed();
  static void HintVideoClosed();
};

}  // namespace ZEB
