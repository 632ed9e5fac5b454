// The engine's physics layer against raw Box2D doing the same work by hand, on one stress scene:
// 255 kitten-like walkers on motor-driven wheels, 50 triggers, and eight stretched bodies (a
// solid capsule and a trigger finger on a kinematic body, as the stretch animal has) re-shaped
// at every step. Besides the step, the raw side does what a game must: it writes the moved
// bodies' poses back, re-shapes the stretched bodies in place, wakes what rests on them, and
// hands every begin and end of a contact to its owner.
//
// Both sides settle for the same number of steps, then run rounds of the same fixed blocks of
// steps, one side after the other (the side that goes first alternates), so each round times
// both over the same step range under the same conditions of the machine. The figure is the
// median over all rounds of the layer's time over the raw time; several passes, each from
// fresh scenes, add rounds.
//
//   bench_physics_step [passes]     (default 3)
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace {

constexpr int kWalkers = 255;
constexpr int kTriggers = 50;
constexpr int kAnimals = 8;
constexpr int kSettleSteps = 100;
constexpr int kRounds = 40;
constexpr int kBlock = 25;  // steps per side and round
constexpr float kDt = 0.02f;
constexpr float kPi = 3.14159265f;
constexpr float kWheelRadius = 0.15f;
constexpr float kSpacing = 1.2f;
constexpr float kBodyHeight = 0.6f;
constexpr float kFingerHeight = 0.8f;

float WalkerX(int i) { return -150.f + kSpacing * static_cast<float>(i); }
float MotorSpeed(int i) { return i % 2 ? 200.f : -200.f; }
float TriggerX(int i) { return -150.f + 6.f * static_cast<float>(i); }
float AnimalX(int i) { return -135.f + 38.f * static_cast<float>(i); }
constexpr float kAnimalY = 1.f;
// A stretched body's shape at step n: its length and tilt, as a player's drag would move it.
float BodyLength(int animal, int n) {
  return 3.f + std::sin(static_cast<float>(n) * 0.05f + static_cast<float>(animal));
}
float BodyTilt(int animal, int n) {
  return 15.f * std::sin(static_cast<float>(n) * 0.02f + 0.7f * static_cast<float>(animal));
}

// ---- Through the engine's layer -----------------------------------------------------------

struct LayerScene {
  std::unique_ptr<engine::Engine> eng;
  engine::CapsuleCollider2D* bodies[kAnimals] = {};
  engine::BoxCollider2D* fingers[kAnimals] = {};
  int step = 0;

  LayerScene() {
    engine::Log::SetConsoleEnabled(false);
    eng = std::make_unique<engine::Engine>();
    engine::ConstructionScope scope;
    auto* floor = engine::CreateGameObject("Floor");
    floor->transform().SetPosition({0.f, -0.5f, 0.f});
    auto* floorBox = floor->AddComponent<engine::BoxCollider2D>();
    floorBox->SetSize({320.f, 1.f});
    floorBox->SetFriction(1.f);
    for (int i = 0; i < kWalkers; ++i) AddWalker(i);
    for (int i = 0; i < kTriggers; ++i) {
      auto* t = engine::CreateGameObject("Trigger");
      t->transform().SetPosition({TriggerX(i), 0.5f, 0.f});
      auto* box = t->AddComponent<engine::BoxCollider2D>();
      box->SetSize({1.f, 1.f});
      box->SetIsTrigger(true);
    }
    for (int i = 0; i < kAnimals; ++i) AddAnimal(i);
  }

  void AddWalker(int i) {
    auto* root = engine::CreateGameObject("Kitty");
    root->transform().SetPosition({WalkerX(i), 0.45f, 0.f});
    auto* rb = root->AddComponent<engine::Rigidbody2D>();
    rb->SetFreezeRotation(true);
    root->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.3f});
    auto* sensorGo = engine::CreateGameObject(
        "KittySensor", engine::CreateGameObject("Bones", engine::CreateGameObject("Model", root)));
    sensorGo->SetTag("Kitty");
    auto* sensor = sensorGo->AddComponent<engine::BoxCollider2D>();
    sensor->SetSize({0.45f, 0.45f});
    sensor->SetIsTrigger(true);
    auto* wheelGo = engine::CreateGameObject("Wheel", root);
    wheelGo->transform().SetLocalPosition({0.f, -0.3f, 0.f});
    wheelGo->AddComponent<engine::Rigidbody2D>()->SetMass(0.3f);
    auto* wheel = wheelGo->AddComponent<engine::CircleCollider2D>();
    wheel->SetRadius(kWheelRadius);
    wheel->SetFriction(1.f);
    auto* joint = wheelGo->AddComponent<engine::WheelJoint2D>();
    joint->SetConnectedBody(rb);
    joint->SetMotor({MotorSpeed(i), 1000.f});
    joint->SetSuspension({0.7f, 8.f, 90.f});
  }

  void AddAnimal(int i) {
    auto* animal = engine::CreateGameObject("Animal");
    animal->transform().SetPosition({AnimalX(i), kAnimalY, 0.f});
    animal->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    bodies[i] = engine::CreateGameObject("Body", animal)->AddComponent<engine::CapsuleCollider2D>();
    bodies[i]->SetDirection(engine::CapsuleDirection2D::Horizontal);
    fingers[i] = engine::CreateGameObject("Finger", animal)->AddComponent<engine::BoxCollider2D>();
    fingers[i]->SetIsTrigger(true);
  }

  void Step() {
    for (int i = 0; i < kAnimals; ++i) {
      const float w = BodyLength(i, step);
      const glm::vec3 tilt{0.f, 0.f, BodyTilt(i, step)};
      bodies[i]->SetSize({w, kBodyHeight});
      bodies[i]->SetOffset({w / 2.f - kBodyHeight / 2.f, 0.f});
      bodies[i]->transform().SetLocalEulerAngles(tilt);
      fingers[i]->SetSize({w, kFingerHeight});
      fingers[i]->SetOffset({w / 2.f - kBodyHeight / 2.f, 0.f});
      fingers[i]->transform().SetLocalEulerAngles(tilt);
    }
    engine::Physics2D::Simulate(kDt);
    ++step;
  }

  int contactCount() { return engine::Physics2D::World().world().GetContactCount(); }
};

