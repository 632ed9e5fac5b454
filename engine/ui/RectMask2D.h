#pragma once
// Clips the drawing of the elements below it to its rectangle (its screen-aligned bounds), and
// lets the pointer hit them only inside it: the viewport of a scroll view.
#include "engine/core/Component.h"

namespace engine::ui {

class RectMask2D : public Component {};

}  // namespace engine::ui
