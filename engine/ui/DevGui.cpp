/*
 * Runs the developer overlay as a renderer pass and implements the box and label calls made during
 * it. DevGuiSystem::Draw publishes the painter in g_painter, calls the behaviours and then the
 * drawers, and takes the painter away again; Box and Label work only in between. Label keeps built
 * text meshes in the system's cache, and each pass ends by dropping those it did not draw.
 */
#include "engine/ui/DevGui.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"

namespace engine::ui {

namespace {

Painter* g_painter = nullptr;  // set only while a pass draws

bool InPass() {
  if (g_painter) return true;
  // Shared by Box and Label, so the warning appears once per run, not once per caller.
  static bool told = false;
  if (!told) {
    told = true;
    Log::Warning("DevGui: Box and Label draw only inside OnGUI (or a drawer added with AddDrawer)");
  }
  return false;
}

}  // namespace

// Creating the system adds the pass that calls OnGUI; without it nothing would draw this
// behaviour.
void GuiBehaviour::OnEnable() { DevGuiSystem::Get(); }

DevGuiSystem::DevGuiSystem() {
  RenderSystem::Get().AddOverlay(kOverlayOrder, [this](Painter& p) { Draw(p); });
}

DevGuiSystem& DevGuiSystem::Get() { return Engine::Current().GetSystem<DevGuiSystem>(); }

void DevGuiSystem::Draw(Painter& painter) {
  g_painter = &painter;
  for (GuiBehaviour* g : FindObjectsOfType<GuiBehaviour>()) Engine::Guarded(g, [g] { g->OnGUI(); });
  // Iterates over a copy because a drawer may add or remove drawers while it runs. Such changes
  // count from the next pass, so one removed now may still be called once more.
  const std::vector<Drawer> drawers = drawers_;
  for (const Drawer& d : drawers) Engine::Guarded(nullptr, [&] { d.draw(); });
  g_painter = nullptr;
  // Texts not drawn in this pass are let go.
  auto& cache = texts_;
  // The flag is cleared for survivors, so a label drawn in one pass and skipped in the next is
  // erased at the end of that next pass.
  for (auto it = cache.begin(); it != cache.end();) {
    if (!it->second.used) {
      it = cache.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

int DevGui::AddDrawer(std::function<void()> draw) {
  DevGuiSystem& s = DevGuiSystem::Get();
  const int id = s.nextId_++;
  s.drawers_.push_back({id, std::move(draw)});
  return id;
}

void DevGui::RemoveDrawer(int id) {
  std::erase_if(DevGuiSystem::Get().drawers_, [id](const DevGuiSystem::Drawer& d) { return d.id == id; });
}

void DevGui::Box(const RectF& rect, std::string_view text) {
  if (!InPass()) return;
  // Keeps the corners within half of either side: a 4x20 box gets radius 2 instead of 3.
  const float radius = std::min({3.f, rect.w * 0.5f, rect.h * 0.5f});
  g_painter->FillRoundedRect(rect, radius, Color(0.08f, 0.08f, 0.1f, 0.6f));
  g_painter->StrokeRoundedRect(rect, radius, 1.f, Color(1.f, 1.f, 1.f, 0.25f));
  if (!text.empty()) {
    GuiStyle style;
    style.alignment = TextAnchor::UpperCenter;
    Label({rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4}, text, style);
  }
}

void DevGui::Label(const RectF& rect, std::string_view text, const GuiStyle& style) {
  if (!InPass() || text.empty()) return;
  TextSettings s;
  s.fontSize = static_cast<float>(style.fontSize > 0 ? style.fontSize : kDefaultFontSize);
  s.style = style.fontStyle;
  s.alignment = style.alignment;
  s.wrap = style.wordWrap;
  s.richText = style.richText;
  s.box = {rect.w, rect.h};
  // Holds what shapes the mesh: text, size, style, alignment, wrapping, markup and box size.
  // Position and colour are left out because they are applied at drawing, so moving or recolouring
  // a label reuses its mesh.
  const std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}x{}", text, s.fontSize, static_cast<int>(s.style),
                                      static_cast<int>(s.alignment), s.wrap, s.richText, s.box.x, s.box.y);
  DevGuiSystem::CachedText& entry = DevGuiSystem::Get().texts_[key];
  // A new entry has neither flag nor texture. If building gives no texture, the flag set below
  // stops further tries in this pass, and the text is tried again in the next.
  if (!entry.used && !entry.mesh.texture) entry.mesh = BuildText(text, s);
  entry.used = true;
  if (!entry.mesh.texture) return;
  const TextureId tex = g_painter->Use(*entry.mesh.texture);
  // Quads are laid out relative to the box, so the rectangle's corner is added here.
  for (const TextQuad& q : entry.mesh.quads)
    g_painter->DrawTexture(tex, q.uv, {rect.x + q.dst.x, rect.y + q.dst.y, q.dst.w, q.dst.h},
                           q.ColorFor(style.textColor));
}

}  // namespace engine::ui
