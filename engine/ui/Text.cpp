/*
 * Turns a label's fields into TextSettings and keeps the TextMesh built from them. Drawing and
 * caret lookup share that mesh through MeshFor, while the preferred sizes go to TextExtent and
 * leave it alone. The mesh is laid out downwards from the box's top-left corner, so Draw and
 * CaretAt both flip y against the top of the rectangle.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

// The rectangle's size is part of the settings, so resizing the element rebuilds the mesh even
// when nothing wraps.
TextSettings Text::SettingsFor(float pixelScale) const {
  TextSettings s;
  s.fontSize = fontSize;
  s.pixelScale = pixelScale;
  s.style = fontStyle;
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  s.lineSpacing = lineSpacing;
  s.richText = supportRichText;
  s.box = rectTransform().size();
  return s;
}

const TextMesh& Text::MeshFor(const TextSettings& settings) {
  if (!built_ || settings != builtFor_ || text_ != builtText_) {
    // The old texture goes back in as the one to refill, so new text takes over the same texture
    // instead of allocating another.
    mesh_ = BuildText(text_, settings, mesh_.texture);
    builtFor_ = settings;
    builtText_ = text_;
    built_ = true;
  }
  return mesh_;
}

float Text::CurrentPixelScale() const {
  const Canvas* c = canvas();
  return c ? c->PixelScale({Screen::width(), Screen::height()}) : 1.f;
}

float Text::preferredWidth() {
  TextSettings s = SettingsFor(CurrentPixelScale());
  s.wrap = false;
  // Truncation is off as well, since a line dropped for lack of height would not count towards the
  // widest.
  s.truncate = false;
  return TextExtent(text_, s).x;
}

float Text::preferredHeight() {
  TextSettings s = SettingsFor(CurrentPixelScale());
  s.truncate = false;
  return TextExtent(text_, s).y;
}

Text::Caret Text::CaretAt(std::size_t index) {
  const TextSettings s = SettingsFor(CurrentPixelScale());
  const TextMesh& mesh = MeshFor(s);
  const RectF r = rectTransform().rect();
  index = std::min(index, mesh.plain.size());
  const TextLine* line = nullptr;
  // The first match wins: where a long word was cut, the index that ends one line also begins the
  // next, and the caret stays at the end of the upper one.
  for (const TextLine& l : mesh.lines)
    if (index >= l.begin && index <= l.end) {
      line = &l;
      break;
    }
  if (!line) {
    // No text: where the first character would stand.
    const float h = fontSize * 1.2f;
    // MiddleRight is 5, giving column 2 and row 1. With a font size of 14, h is 16.8, so in a box
    // 40 high starting at y 0 the caret runs from 28.4 down to 11.6.
    const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float x = col == 0 ? r.x : col == 1 ? r.x + r.w * 0.5f : r.xMax();
    const float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.h + h) * 0.5f : r.y + h;
    return {x, top, top - h};
  }
  const float x = line->x + MeasureText(std::string_view(mesh.plain).substr(line->begin, index - line->begin),
                                        fontStyle, fontSize, s.pixelScale);
  return {r.x + x, r.yMax() - line->top, r.yMax() - line->top - line->height};
}

void Text::Draw(UiDrawContext& ctx) {
  const Color base = DrawColor();
  if (text_.empty() || base.a <= 0.f) return;
  const TextMesh& mesh = MeshFor(SettingsFor(ctx.pixelScale));
  if (!mesh.texture) return;
  const RectF r = rectTransform().rect();
  const TextureId tex = ctx.painter.Use(*mesh.texture);
  auto draw = [&](glm::vec2 offset, const Color* only) {
    for (const TextQuad& q : mesh.quads) {
      Color c = q.ColorFor(base);
      if (c.a <= 0.f) continue;
      // The rim takes the outline's colour but multiplies the alphas: an outline of 0.5 on a glyph
      // of 0.5 is drawn at 0.25, so both fade together.
      if (only) c = Color(only->r, only->g, only->b, only->a * c.a);
      // Layout runs down from the box's top-left corner; local space runs up from the pivot.
      const float x0 = r.x + q.dst.x + offset.x, x1 = x0 + q.dst.w;
      const float y0 = r.yMax() - q.dst.y + offset.y, y1 = y0 - q.dst.h;
      ctx.painter.DrawQuad(tex, q.uv,
                           {Apply(ctx.toPixels, {x0, y0}), Apply(ctx.toPixels, {x1, y0}), Apply(ctx.toPixels, {x1, y1}),
                            Apply(ctx.toPixels, {x0, y1})},
                           c);
    }
  };
  if (outlineWidth > 0 && outlineColor.a > 0) {
    // The rim: the glyphs in the outline's colour, shifted round a circle.
    constexpr int kSteps = 12;
    for (int i = 0; i < kSteps; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSteps;
      draw({outlineWidth * std::cos(a), outlineWidth * std::sin(a)}, &outlineColor);
    }
  }
  // Drawn last so that the glyphs cover the inner part of the rim.
  draw({0, 0}, nullptr);
}

}  // namespace engine::ui
