// One physics step of a stress scene — 255 kitten-like walkers, a stretched body re-shaped at
// every step, 50 triggers — through the engine's physics layer and through raw Box2D on the
// same bodies, side by side; the ratio of the two is printed at the end.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace {

constexpr int kWalkers = 255;
constexpr int kTriggers = 50;
constexpr float kDt = 0.02f;
constexpr float kPi = 3.14159265f;
constexpr float kWheelRadius = 0.15f;
constexpr float kSpacing = 1.2f;

float WalkerX(int i) { return -150.f + kSpacing * static_cast<float>(i); }
float MotorSpeed(int i) { return i % 2 ? 200.f : -200.f; }
float TriggerX(int i) { return -150.f + 6.f * static_cast<float>(i); }
// The stretched body's shape at step n: length and tilt, as a player's drag would move it.
float BodyLength(int n) { return 3.f + std::sin(static_cast<float>(n) * 0.05f); }
float BodyTilt(int n) { return 15.f * std::sin(static_cast<float>(n) * 0.02f); }

// ---- Through the engine's layer -----------------------------------------------------------

struct LayerScene {
  std::unique_ptr<engine::Engine> eng;
  engine::CapsuleCollider2D* body = nullptr;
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
    auto* animal = engine::CreateGameObject("Animal");
    animal->transform().SetPosition({0.f, 1.f, 0.f});
    animal->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* shape = engine::CreateGameObject("Body", animal);
    body = shape->AddComponent<engine::CapsuleCollider2D>();
    body->SetDirection(engine::CapsuleDirection2D::Horizontal);
  }

  void AddWalker(int i) {
    auto* root = engine::CreateGameObject("Kitty");
    root->transform().SetPosition({WalkerX(i), 0.45f, 0.f});
    auto* rb = root->AddComponent<engine::Rigidbody2D>();
    rb->SetFreezeRotation(true);
    root->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.3f});
    auto* sensorGo = engine::CreateGameObject("KittySensor",
                                              engine::CreateGameObject("Bones", engine::CreateGameObject("Model", root)));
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

  void Step() {
    const float w = BodyLength(step), h = 0.6f;
    body->SetSize({w, h});
    body->SetOffset({w / 2.f - h / 2.f, 0.f});
    body->transform().SetLocalEulerAngles({0.f, 0.f, BodyTilt(step)});
    engine::Physics2D::Simulate(kDt);
    ++step;
  }
};

// ---- Raw Box2D on the same bodies ---------------------------------------------------------

struct RawScene {
  b2World world{b2Vec2(0.f, -9.81f)};
  b2Body* animal = nullptr;
  b2Fixture* parts[3] = {};
  int step = 0;

  static b2Fixture* AddBox(b2Body* b, float w, float h, b2Vec2 centre, bool sensor, float friction = 0.4f,
                           float density = 1.f) {
    b2PolygonShape s;
    s.SetAsBox(w / 2.f, h / 2.f, centre, 0.f);
    b2FixtureDef def;
    def.shape = &s;
    def.isSensor = sensor;
    def.friction = friction;
    def.density = sensor ? 0.f : density;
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

  RawScene() {
    b2BodyDef def;
    def.position.Set(0.f, -0.5f);
    AddBox(world.CreateBody(&def), 320.f, 1.f, b2Vec2_zero, false, 1.f);
    for (int i = 0; i < kWalkers; ++i) AddWalker(i);
    for (int i = 0; i < kTriggers; ++i) {
      b2BodyDef t;
      t.position.Set(TriggerX(i), 0.5f);
      AddBox(world.CreateBody(&t), 1.f, 1.f, b2Vec2_zero, true);
    }
    b2BodyDef a;
    a.type = b2_kinematicBody;
    a.position.Set(0.f, 1.f);
    animal = world.CreateBody(&a);
    b2PolygonShape box;
    box.SetAsBox(1.f, 0.29f);
    b2CircleShape cap;
    cap.m_radius = 0.3f;
    b2FixtureDef fd;
    fd.shape = &box;
    parts[0] = animal->CreateFixture(&fd);
    fd.shape = &cap;
    parts[1] = animal->CreateFixture(&fd);
    parts[2] = animal->CreateFixture(&fd);
  }

  void AddWalker(int i) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.fixedRotation = true;
    bd.position.Set(WalkerX(i), 0.45f);
    b2Body* body = world.CreateBody(&bd);
    AddBox(body, 0.5f, 0.3f, b2Vec2_zero, false);
    AddBox(body, 0.45f, 0.45f, b2Vec2_zero, true);
    SetMass(body, 1.f);
    b2BodyDef wd;
    wd.type = b2_dynamicBody;
    wd.position.Set(WalkerX(i), 0.15f);
    b2Body* wheel = world.CreateBody(&wd);
    b2CircleShape c;
    c.m_radius = kWheelRadius;
    b2FixtureDef cf;
    cf.shape = &c;
    cf.density = 1.f;
    cf.friction = 1.f;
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

  void Step() {
    // Re-shape the stretched body in place, as the layer does.
    const float w = BodyLength(step), r = 0.3f, half = w / 2.f - r;
    const float a = BodyTilt(step) * kPi / 180.f;
    const b2Rot q(a);
    const b2Vec2 axis = q.GetXAxis();
    const b2Vec2 centre = half * axis;
    static_cast<b2PolygonShape*>(parts[0]->GetShape())->SetAsBox(half, r - b2_polygonRadius, centre, a);
    static_cast<b2CircleShape*>(parts[1]->GetShape())->m_p = centre - half * axis;
    static_cast<b2CircleShape*>(parts[2]->GetShape())->m_p = centre + half * axis;
    animal->SetTransform(animal->GetPosition(), animal->GetAngle());
    world.Step(kDt, 8, 3);
    ++step;
  }
};

std::map<std::string, double> g_nsPerStep;

template <class Scene>
void StepScene(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 100; ++i) scene.Step();  // walkers settle on their wheels
  for (auto _ : state) scene.Step();
  state.SetItemsProcessed(state.iterations());
}

void BM_LayerStep(benchmark::State& state) { StepScene<LayerScene>(state); }
void BM_RawBox2DStep(benchmark::State& state) { StepScene<RawScene>(state); }
BENCHMARK(BM_LayerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per step for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        g_nsPerStep[r.benchmark_name()] = r.GetAdjustedRealTime() * 1000.0;  // reported in µs
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto layer = g_nsPerStep.find("BM_LayerStep"), raw = g_nsPerStep.find("BM_RawBox2DStep");
  if (layer != g_nsPerStep.end() && raw != g_nsPerStep.end() && raw->second > 0)
    std::printf("physics layer / raw Box2D, time per step: %.2f (%.0f us against %.0f us)\n",
                layer->second / raw->second, layer->second / 1000.0, raw->second / 1000.0);
  benchmark::Shutdown();
  return 0;
}
