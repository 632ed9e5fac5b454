#pragma once
// Components for trying things out in a scene, kept with the tests that use them (the game ships
// none): movers that run a triangle wave (a mesh deformer swung from -1 to 1, an object sent
// back and forth between two points), a component that logs its moments, and the attribute the
// level editor reads for reference fields.
#include <functional>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "src/framework/Bases.h"

namespace ZEB {

// Something bent or squashed by a factor from -1 to 1.
class IDeformable {
 public:
  virtual ~IDeformable() = default;
  virtual float factor() const = 0;
  virtual void SetFactor(float factor) = 0;
};

// A small mesh deformer for sprites: positive factors squash the sprite (wider and lower, like
// a landing), negative ones stretch it (narrower and taller), and the top leans over by
// `bendDegrees` × factor, as if bent at its base.
class MeshDeformer : public engine::Component, public IDeformable {
 public:
  float squash = 0.35f;      // relative change of width and height at |factor| 1
  float bendDegrees = 12.f;  // lean of the top at factor 1

  float factor() const override { return factor_; }
  void SetFactor(float factor) override;
  // The local scale and roll angle for a factor, from the rest scale.
  glm::vec3 ScaleFor(float factor) const;
  float AngleFor(float factor) const { return -bendDegrees * factor; }

  void Awake() override;

 private:
  float factor_ = 0;
  glm::vec3 rest_{1, 1, 1};
};

class ED_AutoMoveTest : public ZebComponent {
 public:
  static bool IsActiveOnEditor() { return isActiveOnEditor; }
  static void SetActiveOnEditor(bool on) { isActiveOnEditor = on; }
  // True while a scene runs in an editing tool rather than in the game.
  static inline bool isEditing = false;
  float lapse = 0;

  virtual float Interval() const = 0;
  virtual void Tick(float ratio) = 0;
  // The triangle wave: 0 up to `interval` over `interval` seconds, back to 0 over the next.
  static float Triangle(float lapse, float interval);

  void Update() override;

 private:
  static inline bool isActiveOnEditor = false;
};

class ED_DeformTest : public ED_AutoMoveTest {
 public:
  float Interval() const override { return 2; }
  void Tick(float ratio) override;

 private:
  IDeformable* _deformable = nullptr;  // on this object, found on first use
  bool looked_ = false;
};

class ED_PingPongRouteTest : public ED_AutoMoveTest {
 public:
  float speed = 2;
  engine::Ref<engine::Transform> start;
  engine::Ref<engine::Transform> end;

  float Interval() const override;
  void Tick(float ratio) override;
};

class TEST : public ZebComponent {
 public:
  // A copy of this object with no parent.
  engine::GameObject* Generate();
  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // The builder that Generate copies; by default a plain object of the same name and a TEST.
  std::function<engine::GameObject*()> copyBuilder;
};

// For reference fields that the level editor fills with a concrete subclass.
class SubclassSelectorAttribute {
 public:
  explicit SubclassSelectorAttribute(bool includeMono = false) : m_includeMono(includeMono) {}
  bool IsIncludeMono() const { return m_includeMono; }

 private:
  bool m_includeMono;
};

}  // namespace ZEB
