#include "engine/render/art/ProceduralArt.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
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

// Whether a picture belongs to a look that a first start does not show: another skin than the
// first ("cat_head_3", "kitty_tail_enemy"), the dog, another world than the meadow.
bool OfAnotherLook(const std::string& name) {
  if (name.rfind("dog_", 0) == 0) return true;
  const std::string last = name.substr(name.rfind('_') + 1);
  if (last == "enemy" || last == "beach" || last == "snow" || last == "town" || last == "night") return true;
  return !last.empty() && last != "0" && last.find_first_not_of("0123456789") == std::string::npos;
}

// Recipe order, but the recipes of looks a first start does not show last: painted ahead
// between the frames of the start (in the browser) or on the worker, the start's own come
// first.
std::vector<std::size_t> PaintingOrder(const std::map<std::string, std::size_t>& recipeOf, std::size_t count) {
  std::vector<bool> first(count, false);
  for (const auto& [name, recipe] : recipeOf)
    if (!OfAnotherLook(name)) first[recipe] = true;
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::stable_partition(order.begin(), order.end(), [&](std::size_t recipe) { return first[recipe]; });
  return order;
}

// The game's atlas: laid out at once, then painted a recipe at a time, by a worker in painting
// order and by the drawing thread for what it is about to draw. Painted pictures wait in
// `finished` until the drawing thread puts them on their pages, which it does only when it
// needs them (or once everything is painted), so that a page is uploaded again rarely.
struct SharedArt {
  SharedArt();
  ~SharedArt();

  std::shared_ptr<SpriteAtlas> atlas;
  std::vector<TexturePtr> pages;  // the pages laid out here (later packs add their own)
  bool onDevice = false;          // the pages' pixels live on the window's renderer only
  bool released = false;
  std::map<std::string, std::size_t> recipeOf;  // the recipe that paints each picture
  std::vector<std::size_t> order;               // the order to paint the recipes ahead in
  // Drawing thread only: recipes of pictures looked up (and so about to be drawn).
  std::vector<bool> used;
  std::vector<std::size_t> toPaint;  // looked up since the last frame

  std::mutex mutex;  // guards what follows
  std::condition_variable painted;
  std::condition_variable taken;  // the drawing thread took the painted pictures
  std::vector<Paint> state;
  Pieces finished;
  std::size_t finishedBytes = 0;
  std::size_t done = 0;
  bool stop = false;
  std::thread worker;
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
    order = PaintingOrder(recipeOf, recipes.size());
    used.assign(recipes.size(), false);
    state.assign(recipes.size(), Paint::Waiting);
  }
  atlas->SetFindListener([this](const std::string& name) {
    auto it = recipeOf.find(name);
    if (it == recipeOf.end() || used[it->second]) return;
    used[it->second] = true;
    toPaint.push_back(it->second);
  });
}

SharedArt::~SharedArt() {
  {
    std::lock_guard lock(mutex);
    stop = true;  // the worker ends after the recipe in hand
  }
  taken.notify_all();
  if (worker.joinable()) worker.join();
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

// In a window the worker paints ahead of the frames by this much at most: what it has painted
// waits here until a frame sends it to the renderer.
constexpr std::size_t kMostPaintedAhead = 1 << 20;

void PaintInOrder(SharedArt& s) {
  RunAsBackgroundWork();
  for (std::size_t next = 0;; ++next) {
    std::size_t recipe;
    {
      std::unique_lock lock(s.mutex);
      s.taken.wait(lock, [&] { return s.stop || !s.onDevice || s.finishedBytes < kMostPaintedAhead; });
      while (next < s.order.size() && s.state[s.order[next]] != Paint::Waiting) ++next;
      if (s.stop || next == s.order.size()) return;
      recipe = s.order[next];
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
  if (!s.worker.joinable()) s.worker = std::thread(PaintInOrder, std::ref(s));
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
