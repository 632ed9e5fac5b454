/*
 * Gives a selected list object its draggable points and turns the drag of one into new field
 * values. Handles() builds the points from the object's stored fields, and DragHandle() calls it
 * again to find the name behind an index, so the order of each returned list ties the two
 * together. Nothing is changed here: the caller applies the pairs.
 */
#include "src/editor/EditorHandles.h"

namespace ZEB::editor {

std::vector<Handle> Handles(const LevelFile& level, const ObjectRef& ref) {
  if (!Exists(level, ref) || !IsListKind(ref.kind)) return {};
  const auto i = static_cast<std::size_t>(ref.index);
  if (ref.kind == "floor") {
    const LevelFloor& f = level.floors[i];
    return {{"x0", {f.x0, f.top}}, {"x1", {f.x1, f.top}}};
  }
  if (ref.kind == "ramp") {
    const LevelRamp& r = level.ramps[i];
    return {{"x0", {r.x0, r.y0}}, {"x1", {r.x1, r.y1}}};
  }
  if (ref.kind == "wall") {
    const LevelWall& w = level.walls[i];
    return {{"bottom", {w.x, w.bottom}}, {"top", {w.x, w.top}}};
  }
  if (ref.kind == "cat") {
    const LevelCat& c = level.cats[i];
    const float way = c.faceRight ? 1.f : -1.f;
    return {{"minLength", {c.x + way * c.minLength, c.y}}, {"maxLength", {c.x + way * c.maxLength, c.y}}};
  }
  return {};
}

std::vector<std::pair<std::string, double>> DragHandle(const LevelFile& level, const ObjectRef& ref, int index,
                                                       glm::vec2 point) {
  const std::vector<Handle> handles = Handles(level, ref);
  if (index < 0 || index >= static_cast<int>(handles.size())) return {};
  const std::string& name = handles[static_cast<std::size_t>(index)].name;
  if (ref.kind == "floor") return {{name, point.x}};
  if (ref.kind == "ramp") return {{name, point.x}, {index == 0 ? "y0" : "y1", point.y}};
  if (ref.kind == "wall") return {{name, point.y}};
  if (ref.kind == "cat") {
    const LevelCat& c = level.cats[static_cast<std::size_t>(ref.index)];
    // A cat's lengths run the way it faces, so the offset is given that sign: a cat at x 3 facing
    // left, dragged to x 1, gets (1 - 3) * -1 = 2.
    return {{name, (point.x - c.x) * (c.faceRight ? 1.f : -1.f)}};
  }
  return {};
}

}  // namespace ZEB::editor
