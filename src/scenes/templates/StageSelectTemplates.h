#pragma once
// The stage select's templates: a page of the cat pager, a stage button, and the "coming soon"
// cell after the last stage.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ZEB {

inline constexpr const char* SKIN_PAGE_TEMPLATE = "StageSelect/SkinPage";
inline constexpr const char* STAGE_BUTTON_TEMPLATE = "StageSelect/StageButton";
inline constexpr const char* COMING_SOON_TEMPLATE = "StageSelect/ComingSoon";

// Registers the stage select's templates (once per engine).
void RegisterStageSelectTemplates();
// A page of the cat pager under `parent` (the pager's own template copy is built with it).
engine::GameObject* BuildSkinPage(engine::Transform* parent);

}  // namespace ZEB
