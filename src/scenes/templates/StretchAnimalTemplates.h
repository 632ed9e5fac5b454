#pragma once
// The stretch animal templates: the cat of each coat, the enemy cat and the dog.
//   "StretchCat"       the level's standard cat (isBase: the dog replaces it in dog mode)
//   "StretchCat_<n>"   the cat in coat n (skin animals; not base)
//   "StretchCatEnemy"  the enemy cat
//   "Dog/StretchDog"   the dog of dog mode (Data.sa_dog)
// A level places a copy and may set, before the copy is created (inside the level's
// construction scope): minMaxWidth, SetDefaultRight, limitMin.
#include <string>

#include <glm/vec2.hpp>

#include "src/play/level/LevelKinds.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ZEB {

struct StretchAnimalLook {
  std::string coat = "0";  // "0".."4", "enemy", or "dog"
  bool isBase = false;
  bool isEnemy = false;
};

// The whole object tree of one animal, wired (holder, assistants, colliders, points).
engine::GameObject* BuildStretchAnimal(const StretchAnimalLook& look, engine::Transform* parent);

// Registers the templates above.
void RegisterStretchAnimalTemplates();

inline constexpr const char* STRETCH_CAT_TEMPLATE = level_kinds::CatKind::kTemplate;
inline constexpr const char* STRETCH_CAT_ENEMY_TEMPLATE = level_kinds::CatKind::kEnemyTemplate;
inline constexpr const char* STRETCH_EYES_ASSET = "eyes/StretchCat";
inline constexpr glm::vec2 STRETCH_DEFAULT_MIN_MAX{1.2f, 4.2f};

}  // namespace ZEB
