#pragma once
// The level being made, drawn in the world: each kind as the kinds table draws it (the stage
// pictures' shapes, in the world's ground colours), the snapping grid, the design area a phone
// shows, the kill zone, and the selection with its handles. While a drag lasts it shows the
// level as the drag would leave it.
#include <functional>
#include <optional>

#include "engine/render/Renderer.h"
#include "src/editor/EditorFields.h"
#include "src/play/level/LevelFile.h"

namespace ZEB::editor {

class EditorView : public engine::Renderer {
 public:
  // What to draw: the level (or a drag's preview) and the selection.
  std::function<const LevelFile*()> level;
  std::function<std::optional<ObjectRef>()> selection;
  std::function<bool()> grid;
  int world = 0;

  void Draw(engine::Painter& painter, const glm::mat3& localToPixels, const engine::DrawContext& context) override;
  engine::RectF LocalBounds() const override;
};

// The rectangle (world units) that the kinds table draws an object in; empty for a setting.
engine::RectF ObjectBounds(const LevelFile& level, const ObjectRef& ref);

}  // namespace ZEB::editor
