#pragma once
// The stretch animal: a long-bodied cat (or dog) whose hind end stays where the level put it and
// whose body stretches towards the player's drag. Its state is one drag vector from the pivot
// (the centre of the hind cap): the target `actualPosition` that the pointer moves, and the
// shown `displayPosition` that eases towards it each physics step. From the shown vector come
// the length (`Width`, clamped to `minMaxWidth`), the eased direction (`Angle`), and from those
// the body sprite, the solid capsule that kittens walk on, the finger collider, the points that
// the face and legs hang from, and the facing of the head.
//
// Object layout (see src/scenes/templates/StretchAnimalTemplates.cpp):
//   root      StretchAnimal, StretchAnimal_Holder, face, front and back legs, a kinematic body
//   ├ Body    capsuleCollider; rotated by Angle
//   │ ├ BodySprite, BottomPoint, TopPoint ─ Neck (kept upright) ─ Head (mirrored for the facing)
//   ├ Finger  colliderForFinger (trigger, meets the kittens); rotated by Angle
//   └ BackLeg, FrontLegs
#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/LastResult.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "src/framework/ownership/OwnerComponent.h"
#include "src/play/animal/StretchAnimal_Holder.h"

namespace engine {
class GameObject;
class Collider2D;
class CapsuleCollider2D;
class BoxCollider2D;
}  // namespace engine

namespace ZEB {

class EyeSO;

// The body's layout for one length and angle: pure numbers, applied to the objects by
// StretchAnimal::RefreshBody.
struct StretchBodyGeometry {
  glm::vec2 capsuleSize{0}, capsuleOffset{0};
  glm::vec2 fingerOffset{0};
  float fingerWidth = 0;
  glm::vec2 spriteSize{0};
  float spriteX = 0;
  float flipSign = 1;  // s: +1 facing right, -1 facing left (the back stays on top)
  float topPointX = 0;
  float drawnHeight = 0;  // h

  static StretchBodyGeometry Compute(float width, float angle, glm::vec2 minMaxWidth, float spriteHeightDecrese,
                                     float cpslHeightCoeff, float bodyHeight, float colliderExtension);
};

class StretchAnimal : public OwnerComponent<StretchAnimal_Holder> {
 public:
  // ---- Set by the level or template ("editor" values) ----
  bool isBase = false;   // a standard animal of the level: replaced by the dog in dog mode
  bool isEnemy = false;  // kills the kittens it touches
  engine::Ref<EyeSO> eyeSo;
  engine::Ref<engine::CapsuleCollider2D> capsuleCollider;
  engine::Ref<engine::BoxCollider2D> colliderForFinger;
  engine::Ref<engine::SpriteRenderer> bodySprite;
  engine::Ref<engine::Transform> bottomPoint, topPoint;
  engine::Ref<engine::Transform> head;
  engine::Ref<engine::Transform> neck;
  glm::vec2 minMaxWidth{0, 0};  // x minimum, y maximum length; the minimum must be below the maximum
  float cpslHeightCoeff = 1;
  float spriteHeightDecrese = 0;
  float limitMin = 0;
  float limitMax = 0.96f;
  bool isSkin = false;

  // ---- State ----
  glm::vec2 displayPosition{0, 0};  // the shown drag vector
  glm::vec2 actualPosition{0, 0};   // the target drag vector
  float defaultZ = 0;
  float defaultOffsetY = 0;
  glm::vec3 prev{0};  // last pointer position, screen pixels
  bool spriteTest_show = false;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteTest_Array;

  float Width() const { return width_; }
  float widthRatio() const { return widthRatio_; }
  float Angle() const { return angle_; }
  float vAngleRatio() const { return vAngleRatio_; }

  bool IsRight() const { return angle_ < 90 || angle_ > 270; }
  bool IsUnder() const { return angle_ > 180; }
  bool IsNotStretch() const { return widthRatio_ <= limitMin; }
  bool IsHolding() const { return holding_; }
  // How far inside the camera's view the drag keeps the head (world units).
  static constexpr float HEAD_VIEW_MARGIN = 0.45f;
  bool IsLimitStretch() const { return IsHolding() && widthRatio_ > limitMax; }

  bool isDefaultRight() const { return isDefaultRight_; }
  // The facing at rest. Templates set it with SetDefaultRight before creation; FaceRight = x
  // turns the animal (Flip).
  void SetDefaultRight(bool right) { isDefaultRight_ = right; }
  bool FaceRight() const { return isDefaultRight_; }
  void SetFaceRight(bool right) { Flip(right); }

  // ---- Called by the manager, with the pointer in screen pixels ----
  void OnHold(const glm::vec3& pointer);
  void TickHolding(const glm::vec3& pointer);
  // The drag vector's end kept inside the camera's view, less HEAD_VIEW_MARGIN.
  void KeepHeadInView();
  // How far one pixel of pointer motion moves the drag target: the main camera's world units
  // per screen pixel.
  static float WorldUnitsPerPixel();
  void OnUnhold() {
    holding_ = false;
    actualPosition = displayPosition;
  }
  void PhysicsTick();

  void Flip() { Flip(!isDefaultRight_); }
  void Flip(bool right);
  void ResetZ();
  // The depth a skin animal gets (defaultZ), given also to the level's own animals when they
  // are the chosen skin's models (skin 0).
  void ApplySkinDepth();
  void RefreshFace();
  void RefreshLegs();

  // The animal whose body the collider's rigid body belongs to, or null.
  static StretchAnimal* GetByCollider(engine::Collider2D* collider);

  // Depth authoring tools (for whoever lays out a template's sprites).
  void SpriteRendererTest();
  void Sort();
  void SetZ(float c);

  // Contact reports of the colliders of the animal's body (they reach the body's object).
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerStay2D(engine::Collider2D* other) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void RefreshLooks();
  void RefreshRigidbody();
  void RefreshWidth();
  void RefreshAngle();
  void RefreshBody();
  void FaceHead(bool right);
  void RecordOffset();
  static void ShakeForever(engine::GameObject& kitty);

  bool isDefaultRight_ = true;
  bool offsetRecorded_ = false;
  bool holding_ = false;  // from the press to the release
  float width_ = 0;
  float widthRatio_ = 0;
  float angle_ = 0;
  float vAngleRatio_ = 0;
  // RefreshBody's turns, worked out again only for new angles.
  engine::LastResult<float, glm::quat> bodyTurn_;         // about z by angle_
  engine::LastResult<glm::quat, float> neckParentAngle_;  // the z angle of the neck's parent's turn
  engine::LastResult<float, glm::quat> neckTurn_;
};

}  // namespace ZEB
