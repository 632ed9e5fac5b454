#pragma once
// The editor's pointer (mouse or touch) in world units: a press on a handle of the selection
// drags that handle, on an object selects it and drags it, on empty space lets go of the
// selection. With a palette entry chosen, the release places it (a tap places it where tapped,
// a drag from the palette where it is dropped). A drag is one change, made on release; while it
// lasts, Preview() is the level as it would be.
#include <optional>

#include <glm/vec2.hpp>

#include "src/editor/EditorLevel.h"

namespace ZEB::editor {

class EditorPointer {
 public:
  // How near a handle a press takes it, and how far a press must travel to be a drag.
  static constexpr float kHandleReach = 0.3f;
  static constexpr float kDragStart = 0.05f;

  explicit EditorPointer(EditorLevel& level) : level_(level) {}

  // The entry the next release places; none to select and move again.
  void Choose(const PaletteEntry* entry) { chosen_ = entry; }
  const PaletteEntry* chosen() const { return chosen_; }

  void Down(glm::vec2 at);
  void Move(glm::vec2 at);
  // False when the change the release asked for was refused (EditorLevel::refusal()).
  bool Up(glm::vec2 at);

  bool pressed() const { return pressed_; }
  // The level with the drag in progress applied, unchecked; none when nothing is being dragged.
  std::optional<LevelFile> Preview() const;

 private:
  bool Dragged() const;

  EditorLevel& level_;
  const PaletteEntry* chosen_ = nullptr;
  bool pressed_ = false;
  glm::vec2 from_{0, 0}, to_{0, 0};
  int handle_ = -1;      // the handle being dragged
  bool moving_ = false;  // the selection is being dragged
};

}  // namespace ZEB::editor
