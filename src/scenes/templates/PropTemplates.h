#pragma once
// The templates of the level's props: "GoalBox", "FlipBox", "ExplodeBox", "Star". Each root
// sits at the middle of the prop's bottom edge, so a prop stands on a floor at its top.
#include "src/play/level/LevelKinds.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ZEB {

inline constexpr const char* GOAL_BOX_TEMPLATE = level_kinds::GoalBoxKind::kTemplate;
inline constexpr const char* FLIP_BOX_TEMPLATE = level_kinds::FlipBoxKind::kTemplate;
inline constexpr const char* EXPLODE_BOX_TEMPLATE = level_kinds::ExplodeBoxKind::kTemplate;
inline constexpr const char* STAR_TEMPLATE = level_kinds::StarKind::kTemplate;

engine::GameObject* BuildGoalBox(engine::Transform* parent);
engine::GameObject* BuildFlipBox(engine::Transform* parent);
engine::GameObject* BuildExplodeBox(engine::Transform* parent);
engine::GameObject* BuildStar(engine::Transform* parent);
void RegisterPropTemplates();

}  // namespace ZEB
