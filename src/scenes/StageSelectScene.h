#pragma once
// The "StageSelect" scene: the back control and a pager of the game's cats (their skins) at the
// top, and below it the numbered stage cards in a grid of three columns, scrolled by dragging
// and opened scrolled to the stage to play next.
namespace ZEB {

inline constexpr const char* SKIN_PAGE_TEMPLATE = "StageSelect/SkinPage";
inline constexpr const char* STAGE_BUTTON_TEMPLATE = "StageSelect/StageButton";
inline constexpr const char* COMING_SOON_TEMPLATE = "StageSelect/ComingSoon";

// Registers the stage select's templates (once per engine).
void RegisterStageSelectTemplates();
// Builds the scene into the scene being built.
void BuildStageSelectScene();

}  // namespace ZEB
