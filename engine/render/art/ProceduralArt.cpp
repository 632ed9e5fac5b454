#include "engine/render/art/ProceduralArt.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/render/art/ArtStyle.h"

namespace engine {

namespace art {

Pic::Pic(float w, float h, float ppu_)
    : canvas(static_cast<int>(std::ceil(w * ppu_ + 2 * kMargin)), static_cast<int>(std::ceil(h * ppu_ + 2 * kMargin))),
      ppu(ppu_),
      W(std::round(w * ppu_)),
      H(std::round(h * ppu_)) {}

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
      {"0", Hex("#f4a340"), Hex("#d9822b"), Hex("#fff1d6"), {}, CoatPattern::Tabby},                 // Tabby
      {"1", Hex("#fbfbff"), Hex("#dfe3ee"), Hex("#ffffff"), {}, CoatPattern::Tabby},                 // Snowball
      {"2", Hex("#4a4a58"), Hex("#3f3f4c"), Hex("#6a6a7a"), {}, CoatPattern::Plain},                 // Shadow
      {"3", Hex("#fff7ec"), Hex("#f4a340"), Hex("#ffffff"), Hex("#4a4a58"), CoatPattern::Patches},   // Calico
      {"4", Hex("#f3e6cf"), Hex("#6b4a3a"), Hex("#fffaf0"), {}, CoatPattern::Points},                // Siamese
      {"5", Hex("#3b3b47"), Hex("#30303b"), Hex("#ffffff"), {}, CoatPattern::Plain},                 // Tuxedo
      {"6", Hex("#a4aabd"), Hex("#7d8399"), Hex("#eef0f6"), {}, CoatPattern::Tabby},                 // Grey Stripe
      {"7", Hex("#f7bd7a"), Hex("#eea45a"), Hex("#fff4e2"), {}, CoatPattern::Plain},                 // Ginger Puff
      {"8", Hex("#9a6a45"), Hex("#74492b"), Hex("#f1dcc4"), {}, CoatPattern::Tabby},                 // Cocoa
      {"9", Hex("#f9d6c4"), Hex("#eeb39a"), Hex("#fff6f0"), {}, CoatPattern::Tabby},                 // Peach
      {"10", Hex("#e3e8f4"), Hex("#5c6c98"), Hex("#f8faff"), {}, CoatPattern::Points},               // Moonlight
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

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = [] {
    std::vector<Recipe> list;
    CharacterRecipes(list);
    PropRecipes(list);
    IconRecipes(list);
    SceneryRecipes(list);
    return list;
  }();
  return recipes;
}

}  // namespace art

std::shared_ptr<SpriteAtlas> ProceduralArt::Build() {
  auto atlas = std::make_shared<SpriteAtlas>();
  for (const art::Recipe& recipe : art::Recipes()) recipe(*atlas);
  atlas->Pack();
  return atlas;
}

namespace {

using Pieces = std::vector<std::pair<std::string, Image>>;  // painted pictures, padded for their page

// Paints one recipe's pictures, on whichever thread.
Pieces PaintRecipe(std::size_t recipe) {
  SpriteAtlas scratch;
  art::Recipes()[recipe](scratch);
  Pieces pieces;
  for (const SpriteSource& source : scratch.TakePending())
    pieces.emplace_back(source.name, SpriteAtlas::Padded(source));
  return pieces;
}

enum class Paint { Waiting, Painting, Done };

// The game's atlas: laid out at once, then painted a recipe at a time, by workers (what was
// looked up first, then the rest in `order`) and by the drawing thread for what it is about to
// draw. Painted pictures wait in `finished` until the drawing thread puts them on their pages,
// which it does only when it needs them (or once everything is painted), so that a page is
// uploaded again rarely.
struct SharedArt {
  SharedArt();
  ~SharedArt();

  std::shared_ptr<SpriteAtlas> atlas;
  std::vector<TexturePtr> pages;  // the pages laid out here (later packs add their own)
  bool onDevice = false;          // the pages' pixels live on the window's renderer only
  bool released = false;
  std::map<std::string, std::size_t> recipeOf;  // the recipe that paints each picture
  // The order in which the recipes are painted ahead: what every level may draw first, the
  // coats of the other skins (seen only once chosen, or in the skin panel) last.
  std::vector<std::size_t> order;
  // Drawing thread only: recipes of pictures looked up (and so about to be drawn).
  std::vector<bool> used;
  std::vector<std::size_t> toPaint;  // looked up since the last frame

