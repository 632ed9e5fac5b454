#pragma once
// The immediate-mode overlay of developer tools: boxes and labels that code draws anew in every
// drawing pass, over everything else (the frame-rate counter, debug text). Coordinates are
// screen pixels from the top-left corner, y down.
//
// Drawing happens in OnGUI: every active, enabled GuiBehaviour gets it once per drawn frame, in
// creation order, then every function added with AddDrawer. Box and Label called anywhere
// else draw nothing (and say so once in the log).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Painter;
}

namespace engine::ui {

struct GuiStyle {
  int fontSize = 0;  // pixels; 0: the overlay's default (13)
  FontStyle fontStyle = FontStyle::Normal;
  Color textColor = Color::White();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = true;
  bool richText = true;
};

class GuiBehaviour : public Component {
 public:
  virtual void OnGUI() = 0;
  void OnEnable() override;
};

class DevGui {
 public:
  // A box with an optional caption, centred at its top.
  static void Box(const RectF& rect, std::string_view text = {});
  static void Label(const RectF& rect, std::string_view text, const GuiStyle& style = {});

  // A function drawn in every pass; returns an id for RemoveDrawer.
  static int AddDrawer(std::function<void()> draw);
  static void RemoveDrawer(int id);

  static constexpr int kDefaultFontSize = 13;
};

// The renderer pass behind DevGui (made on first use).
class DevGuiSystem : public EngineSystem {
 public:
  DevGuiSystem();
  static DevGuiSystem& Get();
  static constexpr int kOverlayOrder = 1'000'000;  // over the canvases

 private:
  friend class DevGui;
  void Draw(Painter& painter);
  struct Drawer {
    int id;
    std::function<void()> draw;
  };
  std::vector<Drawer> drawers_;
  // Rasterised labels, kept while they are drawn pass after pass.
  struct CachedText {
    TextMesh mesh;
    bool used = false;
  };
  std::map<std::string, CachedText> texts_;
  int nextId_ = 1;
};

}  // namespace engine::ui
