#include "engine/render/art/ProceduralArt.h"

#include <cmath>
#include <future>

#include "engine/core/Log.h"
#include "engine/render/art/ArtStyle.h"

namespace engine {

namespace art {

Pic::Pic(float w, float h, float ppu_)
    : canvas(static_cast<int>(std::ceil(w * ppu_ + 2 * kMargin)), static_cast<int>(std::ceil(h * ppu_ + 2 * kMargin))),
      ppu(ppu_), W(std::round(w * ppu_)), H(std::round(h * ppu_)) {}

float Pic::Outline(float objectHeightPixels) const { return std::max(1.5f, 0.06f * objectHeightPixels); }

SpriteSource Pic::Finish(const std::string& name, glm::vec2 pivot, glm::vec4 border) {
  SpriteSource s;
  s.name = name;
  s.content = {static_cast<int>(kMargin), static_cast<int>(kMargin), static_cast<int>(W), static_cast<int>(H)};
  s.image = std::move(canvas.image());
  s.width = canvas.width();
  s.height = canvas.height();
  s.pivot = pivot;
  s.pixelsPerUnit = ppu;
  s.border = border;
  return s;
}

// One coat per skin, in skin order (their names are the translations' "skin/000NN/name"),
// then the enemy.
const std::vector<Coat>& CatCoats() {
  static const std::vector<Coat> coats = {
      {"0", Hex("#f4a340"), Hex("#d9822b"), Hex("#fff1d6"), {}, CoatPattern::Tabby},     // Tabby
      {"1", Hex("#fbfbff"), Hex("#dfe3ee"), Hex("#ffffff"), {}, CoatPattern::Tabby},     // Snowball
      {"2", Hex("#4a4a58"), Hex("#3f3f4c"), Hex("#6a6a7a"), {}, CoatPattern::Plain},     // Shadow
      {"3", Hex("#fff7ec"), Hex("#f4a340"), Hex("#ffffff"), Hex("#4a4a58"), CoatPattern::Patches},  // Calico
      {"4", Hex("#f3e6cf"), Hex("#6b4a3a"), Hex("#fffaf0"), {}, CoatPattern::Points},    // Siamese
      {"5", Hex("#3b3b47"), Hex("#30303b"), Hex("#ffffff"), {}, CoatPattern::Plain},     // Tuxedo
      {"6", Hex("#a4aabd"), Hex("#7d8399"), Hex("#eef0f6"), {}, CoatPattern::Tabby},     // Grey Stripe
      {"7", Hex("#f7bd7a"), Hex("#eea45a"), Hex("#fff4e2"), {}, CoatPattern::Plain},     // Ginger Puff
      {"8", Hex("#9a6a45"), Hex("#74492b"), Hex("#f1dcc4"), {}, CoatPattern::Tabby},     // Cocoa
      {"9", Hex("#f9d6c4"), Hex("#eeb39a"), Hex("#fff6f0"), {}, CoatPattern::Tabby},     // Peach
      {"10", Hex("#e3e8f4"), Hex("#5c6c98"), Hex("#f8faff"), {}, CoatPattern::Points},   // Moonlight
      {"11", Hex("#fff7ec"), Hex("#f08a3c"), Hex("#ffffff"), Hex("#c8642a"), CoatPattern::Patches},  // Marmalade
      {"enemy", Hex("#8a7ca8"), Hex("#6f6290"), Hex("#c9c0dd"), {}, CoatPattern::Tabby, true},
  };
  return coats;
}

const Coat& DogCoat() {
  static const Coat dog{"dog", Hex("#c98b4f"), Hex("#8a5a32"), Hex("#fff4e4"), {}, CoatPattern::Plain};
  return dog;
}

// The kittens of each skin, in skin order, then the enemy kitten.
const std::vector<Coat>& KittyCoats() {
  static const std::vector<Coat> coats = {
      {"0", Hex("#fff1d6"), Hex("#f0d2a0"), Hex("#ffffff"), {}, CoatPattern::Tabby},
      {"1", Hex("#ffffff"), Hex("#e6e9f2"), Hex("#ffffff"), {}, CoatPattern::Plain},
      {"2", Hex("#4a4a58"), Hex("#3f3f4c"), Hex("#f0f0f4"), {}, CoatPattern::Plain},
      {"3", Hex("#fff7ec"), Hex("#f4a340"), Hex("#ffffff"), Hex("#4a4a58"), CoatPattern::Patches},
      {"4", Hex("#f3e6cf"), Hex("#6b4a3a"), Hex("#fffaf0"), {}, CoatPattern::Points},
      {"5", Hex("#3b3b47"), Hex("#30303b"), Hex("#ffffff"), {}, CoatPattern::Plain},
      {"6", Hex("#b8b8c8"), Hex("#9898ac"), Hex("#ececf2"), {}, CoatPattern::Tabby},
      {"7", Hex("#f9c98f"), Hex("#f0ad68"), Hex("#fff6e8"), {}, CoatPattern::Plain},
      {"8", Hex("#a87850"), Hex("#80522f"), Hex("#f3e0ca"), {}, CoatPattern::Tabby},
      {"9", Hex("#fbe0d2"), Hex("#f0bda6"), Hex("#fff8f4"), {}, CoatPattern::Tabby},
      {"10", Hex("#e8ecf6"), Hex("#61719c"), Hex("#fafbff"), {}, CoatPattern::Points},
      {"11", Hex("#fff7ec"), Hex("#f08a3c"), Hex("#ffffff"), Hex("#c8642a"), CoatPattern::Patches},
      {"enemy", Hex("#8a7ca8"), Hex("#6f6290"), Hex("#c9c0dd"), {}, CoatPattern::Tabby, true},
  };
  return coats;
}

}  // namespace art

std::shared_ptr<SpriteAtlas> ProceduralArt::Build() {
  auto atlas = std::make_shared<SpriteAtlas>();
  art::DrawCharacters(*atlas);
  art::DrawProps(*atlas);
  art::DrawIcons(*atlas);
  art::DrawScenery(*atlas);
  atlas->Pack();
  return atlas;
}

namespace {

struct SharedArt {
  std::shared_ptr<SpriteAtlas> atlas;
  std::vector<TexturePtr> unpainted;  // the pages laid out at first use, in packing order
  std::future<std::shared_ptr<SpriteAtlas>> painting;
  bool painted = false;
};

SharedArt& State() {
  static SharedArt state = [] {
    SharedArt s;
    {
      art::LayoutOnly layoutOnly;
      s.atlas = ProceduralArt::Build();
    }
    s.unpainted = s.atlas->pages();
    return s;
  }();
  return state;
}

}  // namespace

SpriteAtlas& ProceduralArt::Shared() { return *State().atlas; }

void ProceduralArt::PaintSharedInBackground() {
#ifdef __EMSCRIPTEN__
  return;  // the browser build has no threads: the first draw paints on the main thread
#endif
  SharedArt& s = State();
  if (s.painted || s.painting.valid()) return;
  s.painting = std::async(std::launch::async, [] { return Build(); });
}

void ProceduralArt::PaintShared() {
  SharedArt& s = State();
  if (s.painted) return;
  s.painted = true;
  const std::shared_ptr<SpriteAtlas> full = s.painting.valid() ? s.painting.get() : Build();
  // The same pictures packed the same way: page for page, the painted pixels fit the layout.
  if (full->pages().size() != s.unpainted.size()) {
    Log::Error("art: the painted picture set does not fit its layout; pictures stay blank");
    return;
  }
  for (std::size_t i = 0; i < s.unpainted.size(); ++i) s.unpainted[i]->SetImage(full->pages()[i]->image());
}

int ProceduralArt::SkinCount() { return static_cast<int>(art::CatCoats().size()) - 1; }

}  // namespace engine
