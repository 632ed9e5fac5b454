#pragma once
// A text label: DejaVu text laid out in the element's rectangle, aligned, wrapped or not, with
// rich-text tags for colour, weight and size. The text is rasterised for the canvas's scale,
// again only when the text, its settings or that scale change.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  Text() = default;
  explicit Text(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // The same, written into the label's own storage (for a label rewritten every frame).
  void AssignText(std::string_view text) { text_.assign(text); }

  float fontSize = 14.f;                  // canvas units
  FontStyle fontStyle = FontStyle::Bold;  // the game's UI face (DejaVu Sans Bold)
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  float lineSpacing = 1.f;
  bool supportRichText = true;
  // A rim around every glyph, in canvas units (0: none), so that the text reads on any
  // background; its alpha follows the label's.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};

  // The size the text needs, unwrapped (width) and wrapped in the element's width (height).
  float preferredWidth();
  float preferredHeight();

  // The caret before byte `index` of the plain text: its x and the top and bottom of its line,
  // in local units.
  struct Caret {
    float x, top, bottom;
  };
  Caret CaretAt(std::size_t index);

  void Draw(UiDrawContext& context) override;

 private:
  TextSettings SettingsFor(float pixelScale) const;
  const TextMesh& MeshFor(const TextSettings& settings);
  float CurrentPixelScale() const;

  std::string text_;
  TextMesh mesh_;
  TextSettings builtFor_;
  std::string builtText_;
  bool built_ = false;
};

}  // namespace engine::ui
