/*
 * Lays queued pictures out on shared texture pages and hands out the sprites made from them by
 * name. Add fills the queue and Pack empties it, turning each entry into a sprite whose rectangle
 * leaves out the padding. An entry without pixels is laid out like the others and its place is
 * kept, so its pixels can arrive later through Paint or through whoever calls TakeUnpainted. Such
 * a place is given out once.
 */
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
  // Runs after the size is settled: a source without an image relies on the width and height its
  // caller set.
  if (source.content.Empty()) source.content = {0, 0, source.width, source.height};
  pending_.erase(
      std::remove_if(pending_.begin(), pending_.end(), [&](const SpriteSource& s) { return s.name == source.name; }),
      pending_.end());
  pending_.push_back(std::move(source));
}

// A 60 × 30 picture comes back as 64 × 34, its first pixel at (2, 2). Paint blits its argument at
// the padded corner, so pixels passed there must already have this form.
Image SpriteAtlas::Padded(const SpriteSource& source) {
  Image padded(source.width + 2 * kPadding, source.height + 2 * kPadding);
  padded.Blit(source.image, kPadding, kPadding);
  padded.BleedEdges(kPadding);
  return padded;
}

std::vector<SpriteSource> SpriteAtlas::TakePending() {
  std::vector<SpriteSource> taken;
  taken.swap(pending_);
  return taken;
}

void SpriteAtlas::Pack() {
  std::vector<SpriteSource*> order;
  for (SpriteSource& s : pending_) order.push_back(&s);
  // Tallest first, then by name: shelves fill well and the layout never depends on input order.
  std::sort(order.begin(), order.end(), [](const SpriteSource* a, const SpriteSource* b) {
    if (a->height != b->height) return a->height > b->height;
    return a->name < b->name;
  });

  // First the places: shelves on pages of pageSize_, a picture larger than a page on a page
  // of its own (page -1 here). Pages are then made only as tall as their pictures reach.
  struct Placed {
    SpriteSource* source;
    int page, x, y;  // the corner of the padded picture
  };
  std::vector<Placed> placed;
  std::vector<int> used;      // rows each page's pictures reach
  std::vector<bool> painted;  // whether any painted picture lands on the page
  int x = 0, y = 0, shelf = 0;
  for (SpriteSource* s : order) {
    const int w = s->width + 2 * kPadding, h = s->height + 2 * kPadding;
    if (w > pageSize_ || h > pageSize_) {
      placed.push_back({s, -1, 0, 0});
      continue;
    }
    if (used.empty()) used.push_back(0), painted.push_back(false), x = y = shelf = 0;
    // With a page size of 256, padded pictures of 150 × 100 and 120 × 80 go to (0, 0) and (0,
    // 100): 150 + 120 passes 256, so the second starts a new shelf below the first.
    if (x + w > pageSize_) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (y + h > pageSize_) used.push_back(0), painted.push_back(false), x = y = shelf = 0;
    placed.push_back({s, static_cast<int>(used.size()) - 1, x, y});
    used.back() = std::max(used.back(), y + h);
    painted.back() = painted.back() || !s->image.empty();
    x += w;
    shelf = std::max(shelf, h);
  }

  const auto owns = std::count_if(placed.begin(), placed.end(), [](const Placed& p) { return p.page < 0; });
  std::vector<TexturePtr> made;
  for (std::size_t i = 0; i < used.size(); ++i) {
    Image page = painted[i] ? Image(pageSize_, std::max(1, used[i])) : Image();
    // The number is the index the page will have in pages_, where this batch's oversized textures
    // are inserted ahead of it.
    const std::string name = "atlas page " + std::to_string(pages_.size() + static_cast<std::size_t>(owns) + i);
    made.push_back(std::make_shared<Texture>(std::move(page), name));
  }
  std::vector<TexturePtr> own;  // pictures larger than a page, in packing order after the pages
  for (const Placed& p : placed) {
    const SpriteSource& s = *p.source;
    TexturePtr tex;
    glm::ivec2 pageSize{s.width + 2 * kPadding, s.height + 2 * kPadding};
    if (p.page < 0) {
      tex = std::make_shared<Texture>(s.image.empty() ? Image() : Padded(s), s.name);
      own.push_back(tex);
    } else {
      tex = made[static_cast<std::size_t>(p.page)];
      pageSize = {pageSize_, std::max(1, used[static_cast<std::size_t>(p.page)])};
      if (!s.image.empty()) tex->EditImage().Blit(Padded(s), p.x, p.y);
    }
    // Packing a name with pixels drops any place left from an earlier unpainted layout, so Paint
    // then returns false for it.
    if (s.image.empty()) unpainted_[s.name] = {tex, p.x, p.y, pageSize};
    else unpainted_.erase(s.name);
    // The 120 × 80 padded picture at (0, 100) holds 116 × 76 pixels, so with the whole image as
    // content its rectangle starts at (2, 102).
    const RectF rect{static_cast<float>(p.x + kPadding + s.content.x), static_cast<float>(p.y + kPadding + s.content.y),
                     static_cast<float>(s.content.w), static_cast<float>(s.content.h)};
    sprites_[s.name] = std::make_shared<Sprite>(Sprite{s.name, tex, rect, s.pivot, s.pixelsPerUnit, s.border});
  }
  pages_.insert(pages_.end(), own.begin(), own.end());
  pages_.insert(pages_.end(), made.begin(), made.end());
  // Cleared last, because order and placed hold pointers into pending_.
  pending_.clear();
}

std::optional<SpriteAtlas::Place> SpriteAtlas::TakeUnpainted(const std::string& name) {
  auto it = unpainted_.find(name);
  if (it == unpainted_.end()) return std::nullopt;
  Place place = std::move(it->second);
  unpainted_.erase(it);
  return place;
}

bool SpriteAtlas::Paint(const std::string& name, const Image& padded) {
  const std::optional<Place> place = TakeUnpainted(name);
  if (!place) return false;
  Image& page = place->page->EditImage();
  // The first sprite painted on a page without pixels makes the whole page; later ones blit into
  // it.
  if (page.empty()) page = Image(place->pageSize.x, place->pageSize.y);
  page.Blit(padded, place->x, place->y);
  return true;
}

SpritePtr SpriteAtlas::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) {
    if (findListener_) findListener_(name);
    return it->second;
  }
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
