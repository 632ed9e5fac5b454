#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/render/Painter.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/art/ProceduralArt.h"

namespace engine {
namespace {

TEST(ProceduralArt, ContactSheet) {
  auto t0 = std::chrono::steady_clock::now();
  auto atlas = ProceduralArt::Build();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  std::printf("atlas: %zu sprites, %zu pages, %lld ms\n", atlas->size(), atlas->pages().size(), static_cast<long long>(ms));
  for (auto& p : atlas->pages()) std::printf("page %dx%d\n", p->width(), p->height());
  SoftwareRenderDevice dev(1400, 1400);
  Painter painter(dev);
  painter.Clear(Color(0.6f, 0.85f, 0.96f));
  float x = 4, y = 4, row = 0;
  for (const auto& name : atlas->Names()) {
    auto s = atlas->Find(name);
    float w = s->rect.w, h = s->rect.h;
    if (name.rfind("eye_", 0) == 0) { w *= 0.5f; h *= 0.5f; }
    if (x + w > 1396) { x = 4; y += row + 6; row = 0; }
    painter.DrawTexture(*s->texture, s->rect, {x, y, w, h});
    x += w + 6;
    row = std::max(row, h);
  }
  painter.Flush();
  if (const char* out = std::getenv("PB_ART_SHEET")) dev.screen().SavePng(out);
}

}  // namespace
}  // namespace engine
