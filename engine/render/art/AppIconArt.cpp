// The game's icon for desktops and menus: the stretch cat's head, eyes open, over a patch of
// sky and grass in a rounded tile. Painted at the size asked for rather than scaled, so every
// size keeps crisp edges.
#include <algorithm>
#include <cmath>

#include "engine/render/art/ArtStyle.h"
#include "engine/render/art/ProceduralArt.h"

namespace engine {

Image ProceduralArt::AppIcon(int size) {
  using namespace art;
  ArtCanvas c(size, size);
  const float s = static_cast<float>(size);

  const Shape tile = RoundBox({s / 2, s / 2}, {s * 0.47f, s * 0.47f}, s * 0.2f);
  c.Blob(tile, {palette::kSkyTop, palette::kOutline, std::max(1.f, s * 0.03f), s * 0.08f}, [&](const Shape& inner) {
    c.Paint(Intersect(Ellipse({s * 0.5f, s * 1.02f}, {s * 0.75f, s * 0.3f}), inner), palette::kGrass);
  });

  // The head as the game draws it (0.8 × 0.9 world units), about four fifths of the tile high.
  constexpr float kHeadW = 0.8f, kHeadH = 0.9f;
  const float ppu = s * 0.8f / kHeadH;
  const SpriteSource head = CatHeadPicture(CatCoats().front(), "app_icon_head", kHeadW, kHeadH, ppu);
  const float left = (s - kHeadW * ppu) / 2 - Pic::kMargin, top = s * 0.14f - Pic::kMargin;
  c.Place(head.image, static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));

  // The eyes sit where the game sets them: 0.17 units either side of the face's centre, 0.02 above.
  const SpriteSource eye = EyePicture("open", ppu);
  const glm::vec2 face{left + Pic::kMargin + kHeadW * ppu * 0.5f, top + Pic::kMargin + kHeadH * ppu * 0.6f};
  const float half = static_cast<float>(eye.image.width()) / 2;
  for (float side : {-1.f, 1.f}) {
    const glm::vec2 at{face.x + side * 0.17f * ppu - half, face.y - 0.02f * ppu - half};
    c.Place(eye.image, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), side < 0);
  }
  return std::move(c.image());
}

}  // namespace engine
