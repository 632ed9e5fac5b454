#include "engine/render/SpriteAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kPadding = 2;  // transparent pixels around each picture, against filtering bleed
}

void SpriteAtlas::Add(SpriteSource source) {
  if (!source.image.empty()) {
    source.width = source.image.width();
    source.height = source.image.height();
  }
  if (source.content.Empty()) source.content = {0, 0, source.width, source.height};
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const SpriteSource& s) { return s.name == source.name; }),
                 pending_.end());
  pending_.push_back(std::move(source));
}

void SpriteAtlas::Pack() {
  std::vector<SpriteSource*> order;
  for (SpriteSource& s : pending_) order.push_back(&s);
  // Tallest first, then by name: shelves fill well and the layout never depends on input order.
  std::sort(order.begin(), order.end(), [](const SpriteSource* a, const SpriteSource* b) {
    if (a->height != b->height) return a->height > b->height;
    return a->name < b->name;
  });

  struct Placed {
    SpriteSource* source;
    int page, x, y;
  };
  std::vector<Placed> placed;
  std::vector<Image> pageImages;  // left empty while no painted picture lands on the page
  int x = 0, y = 0, shelf = 0;
  auto newPage = [&] {
    pageImages.emplace_back();
    x = y = shelf = 0;
  };
  for (SpriteSource* s : order) {
    const int w = s->width + 2 * kPadding, h = s->height + 2 * kPadding;
    const bool painted = !s->image.empty();
    Image padded;
    if (painted) {
      padded = Image(w, h);
      padded.Blit(s->image, kPadding, kPadding);
      padded.BleedEdges(kPadding);
    }
    if (w > pageSize_ || h > pageSize_) {  // a page of its own, exactly its size
      auto tex = std::make_shared<Texture>(std::move(padded), s->name);
      pages_.push_back(tex);
      const RectF rect{static_cast<float>(s->content.x + kPadding), static_cast<float>(s->content.y + kPadding),
                       static_cast<float>(s->content.w), static_cast<float>(s->content.h)};
      sprites_[s->name] = std::make_shared<Sprite>(Sprite{s->name, tex, rect, s->pivot, s->pixelsPerUnit, s->border});
      continue;
    }
    if (pageImages.empty()) newPage();
    if (x + w > pageSize_) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (y + h > pageSize_) newPage();
    if (painted) {
      if (pageImages.back().empty()) pageImages.back() = Image(pageSize_, pageSize_);
      pageImages.back().Blit(padded, x, y);
    }
    placed.push_back({s, static_cast<int>(pageImages.size()) - 1, x + kPadding, y + kPadding});
    x += w;
    shelf = std::max(shelf, h);
  }

  std::vector<TexturePtr> made;
  for (std::size_t i = 0; i < pageImages.size(); ++i) {
    // Trim unused rows of the last shelf so small atlases stay small.
    int used = 0;
    for (const Placed& p : placed)
      if (p.page == static_cast<int>(i)) used = std::max(used, p.y + p.source->height + kPadding);
    Image page;
    if (!pageImages[i].empty())
      page = used < pageSize_ ? pageImages[i].Crop({0, 0, pageSize_, std::max(1, used)}) : std::move(pageImages[i]);
    made.push_back(std::make_shared<Texture>(std::move(page), "atlas page " + std::to_string(pages_.size() + i)));
  }
  for (const Placed& p : placed) {
    const SpriteSource& s = *p.source;
    const RectF rect{static_cast<float>(p.x + s.content.x), static_cast<float>(p.y + s.content.y), static_cast<float>(s.content.w),
                     static_cast<float>(s.content.h)};
    sprites_[s.name] = std::make_shared<Sprite>(Sprite{s.name, made[p.page], rect, s.pivot, s.pixelsPerUnit, s.border});
  }
  pages_.insert(pages_.end(), made.begin(), made.end());
  pending_.clear();
}

SpritePtr SpriteAtlas::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  if (!warned_[name]) {
    warned_[name] = true;
    Log::Warning("no sprite named \"" + name + "\"");
  }
  return nullptr;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : sprites_) names.push_back(name);
  return names;
}

}  // namespace engine
