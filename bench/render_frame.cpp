// One level-sized frame drawn offscreen: 200 sprites of the procedural set (floors tiled,
// bodies sliced, the rest simple) at 540×960 on the software back-end, and the start-up cost
// of drawing the whole picture set.
#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/art/ProceduralArt.h"

namespace {

using namespace engine;

// Positions, angles, sorting orders and pictures all follow from the index, so each run draws the
// same scene. 37 and 61 share no factor with 100, so a hundred sprites in a row take a hundred
// different places; sprite i + 100 lands on the place of sprite i, turned 140° further (2300 %
// 360).
void BuildLevelFrame(int sprites) {
  auto* cam = CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 5;
  const char* names[] = {"kitty_body_0", "kitty_head_1", "eye_open",        "star",   "goalbox_front", "flipbox",
                         "explodebox",   "cat_head_2",   "cat_leg_front_0", "sparkle"};
  for (int i = 0; i < sprites; ++i) {
    auto* go = CreateGameObject("sprite");
    // Spread over the visible 5.6 × 10 units, deterministic.
    go->transform().SetPosition({-2.6f + 5.2f * static_cast<float>((i * 37) % 100) / 100.f,
                                 -4.6f + 9.2f * static_cast<float>((i * 61) % 100) / 100.f, 0});
    go->transform().SetLocalEulerAngles({0, 0, static_cast<float>((i * 23) % 360)});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sortingOrder = i % 7;
    // Two in every twenty are tiled: of 200 sprites, 10 are floors, 10 are bodies and 180 are
    // simple.
    if (i % 20 == 0) {
      r->SetSprite("floor");
      r->drawMode = SpriteDrawMode::Tiled;
      r->SetSize({3, 0.5f});
    } else if (i % 20 == 1) {
      r->SetSprite("cat_body_0");
      r->drawMode = SpriteDrawMode::Tiled;
      r->SetSize({2.5f, 0.674f});
    } else {
      // Remainders 0 and 1 of each twenty are taken above, so the first two names are used half as
      // often as the others.
      r->SetSprite(names[i % 10]);
    }
  }
}

void BM_RenderLevelFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Application::SetHeadless(true);
  Screen::SetSize(540, 960);
  ProceduralArt::Shared();
  Engine engine;
  BuildLevelFrame(static_cast<int>(state.range(0)));
  engine.RunFrames(1);  // objects start
  RenderSystem& rs = RenderSystem::Get();
  // Only the drawing is timed: the scene is built and started before the loop, and no engine frame
  // runs between draws.
  for (auto _ : state) {
    rs.DrawFrame();
    benchmark::DoNotOptimize(rs.lastDrawCount());
  }
  // The library divides a rate by the measured time: 500 iterations in 2 s read as 250.
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["sprites_drawn"] = rs.lastDrawCount();
}
BENCHMARK(BM_RenderLevelFrame)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_BuildPictureSet(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ProceduralArt::Build());
}
BENCHMARK(BM_BuildPictureSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
