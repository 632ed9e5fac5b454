#pragma once
// Scenes built in code for the physics tests: floors, walkers built like the game's kittens,
// and a component that records the contact reports its object receives.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "tests/support/EngineFixture.h"

namespace physics_test {

// Records every report as "Enter:name" etc. (the other collider's object name).
class ReportLog : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override { Add("TriggerEnter", other); }
  void OnTriggerStay2D(engine::Collider2D* other) override { Add("TriggerStay", other); }
  void OnTriggerExit2D(engine::Collider2D* other) override { Add("TriggerExit", other); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    Add("CollisionEnter", c.collider);
    lastCollision = c;
  }
  void OnCollisionStay2D(const engine::Collision2D& c) override { Add("CollisionStay", c.collider); }
  void OnCollisionExit2D(const engine::Collision2D& c) override { Add("CollisionExit", c.collider); }

  // Reports of a kind ("TriggerStay"), or of a kind from one object ("TriggerStay:Goal").
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& e : events)
      if (e == what || e.rfind(what + ":", 0) == 0) ++n;
    return n;
  }
  void Clear() {
    events.clear();
    steps.clear();
  }

  bool keepEvents = true;  // off: only `total` counts (no allocation per report)
  int total = 0;
  std::vector<std::string> events;
  std::vector<std::uint64_t> steps;  // the world's step count at each report
  engine::Collision2D lastCollision;

 private:
  void Add(const char* kind, engine::Collider2D* other) {
    ++total;
    if (!keepEvents) return;
    events.push_back(std::string(kind) + ":" + (other ? other->gameObject().name() : std::string("?")));
    steps.push_back(engine::Physics2D::World().stepCount());
  }
};

struct Walker {
  engine::GameObject* root = nullptr;
  engine::Rigidbody2D* body = nullptr;
  engine::Rigidbody2D* wheelBody = nullptr;
  engine::WheelJoint2D* joint = nullptr;
  engine::CircleCollider2D* wheel = nullptr;
  engine::BoxCollider2D* kittyTrigger = nullptr;  // tagged "Kitty", three levels below the root
  float wheelRadius = 0.15f;
};

inline engine::GameObject* MakeBox(const std::string& name, glm::vec2 centre, glm::vec2 size, float angleDeg = 0.f,
                                   bool trigger = false) {
  auto* go = engine::CreateGameObject(name);
  go->transform().SetPosition({centre.x, centre.y, 0.f});
  go->transform().SetEulerAngles({0.f, 0.f, angleDeg});
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  box->SetFriction(1.f);
  return go;
}

// A kitten-like walker: an upright body on a motor-driven wheel, with a "Kitty" trigger
// three levels below its root. The wheel's bottom rests at `feet`.
inline Walker MakeWalker(const std::string& name, glm::vec2 feet, float motorSpeedDeg) {
  engine::ConstructionScope scope;
  Walker w;
  w.root = engine::CreateGameObject(name);
  w.root->transform().SetPosition({feet.x, feet.y + 0.45f, 0.f});
  w.body = w.root->AddComponent<engine::Rigidbody2D>();
  w.body->SetFreezeRotation(true);
  w.body->SetMass(1.f);
  auto* torso = w.root->AddComponent<engine::BoxCollider2D>();
  torso->SetSize({0.5f, 0.3f});

  auto* model = engine::CreateGameObject("Model", w.root);
  auto* bones = engine::CreateGameObject("Bones", model);
  auto* sensor = engine::CreateGameObject("KittySensor", bones);
  sensor->SetTag("Kitty");
  w.kittyTrigger = sensor->AddComponent<engine::BoxCollider2D>();
  w.kittyTrigger->SetSize({0.45f, 0.45f});
  w.kittyTrigger->SetIsTrigger(true);

  auto* wheelGo = engine::CreateGameObject("Wheel", w.root);
  wheelGo->transform().SetLocalPosition({0.f, -0.3f, 0.f});
  w.wheelBody = wheelGo->AddComponent<engine::Rigidbody2D>();
  w.wheelBody->SetMass(0.3f);
  w.wheel = wheelGo->AddComponent<engine::CircleCollider2D>();
  w.wheel->SetRadius(w.wheelRadius);
  w.wheel->SetFriction(1.f);
  w.joint = wheelGo->AddComponent<engine::WheelJoint2D>();
  w.joint->SetConnectedBody(w.body);
  w.joint->SetMotor({motorSpeedDeg, 1000.f});
  w.joint->SetSuspension({0.7f, 8.f, 90.f});
  return w;
}

// A dynamic ball without gravity, moving at `velocity`.
inline engine::GameObject* MakeBall(const std::string& name, glm::vec2 centre, glm::vec2 velocity,
                                    float radius = 0.25f) {
  auto* go = engine::CreateGameObject(name);
  go->transform().SetPosition({centre.x, centre.y, 0.f});
  auto* rb = go->AddComponent<engine::Rigidbody2D>();
  rb->SetGravityScale(0.f);
  rb->SetVelocity(velocity);
  go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
  return go;
}

inline void Steps(int n, float dt = 0.02f) {
  for (int i = 0; i < n; ++i) engine::Physics2D::Simulate(dt);
}

inline glm::vec2 Pos(const engine::GameObject* go) {
  const glm::vec3 p = go->transform().position();
  return {p.x, p.y};
}

}  // namespace physics_test
