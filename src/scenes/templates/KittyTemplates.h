#pragma once
// The kitten templates, and the play's layer set-up they rely on.
//   "Kitty"        the level's standard kitten (isBase: the dog-mode kitten replaces it)
//   "KittyEnemy"   the enemy kitten
//   "Kitty_<n>"    the kitten in coat n (skin kittens; not base)
//   "Dog/Puppy"    the dog-mode kitten (Data.kitty_dog)
// Tuning: a wheel of radius KITTY_WHEEL_RADIUS driven at the motor speeds of Data rolls at
// about 0.5 world units a second at the normal speed; the body does not turn.
#include <string>

#include "src/play/level/LevelKinds.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ZEB {

class Kitty;

inline constexpr const char* KITTY_TEMPLATE = level_kinds::KittyKind::kTemplate;
inline constexpr const char* KITTY_ENEMY_TEMPLATE = level_kinds::KittyKind::kEnemyTemplate;
inline constexpr const char* KITTY_EYES_ASSET = "eyes/Kitty";
inline constexpr float KITTY_WHEEL_RADIUS = 0.13f;
inline constexpr float KITTY_MOTOR_TORQUE = 6.f;
// The height of the kitten's root above the floor it stands on.
inline constexpr float KITTY_STAND_HEIGHT = 0.23f;
// Layers: dead kittens (31) meet only the default layer; goal boxes and props sit on 8.
inline constexpr int DEAD_KITTY_LAYER = 31;
inline constexpr int GOAL_BOX_LAYER = 8;

struct KittyLook {
  std::string coat = "0";  // "0".."4" or "enemy"
  bool isBase = false;
  bool isEnemy = false;
};

engine::GameObject* BuildKitty(const KittyLook& look, engine::Transform* parent);
void RegisterKittyTemplates();
// Turns a kitten that has not started yet: direction, mirrored sprites, motor sign.
void FaceKitty(Kitty& kitty, bool walkLeft);
// Names the play's layers and sets which of them meet (process-wide; idempotent).
void ConfigurePlayLayers();

}  // namespace ZEB