// ---- Raw Box2D on the same bodies ---------------------------------------------------------

// What a game on bare Box2D keeps per thing in the world: its pose as last written back, and
// the contacts it was told of.
struct Thing {
  b2Vec2 position{0.f, 0.f};
  float angle = 0.f;
  int touching = 0;
  int begun = 0;
};

// Records Box2D's begins and ends during the step; they are handed out after it, when the
// world may be changed again.
class RawContacts : public b2ContactListener {
 public:
  struct Event {
    b2Fixture* a;
    b2Fixture* b;
    bool begin;
  };
  void BeginContact(b2Contact* c) override { events.push_back({c->GetFixtureA(), c->GetFixtureB(), true}); }
  void EndContact(b2Contact* c) override { events.push_back({c->GetFixtureA(), c->GetFixtureB(), false}); }
  std::vector<Event> events;
};

struct RawScene {
  b2World world{b2Vec2(0.f, -9.81f)};
  RawContacts contacts;
  std::vector<Thing> things;
  std::vector<b2Body*> moving;  // bodies whose pose is written back, with their thing's index
  b2Body* animals[kAnimals] = {};
  b2Fixture* parts[kAnimals][4] = {};  // capsule box, caps, finger
  int step = 0;

  static b2Fixture* AddBox(b2Body* b, float w, float h, b2Vec2 centre, bool sensor, std::uintptr_t thing,
                           float friction = 0.4f) {
    b2PolygonShape s;
    s.SetAsBox(w / 2.f, h / 2.f, centre, 0.f);
    b2FixtureDef def;
    def.shape = &s;
    def.isSensor = sensor;
    def.friction = friction;
    def.density = sensor ? 0.f : 1.f;
    def.userData.pointer = thing;
    return b->CreateFixture(&def);
  }
  static void SetMass(b2Body* b, float mass) {
    b2MassData d;
    b->GetMassData(&d);
    const float f = d.mass > 0.f ? mass / d.mass : 1.f;
    d.mass = mass;
    d.I *= f;
    b->SetMassData(&d);
  }
  std::uintptr_t NewThing() {
    things.emplace_back();
    return things.size() - 1;
  }
  b2Body* NewBody(b2BodyDef& def, std::uintptr_t thing) {
    def.userData.pointer = thing;
    b2Body* b = world.CreateBody(&def);
    if (def.type != b2_staticBody) moving.push_back(b);
    return b;
  }

  RawScene() {
    things.reserve(kWalkers * 4 + kTriggers + kAnimals * 2 + 1);
    world.SetContactListener(&contacts);
    b2BodyDef def;
    def.position.Set(0.f, -0.5f);
    const std::uintptr_t floor = NewThing();
    AddBox(NewBody(def, floor), 320.f, 1.f, b2Vec2_zero, false, floor, 1.f);
    for (int i = 0; i < kWalkers; ++i) AddWalker(i);
    for (int i = 0; i < kTriggers; ++i) {
      b2BodyDef t;
      t.position.Set(TriggerX(i), 0.5f);
      const std::uintptr_t thing = NewThing();
      AddBox(NewBody(t, thing), 1.f, 1.f, b2Vec2_zero, true, thing);
    }
    for (int i = 0; i < kAnimals; ++i) AddAnimal(i);
  }

