#pragma once
// The game's sounds, looked up by name, each synthesised when first needed (or all of them on
// a worker thread while a window starts). The names are the keys that data files, buttons and
// the audio manager use.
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
}  // namespace clips

class ClipLibrary {
 public:
  // Makes every clip, each to be synthesised when first needed; later calls do nothing.
  static void Load();
  // Synthesises every clip on a worker thread; a clip played before it is ready waits for it.
  static void MakeAllInBackground();
  // The clip of that name (loading the library first), or null with an error naming it.
  static AudioClipPtr Get(std::string_view name);
  static bool Has(std::string_view name);
  // Every name, music first, in a fixed order.
  static std::vector<std::string> Names();
  static bool IsMusic(std::string_view name);
};

}  // namespace engine
