#pragma once
// The contents of a menu view made the first time the menu opens: every level carries menus
// that most plays never open, so a level load makes only their closed roots (which keep the
// menus' place among their siblings) and the components that act at load.
#include <functional>
#include <utility>

#include "engine/core/Engine.h"

namespace ZEB {

class DeferredView {
 public:
  // `build` makes the contents; it runs once, at the first Ensure.
  void Set(std::function<void()> build) { build_ = std::move(build); }
  // Makes the contents if they are still to be made, as one unit (their components wake
  // once every field is set, as in a scene builder).
  void Ensure() {
    if (!build_) return;
    const std::function<void()> build = std::move(build_);
    build_ = nullptr;
    engine::ConstructionScope scope;
    build();
  }

 private:
  std::function<void()> build_;
};

}  // namespace ZEB
