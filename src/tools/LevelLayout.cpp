#include "src/tools/LevelLayout.h"

#include <cmath>

namespace ZEB::tools {
namespace {

// A level's layout as points to match: each floor, ramp, wall and cat one item of several numbers.
struct Item {
  int kind;  // items match only items of their kind: 0 floor, 1 cat, 2 ramp, 3 wall
  std::vector<float> values;
};

std::vector<Item> LayoutOf(const LevelFile& f, bool mirrored) {
  const float cx = f.camera.x;
  auto x = [&](float v) { return mirrored ? 2 * cx - v : v; };
  std::vector<Item> items;
  for (const LevelFloor& fl : f.floors) {
    const float a = x(fl.x0), b = x(fl.x1);
    items.push_back({0, {std::min(a, b), std::max(a, b), fl.top, fl.thickness}});
  }
  for (const LevelRamp& r : f.ramps) {
    const bool swap = x(r.x0) > x(r.x1);
    items.push_back({2, {swap ? x(r.x1) : x(r.x0), swap ? r.y1 : r.y0, swap ? x(r.x0) : x(r.x1), swap ? r.y0 : r.y1}});
  }
  for (const LevelWall& w : f.walls) items.push_back({3, {x(w.x), w.bottom, w.top, w.width}});
  for (const LevelCat& c : f.cats)
    if (!c.enemy) items.push_back({1, {x(c.x), c.y, (c.faceRight != mirrored) ? 1.f : 0.f}});
  return items;
}

bool Near(const Item& a, const Item& b, float distance) {
  if (a.kind != b.kind || a.values.size() != b.values.size()) return false;
  for (std::size_t i = 0; i < a.values.size(); ++i)
    if (std::fabs(a.values[i] - b.values[i]) > distance) return false;
  return true;
}

// Every item of the shorter list pairs with its own item of the other (the first free one near
// it), and what is left over of the other is at most one floor: a ledge added under a prop.
bool Matches(const std::vector<Item>& a, const std::vector<Item>& b, float distance) {
  const std::vector<Item>& fewer = a.size() <= b.size() ? a : b;
  const std::vector<Item>& more = a.size() <= b.size() ? b : a;
  if (more.size() > fewer.size() + 1) return false;
  std::vector<bool> used(more.size(), false);
  for (const Item& item : fewer) {
    bool found = false;
    for (std::size_t j = 0; j < more.size() && !found; ++j)
      if (!used[j] && Near(item, more[j], distance)) used[j] = found = true;
    if (!found) return false;
  }
  for (std::size_t j = 0; j < more.size(); ++j)
    if (!used[j] && more[j].kind != 0) return false;
  return true;
}

}  // namespace

LayoutMatch CompareLayouts(const LevelFile& a, const LevelFile& b, float distance) {
  const std::vector<Item> la = LayoutOf(a, false);
  if (Matches(la, LayoutOf(b, false), distance)) return LayoutMatch::Same;
  if (Matches(la, LayoutOf(b, true), distance)) return LayoutMatch::Mirrored;
  return LayoutMatch::None;
}

std::vector<SimilarPair> SimilarLevels(const std::vector<const LevelFile*>& levels) {
  std::vector<SimilarPair> out;
  for (std::size_t i = 0; i < levels.size(); ++i)
    for (std::size_t j = i + 1; j < levels.size(); ++j) {
      if (!levels[i] || !levels[j]) continue;
      const LayoutMatch m = CompareLayouts(*levels[i], *levels[j]);
      if (m != LayoutMatch::None) out.push_back({i, j, m});
    }
  return out;
}

}  // namespace ZEB::tools
