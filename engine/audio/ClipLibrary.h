#pragma once
// The game's sounds, looked up by name, each synthesised when first needed, or ahead of need
// on a worker thread once a sound device is open: the effects at once, a piece of music when
// the next level names it. The effects are kept for the run; a piece of music only while it
// is in use (or made ahead). The names are the keys that data files, buttons and the audio
// manager use.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace clips {
inline constexpr const char* kBgm01 = "BGM_01";
inline constexpr const char* kBgm02 = "BGM_02";
inline constexpr const char* kBgm03 = "BGM_03";
inline constexpr const char* kBgm04 = "BGM_04";
inline constexpr const char* kBgm05 = "BGM_05";
inline constexpr const char* kKittyGoal = "SE_KittyGoal";
inline constexpr const char* kFailure = "SE_Failure";
inline constexpr const char* kButtonPush = "SE_ButtonPush";
inline constexpr const char* kButtonEnter = "SE_ButtonEnter";
inline constexpr const char* kButtonExit = "SE_ButtonExit";
inline constexpr const char* kPointerEnter = "SE_PointerEnter";
inline constexpr const char* kPointerDown = "SE_PointerDown";
inline constexpr const char* kPointerExit = "SE_PointerExit";
inline constexpr const char* kExplosion = "SE_Explosion";
inline constexpr const char* kStarGet = "SE_StarGet";
inline constexpr const char* kBlinkTick = "SE_BlinkTick";
inline constexpr const char* kStretch = "SE_Stretch";
inline constexpr const char* kFlipBoing = "SE_FlipBoing";
inline constexpr const char* kClearSting = "SE_ClearSting";
inline constexpr const char* kGaugeTick = "SE_GaugeTick";
inline constexpr const char* kSkinChime = "SE_SkinChime";
inline constexpr const char* kPopupPop = "SE_PopupPop";
}  // namespace clips

class ClipLibrary {
 public:
  // Makes every effect, each to be synthesised when first needed; later calls do nothing.
  static void Load();
  // Synthesises the effects on a worker thread, and from now on the music Prepare names; a
  // clip played before it is ready waits for it.
  static void MakeInBackground();
  // The piece of music the next level will play: made on a worker (once MakeInBackground has
  // been called; otherwise nothing) and kept until another is prepared.
  static void Prepare(std::string_view name);
  // Whether sound is made ahead (a device is open and the build has threads).
  static bool MakesAhead();
  // The clip of that name (loading the library first), or null with an error naming it.
  static AudioClipPtr Get(std::string_view name);
  static bool Has(std::string_view name);
  // Every name, music first, in a fixed order.
  static std::vector<std::string> Names();
  static bool IsMusic(std::string_view name);
};

}  // namespace engine
