#pragma once
// The menus and services of every level scene: the sound players and the sound switch, the ad
// component, the record keepers, the skin menu with its model resetter, the new-skin screen,
// the prize gauge, the colour menu, and the hidden debug panel.
namespace ZEB {

struct LevelFrame;

// Builds them into the scene being built (call from the level frame's builder).
void BuildLevelMenus(LevelFrame& frame);

// Makes the contents of the scene's menus that wait for their first opening (the skin panel,
// the new-skin screen, the colour pages, the debug tools), for checks that walk every menu.
void BuildDeferredMenus();

// The skin menu's button slots, and each colour page's.
inline constexpr int kSkinSlots = 12;
inline constexpr int kPaletteSlots = 8;

}  // namespace ZEB