  std::mutex mutex;  // guards what follows
  std::condition_variable painted;
  std::condition_variable taken;  // the drawing thread took the painted pictures
  std::vector<Paint> state;
  std::vector<std::size_t> wanted;  // recipes looked up, for the workers to paint first
  Pieces finished;
  std::size_t finishedBytes = 0;
  std::size_t done = 0;
  bool stop = false;
  std::vector<std::thread> workers;
};

SharedArt::SharedArt() : atlas(std::make_shared<SpriteAtlas>()) {
  {
    art::LayoutOnly layoutOnly;
    const std::vector<art::Recipe>& recipes = art::Recipes();
    for (std::size_t i = 0; i < recipes.size(); ++i) {
      SpriteAtlas scratch;
      recipes[i](scratch);
      for (SpriteSource& source : scratch.TakePending()) {
        recipeOf[source.name] = i;
        atlas->Add(std::move(source));
      }
    }
    atlas->Pack();
    pages = atlas->pages();
    std::vector<bool> otherSkin(recipes.size(), false);
    for (const auto& [name, recipe] : recipeOf)
      if ((name.starts_with("cat_") || name.starts_with("kitty_")) && !name.ends_with("_0") &&
          !name.ends_with("_enemy"))
        otherSkin[recipe] = true;
    for (bool later : {false, true})
      for (std::size_t i = 0; i < recipes.size(); ++i)
        if (otherSkin[i] == later) order.push_back(i);
    used.assign(recipes.size(), false);
    state.assign(recipes.size(), Paint::Waiting);
  }
  atlas->SetFindListener([this](const std::string& name) {
    auto it = recipeOf.find(name);
    if (it == recipeOf.end() || used[it->second]) return;
    used[it->second] = true;
    toPaint.push_back(it->second);
    {
      std::lock_guard lock(mutex);
      wanted.push_back(it->second);
    }
    taken.notify_one();
  });
}

SharedArt::~SharedArt() {
  {
    std::lock_guard lock(mutex);
    stop = true;  // each worker ends after the recipe in hand
  }
  taken.notify_all();
  for (std::thread& worker : workers) worker.join();
}

SharedArt& State() {
  static SharedArt state;
  return state;
}

void Finish(SharedArt& s, std::size_t recipe, Pieces pieces) {
  {
    std::lock_guard lock(s.mutex);
    for (auto& piece : pieces) {
      s.finishedBytes += static_cast<std::size_t>(piece.second.width()) *
                         static_cast<std::size_t>(piece.second.height()) * sizeof(Rgba8);
      s.finished.push_back(std::move(piece));
    }
    s.state[recipe] = Paint::Done;
    ++s.done;
  }
  s.painted.notify_all();
}

// Paints the recipe here unless it is painted or being painted; then waits until it is.
void EnsurePainted(SharedArt& s, std::size_t recipe) {
  std::unique_lock lock(s.mutex);
  if (s.state[recipe] == Paint::Waiting) {
    s.state[recipe] = Paint::Painting;
    lock.unlock();
    Finish(s, recipe, PaintRecipe(recipe));
    return;
  }
  s.painted.wait(lock, [&] { return s.state[recipe] == Paint::Done; });
}

// In a window the workers paint ahead of the frames by this much at most: what they have
// painted waits here until a frame sends it to the renderer. What was looked up is painted
// whatever waits, since the next frame draws it.
constexpr std::size_t kMostPaintedAhead = 4 << 20;
constexpr unsigned kMostPaintWorkers = 3;

// The next recipe for a worker to paint (marked as being painted), if any is left; under the
// lock. `next` is where this worker's walk through `order` has got to.
std::optional<std::size_t> TakeRecipe(SharedArt& s, std::size_t& next, bool mayPaintAhead) {
  while (!s.wanted.empty()) {
    const std::size_t recipe = s.wanted.back();
    s.wanted.pop_back();
    if (s.state[recipe] == Paint::Waiting) return recipe;
  }
  if (!mayPaintAhead) return std::nullopt;
  while (next < s.order.size() && s.state[s.order[next]] != Paint::Waiting) ++next;
  if (next == s.order.size()) return std::nullopt;
  return s.order[next];
}

void PaintInOrder(SharedArt& s) {
  RunAsBackgroundWork();
  for (std::size_t next = 0;;) {
    std::size_t recipe;
    {
      std::unique_lock lock(s.mutex);
      std::optional<std::size_t> taken;
      s.taken.wait(lock, [&] {
        if (s.stop) return true;
        taken = TakeRecipe(s, next, !s.onDevice || s.finishedBytes < kMostPaintedAhead);
        return taken.has_value() || next == s.order.size();
      });
      if (!taken) return;  // stopped, or nothing is left to paint
      recipe = *taken;
      s.state[recipe] = Paint::Painting;
    }
    Finish(s, recipe, PaintRecipe(recipe));
  }
}

void PutFinishedOnPages(SharedArt& s) {
  Pieces pieces;
  {
    std::lock_guard lock(s.mutex);
    pieces.swap(s.finished);
    s.finishedBytes = 0;
  }
  s.taken.notify_all();
  for (auto& [name, image] : pieces) {
    if (!s.onDevice) {
      s.atlas->Paint(name, image);
      continue;
    }
    // In a window a page's pixels go to the renderer a picture at a time: the whole page is
    // never held here beside the renderer's copy.
    if (std::optional<SpriteAtlas::Place> place = s.atlas->TakeUnpainted(name))
      place->page->AddRegion(place->pageSize, place->x, place->y, std::move(image));
  }
}

}  // namespace