  void AddWalker(int i) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.fixedRotation = true;
    bd.position.Set(WalkerX(i), 0.45f);
    const std::uintptr_t kitty = NewThing(), sensor = NewThing(), wheelThing = NewThing();
    b2Body* body = NewBody(bd, kitty);
    AddBox(body, 0.5f, 0.3f, b2Vec2_zero, false, kitty);
    AddBox(body, 0.45f, 0.45f, b2Vec2_zero, true, sensor);
    SetMass(body, 1.f);
    b2BodyDef wd;
    wd.type = b2_dynamicBody;
    wd.position.Set(WalkerX(i), 0.15f);
    b2Body* wheel = NewBody(wd, wheelThing);
    b2CircleShape c;
    c.m_radius = kWheelRadius;
    b2FixtureDef cf;
    cf.shape = &c;
    cf.density = 1.f;
    cf.friction = 1.f;
    cf.userData.pointer = wheelThing;
    wheel->CreateFixture(&cf);
    SetMass(wheel, 0.3f);
    b2WheelJointDef jd;
    jd.Initialize(body, wheel, wheel->GetPosition(), b2Vec2(0.f, 1.f));
    jd.enableMotor = true;
    jd.motorSpeed = -MotorSpeed(i) * kPi / 180.f;
    jd.maxMotorTorque = 1000.f;
    b2LinearStiffness(jd.stiffness, jd.damping, 8.f, 0.7f, body, wheel);
    world.CreateJoint(&jd);
  }

  void AddAnimal(int i) {
    b2BodyDef a;
    a.type = b2_kinematicBody;
    a.position.Set(AnimalX(i), kAnimalY);
    const std::uintptr_t body = NewThing(), finger = NewThing();
    animals[i] = NewBody(a, body);
    b2PolygonShape box;
    box.SetAsBox(1.f, 0.29f);
    b2CircleShape cap;
    cap.m_radius = kBodyHeight / 2.f;
    b2FixtureDef fd;
    fd.userData.pointer = body;
    fd.shape = &box;
    parts[i][0] = animals[i]->CreateFixture(&fd);
    fd.shape = &cap;
    parts[i][1] = animals[i]->CreateFixture(&fd);
    parts[i][2] = animals[i]->CreateFixture(&fd);
    fd.shape = &box;
    fd.isSensor = true;
    fd.userData.pointer = finger;
    parts[i][3] = animals[i]->CreateFixture(&fd);
  }

  void Reshape(int i) {
    const float w = BodyLength(i, step), r = kBodyHeight / 2.f, half = w / 2.f - r;
    const float a = BodyTilt(i, step) * kPi / 180.f;
    const b2Vec2 axis = b2Rot(a).GetXAxis();
    const b2Vec2 centre = half * axis;
    static_cast<b2PolygonShape*>(parts[i][0]->GetShape())->SetAsBox(half, r - b2_polygonRadius, centre, a);
    static_cast<b2CircleShape*>(parts[i][1]->GetShape())->m_p = centre - half * axis;
    static_cast<b2CircleShape*>(parts[i][2]->GetShape())->m_p = centre + half * axis;
    static_cast<b2PolygonShape*>(parts[i][3]->GetShape())->SetAsBox(w / 2.f, kFingerHeight / 2.f, centre, a);
    // The broad phase takes the new boxes, and what rests on the body notices it.
    b2Body* b = animals[i];
    b->SetTransform(b->GetPosition(), b->GetAngle());
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
      if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
  }

  void Step() {
    for (int i = 0; i < kAnimals; ++i) Reshape(i);
    world.Step(kDt, 8, 3);
    for (b2Body* b : moving)
      if (b->IsAwake()) {
        Thing& t = things[b->GetUserData().pointer];
        t.position = b->GetPosition();
        t.angle = b->GetAngle();
      }
    for (const RawContacts::Event& e : contacts.events) {
      Thing& a = things[e.a->GetUserData().pointer];
      Thing& b = things[e.b->GetUserData().pointer];
      const int d = e.begin ? 1 : -1;
      a.touching += d;
      b.touching += d;
      a.begun += e.begin;
      b.begun += e.begin;
    }
    contacts.events.clear();
    ++step;
  }

  int contactCount() const { return world.GetContactCount(); }
};

using Clock = std::chrono::steady_clock;

template <class Scene>
double TimeBlock(Scene& scene) {
  const auto start = Clock::now();
  for (int i = 0; i < kBlock; ++i) scene.Step();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kBlock;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::vector<double> layerTimes, rawTimes, ratios;
  for (int pass = 0; pass < passes; ++pass) {
    LayerScene layer;
    RawScene raw;
    for (int i = 0; i < kSettleSteps; ++i) {  // the walkers settle on their wheels
      layer.Step();
      raw.Step();
    }
    for (int round = 0; round < kRounds; ++round) {
      double tLayer, tRaw;
      if (round % 2 == 0) {
        tLayer = TimeBlock(layer);
        tRaw = TimeBlock(raw);
      } else {
        tRaw = TimeBlock(raw);
        tLayer = TimeBlock(layer);
      }
      layerTimes.push_back(tLayer);
      rawTimes.push_back(tRaw);
      ratios.push_back(tLayer / tRaw);
    }
    std::printf("pass %d: steps %d..%d, contacts at the end: layer %d, raw %d\n", pass + 1, kSettleSteps,
                kSettleSteps + kRounds * kBlock, layer.contactCount(), raw.contactCount());
  }
  std::printf("median time per step over %zu rounds of %d steps: layer %.0f us, raw Box2D %.0f us\n", ratios.size(),
              kBlock, Median(layerTimes), Median(rawTimes));
  std::printf("physics layer %.2f\u00d7 raw Box2D\n", Median(ratios));
  return 0;
}
