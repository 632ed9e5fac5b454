#pragma once
// A kitten: a small walker on a wheel. It waits until the player's first drag, then rolls at a
// constant wheel speed in its direction and goes wherever the physics carries it; flip boxes
// turn it, goal boxes swallow it, enemies and explode boxes kill it.
//
// Object layout (src/scenes/templates/KittyTemplates.cpp); every "Kitty"-tagged collider sits exactly
// three levels below the root, which is how GetByCollider finds its kitten:
//   root       Kitty, KittyHolder, Kitty_Dead, Kitty_Leg; the body (Rigidbody2D)
//   ├ Scaler   mirrored in x for the direction: the sprites, the neck point, eyes, legs
//   ├ Colliders ─ Shape ─ BodyCollider (solid), KittyTrigger (trigger), both tagged "Kitty"
//   ├ Wheel    the wheel body with the WheelJoint2D to the root body ─ Shape ─ WheelCollider ("Kitty")
//   └ Detector Kitty_Detector and its trigger under the wheel (ground contact)
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/framework/EnumValues.h"
#include "src/framework/ownership/OwnerComponent.h"
#include "src/play/eye/EyeHandler.h"
#include "src/play/kitty/KittyHolder.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace ZEB {

class Kitty : public OwnerComponent<KittyHolder> {
 public:
  enum class SpeedMode : int { Low = 0, Normal = 1, High = 2 };

  // A walking kitten that a stretch animal's body presses down from above and that moves less
  // than WEDGED_PROGRESS (world units) for WEDGED_SECONDS of game time turns around, so a cat
  // held low over a floor never traps it for good.
  static constexpr float WEDGED_SECONDS = 2.f;
  static constexpr float WEDGED_PROGRESS = 0.05f;
  // Any walking kitten that gets no further than STUCK_PROGRESS (world units, either way) from
  // where it stood for STUCK_SECONDS turns around too: pinned behind a head, against paws, or
  // walking in place. A kitten on the scenery held back by an animal's side stays: that is the
  // player's wall; so does an enemy kitten, which no box waits for.
  static constexpr float STUCK_SECONDS = 3.f;
  static constexpr float STUCK_PROGRESS = 0.1f;
  // Walking kittens are drawn in front of the animals' heads, so that none vanishes behind one;
  // at its jump a kitten drops by this much, behind the goal box's front.
  static constexpr int IN_BOX_ORDER_DROP = 19;

  // ---- Set by the level or template ----
  bool isBase = false;
  bool isEnemy = false;
  engine::Ref<EyeSO> eyeSO;
  std::vector<engine::Ref<engine::SpriteRenderer>> srArray;
  engine::Ref<engine::Rigidbody2D> rigidbody2D;
  engine::Ref<engine::WheelJoint2D> wheelJoint;
  engine::Ref<engine::Transform> neckPoint;
  engine::Ref<engine::Transform> scaler;
  engine::Ref<engine::SpriteRenderer> rightEye, leftEye;
  bool isSkin = false;

  // ---- State ----
  bool spriteTest_show = false;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteTest_Array;

  Kitty() : _speed(SpeedMode::Normal) {}

  bool WalkLeft() const { return _walkLeft; }
  void SetWalkLeftProperty(bool value) { SetWalkLeft(value, true); }
  // Sets the direction before the kitten is created (templates and level files).
  void InitWalkLeft(bool value) { _walkLeft = value; }
  SpeedMode Speed() const { return _speed; }
  void SetSpeed(SpeedMode value);
  bool hasStarted() const { return hasStarted_; }
  bool IsInAir() const { return _isInAir; }
  void SetIsInAir(bool value);
  bool isInBox() const { return isInBox_; }
  bool hasJumpedIntoBox() const { return jumpedIntoBox_; }
  // Held back on the scenery by an animal's side (as of the last frame update).
  bool heldByAnimalWall() const { return heldByAnimalWall_; }
  // A contact of the kitten's body or wheel with a stretch animal; the normal points from the
  // animal towards the kitten.
  void TouchAnimal(glm::vec2 normal);
  EyeHandler* eyeHandler() const { return eyeHandler_.get(); }
  engine::Rigidbody2D* wheelBody() const;

  // The motor speed magnitude of a speed class (degrees per second).
  static float SpeedOf(SpeedMode mode);
  // The kitten that owns a collider: the Kitty three levels above it, or null.
  static Kitty* GetByCollider(const engine::Collider2D* collider);

  void SetWalkLeft(bool value, bool correction);
  void ResetSpeed();
  // The depth a skin kitten gets (-0.1 x its registration count), given also to the level's
  // own kittens when they are the chosen skin's models (skin 0).
  void ApplySkinDepth();
  void Begin();
  // A goal box has caught the kitten: its bodies stop; the box's jump carries it in.
  void End();
  void OnJumpStart();
  void OnJumpComplete();
  void StartFaceUp();
  void OnTiltNeckCutelyStart();
  void OnDead();
  // Stops the kitten where it is: its tweens killed, body and wheel out of the simulation.
  void Freeze();
  // Both bodies in or out of the simulation.
  void SetSimulated(bool on);

  // Depth authoring tools.
  void SpriteRendererTest();
  void Sort();
  void SetZ(float c);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;

 private:
  void TurnWhenWedged(float dt, bool outOfPlay);
  void TurnWhenStuck(float dt, bool outOfPlay);

  bool _walkLeft = false;
  SpeedMode _speed;
  bool hasStarted_ = false;
  bool _isInAir = false;
  bool jumpedIntoBox_ = false;
  bool isInBox_ = false;
  bool replaced_ = false;
  float skinDepth_ = 0;
  bool pressedByAnimal_ = false;  // since the last frame update
  bool againstAnimal_ = false;    // since the last frame update: an animal's side in the way
  bool standsOnAnimal_ = false;   // since the last frame update
  bool heldByAnimalWall_ = false;
  float wedgedSeconds_ = 0;
  float wedgedSinceX_ = 0;
  float stuckSeconds_ = 0;
  glm::vec2 stuckSince_{0, 0};
  std::unique_ptr<EyeHandler> eyeHandler_;
};

}  // namespace ZEB

template <>
struct KW::EnumValues<ZEB::Kitty::SpeedMode> {
  using S = ZEB::Kitty::SpeedMode;
  static constexpr std::array<S, 3> values{S::Low, S::Normal, S::High};
};
