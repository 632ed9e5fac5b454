#pragma once
// The scenes before the levels: the splash (build index 0), the home scene "KW_HomeScene"
// (build index 1), and "StageSelect", loadable by name outside the numbered list.
namespace ZEB {

inline constexpr const char* SPLASH_SCENE = "Splash";
inline constexpr const char* HOME_SCENE = "KW_HomeScene";
inline constexpr const char* STAGE_SELECT_SCENE = "StageSelect";

void RegisterStartupScenes();

}  // namespace ZEB
