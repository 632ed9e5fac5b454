#pragma once
// Lays text out in a box and rasterises it with SDL_ttf: lines broken at spaces (and inside a
// word too long for a line), aligned in the box, each run of one style drawn once into the
// text's texture, white, so that quads tint it with the run's colour.
//
// Layout units are the caller's (canvas units for labels, pixels for the developer overlay);
// text is rasterised at fontSize × pixelScale pixels so that it stays sharp on the screen.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextSettings {
  float fontSize = 14.f;   // layout units
  float pixelScale = 1.f;  // pixels per layout unit
  FontStyle style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // break lines at the box's width (a width of 0 never breaks)
  bool truncate = false;  // drop the lines that do not fit the box's height
  float lineSpacing = 1.f;
  bool richText = true;
  glm::vec2 box{0.f, 0.f};  // layout units
  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// One piece of rasterised text: where it goes (layout units from the box's top-left corner,
// y down) and which part of the texture it shows.
struct TextQuad {
  RectF dst;
  RectF uv;
  std::optional<Color> tagColor;  // none: the label's colour

  // The colour drawn for a label of colour `base`: a tag's colour keeps the label's alpha.
  Color ColorFor(Color base) const {
    return tagColor ? Color(tagColor->r, tagColor->g, tagColor->b, tagColor->a * base.a) : base;
  }
};

// One laid-out line, for carets: its place (layout units, y down from the box's top) and the
// bytes of the plain text it shows.
struct TextLine {
  float x = 0, top = 0, height = 0;
  std::size_t begin = 0, end = 0;
};

struct TextMesh {
  TexturePtr texture;  // null when nothing is drawn
  std::vector<TextQuad> quads;
  std::vector<TextLine> lines;
  glm::vec2 size{0.f, 0.f};  // the text's own extent: widest line, height of all lines
  std::string plain;         // the text without its tags
};

// Lays out and rasterises. `reuse`, when given, receives the new pixels in place of a new
// texture (so that a label that changes every frame keeps one texture).
TextMesh BuildText(std::string_view text, const TextSettings& settings, TexturePtr reuse = nullptr);

// BuildText's `size`, without rasterising.
glm::vec2 TextExtent(std::string_view text, const TextSettings& settings);

// The width of one line of plain text in layout units.
float MeasureText(std::string_view text, FontStyle style, float fontSize, float pixelScale);

}  // namespace engine::ui
