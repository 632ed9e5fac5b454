#pragma once
// The play's calls up the layers: the skin menu, the sound, the play counters, the skin records
// and the new-skin screen. The menus and the records sit above the play: they are reached
// through handlers that the scene builders fill in (src/scenes/GameLinks.cpp). A handler left
// empty does nothing (and its query answers "no"), which is how a bare test level runs. The
// level end's own calls up are in EndLinks.
#include <functional>
#include <optional>

#include <glm/vec3.hpp>

namespace ZEB {

class LevelLinks {
 public:
  struct Handlers {
    std::function<void()> hideSkinButton;     // SkinChangeUI.Ins.HideButton()
    std::function<void()> playBGM;            // BGMHandler.Ins.PlayBGM()
    std::function<void()> levelBegins;        // StSaveData.OnLevelBegin()
    std::function<void()> gameStartup;        // StSaveData.EnsureGameStartup()
    std::function<int()> displayLevel;        // StSaveData.GetDisplayLevel()
    std::function<void()> loadSkinRecords;    // SkinSaveData.Ins.LoadSaveData()
    std::function<int()> chosenSkin;          // SkinSaveData.Ins.SelectSkinSeq
    std::function<bool()> newSkinScreenOpen;  // NewSkinGetUI.Ins.IsOpen()
    // AudioManager.Ins.PlayPanned(key, ScreenPan(at) or centred, pitch)
    std::function<void(const char*, std::optional<glm::vec3>, float)> playSound;
    std::function<void(const char*)> stopSound;  // AudioManager.Ins.Stop
  };
  static Handlers& handlers();

  static void HideSkinButton();
  // A full-screen overlay covers the level (an ad, the rating prompt, the new-skin screen): the
  // level sees no pointer or key input meanwhile.
  static bool IsCoveredByOverlay();
  // The level's background music, from the level manager's first frame.
  static void PlayBGM();
  // A sound effect of the audio manager (a key of engine/audio/ClipLibrary.h) from a point of
  // the world, panned by where it is on screen, at a pitch; one of the whole level, centred;
  // and the end of every play of one.
  static void PlaySound(const char* key, const glm::vec3& at, float pitch = 1.0f);
  static void PlayCentredSound(const char* key);
  static void StopSound(const char* key);
  // The play counters learn that a level scene was created.
  static void LevelBegins();
  // The start-up's record keeping, for a run that starts at a level rather than at the splash.
  static void GameStartup();
  // The level number the player sees (`levelId` itself while there are no play counters).
  static int DisplayLevel(int levelId);
  // The skin records: loaded at a level's start; the chosen skin (0 without records).
  static void LoadSkinRecords();
  static int ChosenSkin();
};

}  // namespace ZEB