SpriteAtlas& ProceduralArt::Shared() { return *State().atlas; }

void ProceduralArt::PaintSharedInBackground() {
  SharedArt& s = State();
  s.onDevice = true;
#ifdef __EMSCRIPTEN__
  return;  // the browser build has no threads: the page paints ahead between frames (PaintAhead)
#endif
  if (!s.workers.empty()) return;
  // A few cores, the drawing thread's left alone.
  const unsigned cores = std::thread::hardware_concurrency();
  const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMostPaintWorkers);
  for (unsigned i = 0; i < count; ++i) s.workers.emplace_back(PaintInOrder, std::ref(s));
}

bool ProceduralArt::PaintAhead(double seconds) {
  SharedArt& s = State();
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (std::size_t recipe : s.order) {
    {
      std::lock_guard lock(s.mutex);
      if (s.state[recipe] != Paint::Waiting) continue;
      s.state[recipe] = Paint::Painting;
    }
    Finish(s, recipe, PaintRecipe(recipe));
    if (std::chrono::steady_clock::now() >= until) break;
  }
  std::lock_guard lock(s.mutex);
  return s.done == s.state.size();
}

void ProceduralArt::ReleaseUploadedPages(const RenderDevice& device) {
  SharedArt& s = State();
  if (!s.onDevice || s.released) return;
  {
    std::lock_guard lock(s.mutex);
    if (s.done != s.state.size() || !s.finished.empty()) return;
  }
  for (const TexturePtr& page : s.pages)
    if (device.NeedsUpload(*page)) return;
  for (const TexturePtr& page : s.pages) page->ReleasePixels();
  s.released = true;
}

void ProceduralArt::PaintInUse() {
  SharedArt& s = State();
  bool put = !s.toPaint.empty();
  for (std::size_t recipe : s.toPaint) EnsurePainted(s, recipe);
  s.toPaint.clear();
  if (!put) {
    // The last of the worker's pictures; in a window every picture as soon as it is painted,
    // as its own small upload, so that painted pictures do not pile up here.
    std::lock_guard lock(s.mutex);
    put = (s.onDevice || s.done == s.state.size()) && !s.finished.empty();
  }
  if (put) PutFinishedOnPages(s);
}

void ProceduralArt::PaintShared() {
  SharedArt& s = State();
  for (std::size_t recipe = 0; recipe < s.state.size(); ++recipe) EnsurePainted(s, recipe);
  s.toPaint.clear();
  PutFinishedOnPages(s);
}

int ProceduralArt::SkinCount() { return static_cast<int>(art::CatCoats().size()) - 1; }

}  // namespace engine
