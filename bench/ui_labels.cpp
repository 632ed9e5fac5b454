// A level-sized frame with its UI drawn offscreen at 540×960: 200 sprites, then a canvas of 20
// labels (one of them, the running clock, changes every frame) over a few panels and a gauge.
// Also the cost of laying out and rasterising one label from scratch.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/art/ProceduralArt.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Simpler than a real level: nothing is turned or tiled. Seven pictures against five sorting
// orders give 35 combinations before the pattern repeats, so pictures and orders are well mixed.
void BuildSprites(int count) {
  auto* cam = CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 5;
  const char* names[] = {"kitty_body_0", "kitty_head_1", "eye_open", "star", "goalbox_front", "flipbox", "explodebox"};
  for (int i = 0; i < count; ++i) {
    auto* go = CreateGameObject("sprite");
    go->transform().SetPosition({-2.6f + 5.2f * static_cast<float>((i * 37) % 100) / 100.f,
                                 -4.6f + 9.2f * static_cast<float>((i * 61) % 100) / 100.f, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(names[i % 7]);
    r->sortingOrder = i % 5;
  }
}

// Returns the first label, which the benchmark rewrites every frame. With no labels there is none
// and the result is null, so the caller must ask for at least one.
Text* BuildUi(int labels) {
  Canvas* canvas = CreateCanvas("HUD");
  auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // The 540×960 screen is exactly half of this both ways, so width and height call for the same
  // scale.
  scaler->referenceResolution = {1080, 1920};
  for (int i = 0; i < 4; ++i) {
    // Centres at -600, -200, 200 and 600 with a height of 300 leave gaps of 100 between the
    // panels.
    RectTransform* panel =
        CreateRect("panel", &canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600.f + 400.f * i}, {900, 300});
    panel->gameObject().AddComponent<ui::Image>()->SetColor(Color(1, 1, 1, 0.6f));
  }
  RectTransform* gauge = CreateRect("gauge", &canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* img = gauge->gameObject().AddComponent<ui::Image>();
  img->type = ui::Image::Type::Filled;
  img->fillMethod = ui::Image::FillMethod::Radial360;
  // 0.4 of a full turn is a sector of 144°.
  img->SetFillAmount(0.4f);
  Text* clock = nullptr;
  for (int i = 0; i < labels; ++i) {
    // Labels alternate between two columns and climb by 90, their own height, so neighbours touch
    // without overlapping; twenty of them run from -850 to 860.
    RectTransform* rt = CreateRect("label", &canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {-200.f + 400.f * (i % 2), -850.f + 90.f * static_cast<float>(i)}, {500, 90});
    auto* t = rt->gameObject().AddComponent<Text>(fmt::format("<color=yellow>LEVEL</color> {}", i + 1));
    t->fontSize = 56;
    t->fontStyle = FontStyle::Bold;
    t->alignment = TextAnchor::MiddleCenter;
    if (i == 0) clock = t;
  }
  return clock;
}

void BM_LevelFrameWithUi(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Application::SetHeadless(true);
  Screen::SetSize(540, 960);
  ProceduralArt::Shared();
  Engine engine;
  BuildSprites(200);
  Text* clock = BuildUi(static_cast<int>(state.range(0)));
  // One engine frame before the timing, so that the loop does not pay for the objects' start.
  engine.RunFrames(1);
  RenderSystem& rs = RenderSystem::Get();
  int frame = 0;
  for (auto _ : state) {
    // A clock at 30 frames a second, 3 hundredths a frame: frame 95 gives 00:03:15. Two frames in
    // a row never show the same text, so the label really changes each time; the texts repeat
    // after 1800 frames.
    clock->SetText(fmt::format("<color=white>00:{:02}:{:02}</color>", frame / 30 % 60, frame % 30 * 3));
    ++frame;
    rs.DrawFrame();
    benchmark::DoNotOptimize(CanvasSystem::Get().lastElementCount());
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Read after the loop, so it is the count of the last frame drawn and not a sum over the
  // iterations.
  state.counters["ui_elements"] = CanvasSystem::Get().lastElementCount();
}
BENCHMARK(BM_LevelFrameWithUi)->Arg(20)->Unit(benchmark::kMillisecond);

// Calls the text builder directly, with no engine, canvas or screen set up.
void BM_BuildLabel(benchmark::State& state) {
  TextSettings s;
  s.fontSize = 28;
  s.style = FontStyle::Bold;
  s.box = {250, 100};
  s.alignment = TextAnchor::MiddleCenter;
  int i = 0;
  // The number grows by one each time (61.50, 62.50 and so on), so no iteration asks for a text
  // built before.
  for (auto _ : state)
    benchmark::DoNotOptimize(BuildText(fmt::format("<color=yellow>{:.2f}</color> sec", 61.5 + i++), s));
}
BENCHMARK(BM_BuildLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
