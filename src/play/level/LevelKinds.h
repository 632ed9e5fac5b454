#pragma once
// Every kind of object a level file may hold, in one table: for each kind its fields (defaults,
// ranges, which must be given), its cap, how a level scene builds it and how the stage select
// draws it. The reader and the writer (LevelFile.cpp), the level builder (src/scenes/
// LevelContent.cpp) and the stage pictures (src/scenes/StagePictures.cpp) walk this table:
// a new kind is one entry here and a row in docs/level-format.md.
//
// Fields, building and drawing are templates over the caller's visitor or context: the reader
// visits with `ObjectReader`, the writer with its own, the builder with the scene's context, the
// picture with a canvas. So the reader alone (the fuzz targets) compiles without the scene.
//
// A visitor has Position(key, float&, required), Number(key, float&, required, min, max),
// Integer(key, int&, required, min, max), Bool(key, bool&, required), Choice(key, int&, names)
// and Check(condition, key, message), called in the format's key order.
//
// A builder context has Place(template, x, y) -> object, Component<T>(object) -> T*,
// FaceKitty(kitty, walkLeft), Block(topA, topB, thickness, sprite) -> object (a static block
// whose top edge runs from topA to topB), Turner(object, centre, size, walkLeft) (a trigger that
// turns kittens), and the world's sprites floorSprite and wallSprite.
//
// A picture context has Slab(topA, topB, thickness) in the world's floor colours, and
// Box(centre, half, hex), Circle(centre, radius, hex), Capsule(a, b, radius, hex),
// Star(centre, radius, hex), all in world units.
#include <cmath>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>

#include "src/play/level/LevelFile.h"

namespace ZEB {

class StretchAnimal;
class Kitty;
class GoalBox;
class FlipBox;

namespace level_kinds {

inline constexpr bool kRequired = true, kOptional = false;

// Which part of a stage picture a kind is drawn in, back to front.
enum class PictureLayer { Terrain, Props, Animals, Kittens, None };

// Kinds that are a list of objects in the level (Object, List); the rest are the level's
// settings, given at most once (Present says whether a level has one to write).
template <class Object_, auto Member>
struct ListOf {
  using Object = Object_;
  static std::vector<Object>& List(LevelFile& level) { return level.*Member; }
  static const std::vector<Object>& List(const LevelFile& level) { return level.*Member; }
};

struct FloorKind : ListOf<LevelFloor, &LevelFile::floors> {
  static constexpr std::string_view kName = "floor";
  static constexpr int kCap = 100;
  static constexpr PictureLayer kLayer = PictureLayer::Terrain;
  template <class F>
  static void Fields(F& f, LevelFloor& o) {
    f.Position("x0", o.x0, kRequired);
    f.Position("x1", o.x1, kRequired);
    f.Position("top", o.top, kRequired);
    f.Number("thickness", o.thickness, kOptional, LevelFile::kMinThickness, LevelFile::kMaxThickness);
    f.Check(o.x1 > o.x0, "x1", "expected a number above x0");
  }
  template <class B>
  static void Build(const LevelFloor& o, B& b) {
    b.Block(glm::vec2{o.x0, o.top}, glm::vec2{o.x1, o.top}, o.thickness, b.floorSprite);
  }
  template <class P>
  static void Draw(const LevelFloor& o, P& p) {
    p.Slab(glm::vec2{o.x0, o.top}, glm::vec2{o.x1, o.top}, o.thickness);
  }
};

// A static slope: its top edge runs from (x0, y0) to (x1, y1); kittens walk up and down it.
struct RampKind : ListOf<LevelRamp, &LevelFile::ramps> {
  static constexpr std::string_view kName = "ramp";
  static constexpr int kCap = 40;
  static constexpr PictureLayer kLayer = PictureLayer::Terrain;
  template <class F>
  static void Fields(F& f, LevelRamp& o) {
    f.Position("x0", o.x0, kRequired);
    f.Position("y0", o.y0, kRequired);
    f.Position("x1", o.x1, kRequired);
    f.Position("y1", o.y1, kRequired);
    f.Number("thickness", o.thickness, kOptional, LevelFile::kMinThickness, LevelFile::kMaxThickness);
    f.Check(o.x1 > o.x0, "x1", "expected a number above x0");
    // Steeper than this no kitten climbs it: that is a wall.
    f.Check(std::abs(o.y1 - o.y0) <= (o.x1 - o.x0) * LevelFile::kMaxRampSlope, "y1",
            "expected a slope of at most " + std::to_string(LevelFile::kMaxRampDegrees) + " degrees");
  }
  template <class B>
  static void Build(const LevelRamp& o, B& b) {
    b.Block(glm::vec2{o.x0, o.y0}, glm::vec2{o.x1, o.y1}, o.thickness, b.floorSprite);
  }
  template <class P>
  static void Draw(const LevelRamp& o, P& p) {
    p.Slab(glm::vec2{o.x0, o.y0}, glm::vec2{o.x1, o.y1}, o.thickness);
  }
};

// A static upright block at x from bottom to top; a kitten walking into either side turns.
struct WallKind : ListOf<LevelWall, &LevelFile::walls> {
  static constexpr std::string_view kName = "wall";
  static constexpr int kCap = 40;
  static constexpr PictureLayer kLayer = PictureLayer::Terrain;
  // How far the turning triggers reach out from the wall's sides.
  static constexpr float kTurnReach = 0.12f;
  template <class F>
  static void Fields(F& f, LevelWall& o) {
    f.Position("x", o.x, kRequired);
    f.Position("bottom", o.bottom, kRequired);
    f.Position("top", o.top, kRequired);
    f.Number("width", o.width, kOptional, LevelFile::kMinThickness, LevelFile::kMaxThickness);
    f.Check(o.top > o.bottom, "top", "expected a number above bottom");
  }
  template <class B>
  static void Build(const LevelWall& o, B& b) {
    const float h = o.width / 2, height = o.top - o.bottom, middle = (o.top + o.bottom) / 2;
    auto* go = b.Block(glm::vec2{o.x - h, o.top}, glm::vec2{o.x + h, o.top}, height, b.wallSprite);
    b.Turner(go, glm::vec2{o.x - h - kTurnReach / 2, middle}, glm::vec2{kTurnReach, height}, true);
    b.Turner(go, glm::vec2{o.x + h + kTurnReach / 2, middle}, glm::vec2{kTurnReach, height}, false);
  }
  template <class P>
  static void Draw(const LevelWall& o, P& p) {
    p.Slab(glm::vec2{o.x - o.width / 2, o.top}, glm::vec2{o.x + o.width / 2, o.top}, o.top - o.bottom);
  }
};

struct CatKind : ListOf<LevelCat, &LevelFile::cats> {
  static constexpr std::string_view kName = "cat";
  static constexpr int kCap = 8;
  static constexpr PictureLayer kLayer = PictureLayer::Animals;
  static constexpr const char* kTemplate = "StretchCat";
  static constexpr const char* kEnemyTemplate = "StretchCatEnemy";
  template <class F>
  static void Fields(F& f, LevelCat& o) {
    f.Position("x", o.x, kRequired);
    f.Position("y", o.y, kRequired);
    f.Bool("faceRight", o.faceRight, kOptional);
    f.Number("minLength", o.minLength, kOptional, LevelFile::kMinCatLength, LevelFile::kMaxCatLength);
    f.Number("maxLength", o.maxLength, kOptional, LevelFile::kMinCatLength, LevelFile::kMaxCatLength);
    f.Bool("enemy", o.enemy, kOptional);
    f.Check(o.maxLength > o.minLength, "maxLength", "expected a number above minLength");
  }
  template <class B>
  static void Build(const LevelCat& o, B& b) {
    auto* animal = b.template Component<StretchAnimal>(b.Place(o.enemy ? kEnemyTemplate : kTemplate, o.x, o.y));
    if (!animal) return;
    animal->minMaxWidth = {o.minLength, o.maxLength};
    animal->SetDefaultRight(o.faceRight);
  }
  template <class P>
  static void Draw(const LevelCat& o, P& p) {
    const glm::vec2 at{o.x, o.y + 0.34f};
    p.Capsule(at, at + glm::vec2{(o.faceRight ? 1.f : -1.f) * o.minLength * 0.8f, 0}, 0.3f,
              o.enemy ? "#8a7ca8" : "#f4a340");
  }
};

struct KittyKind : ListOf<LevelKitty, &LevelFile::kitties> {
  static constexpr std::string_view kName = "kitty";
  static constexpr int kCap = 40;
  static constexpr PictureLayer kLayer = PictureLayer::Kittens;
  static constexpr const char* kTemplate = "Kitty";
  static constexpr const char* kEnemyTemplate = "KittyEnemy";
  template <class F>
  static void Fields(F& f, LevelKitty& o) {
    f.Position("x", o.x, kRequired);
    f.Position("y", o.y, kRequired);
    f.Bool("walkLeft", o.walkLeft, kOptional);
    f.Choice("speed", o.speed, {"Low", "Normal", "High"});
    f.Bool("enemy", o.enemy, kOptional);
  }
  template <class B>
  static void Build(const LevelKitty& o, B& b) {
    auto* kitty = b.template Component<Kitty>(b.Place(o.enemy ? kEnemyTemplate : kTemplate, o.x, o.y));
    if (!kitty) return;
    b.FaceKitty(*kitty, o.walkLeft);
    kitty->SetSpeed(static_cast<typename std::remove_pointer_t<decltype(kitty)>::SpeedMode>(o.speed));
  }
  template <class P>
  static void Draw(const LevelKitty& o, P& p) {
    p.Circle(glm::vec2{o.x, o.y + 0.1f}, 0.22f, o.enemy ? "#4a4a58" : "#fff1d6");
  }
};

struct GoalBoxKind : ListOf<LevelGoalBox, &LevelFile::goalBoxes> {
  static constexpr std::string_view kName = "goalBox";
  static constexpr int kCap = 20;
  static constexpr PictureLayer kLayer = PictureLayer::Props;
  static constexpr const char* kTemplate = "GoalBox";
  template <class F>
  static void Fields(F& f, LevelGoalBox& o) {
    f.Position("x", o.x, kRequired);
    f.Position("y", o.y, kRequired);
    f.Integer("maxKitty", o.maxKitty, kOptional, 0, 3);
  }
  template <class B>
  static void Build(const LevelGoalBox& o, B& b) {
    if (auto* box = b.template Component<GoalBox>(b.Place(kTemplate, o.x, o.y))) box->InitMaxKitty(o.maxKitty);
  }
  template <class P>
  static void Draw(const LevelGoalBox& o, P& p) {
    p.Box(glm::vec2{o.x, o.y + 0.35f}, glm::vec2{0.45f, 0.35f}, "#d8a868");
  }
};

struct FlipBoxKind : ListOf<LevelFlipBox, &LevelFile::flipBoxes> {
  static constexpr std::string_view kName = "flipBox";
  static constexpr int kCap = 40;
  static constexpr PictureLayer kLayer = PictureLayer::Props;
  static constexpr const char* kTemplate = "FlipBox";
  template <class F>
  static void Fields(F& f, LevelFlipBox& o) {
    f.Position("x", o.x, kRequired);
    f.Position("y", o.y, kRequired);
    f.Bool("walkLeft", o.walkLeft, kRequired);
    f.Bool("noJump", o.noJump, kOptional);
  }
  template <class B>
  static void Build(const LevelFlipBox& o, B& b) {
    auto* box = b.template Component<FlipBox>(b.Place(kTemplate, o.x, o.y));
    if (!box) return;
    box->WalkLeft = o.walkLeft;
    box->noJump = o.noJump;
  }
  template <class P>
  static void Draw(const LevelFlipBox& o, P& p) {
    p.Box(glm::vec2{o.x, o.y}, glm::vec2{0.3f, 0.3f}, "#5aa0e6");
  }
};

// A kind that is only a point: explode boxes and stars.
template <auto Member>
struct PointKind : ListOf<LevelPoint, Member> {
  template <class F>
  static void Fields(F& f, LevelPoint& o) {
    f.Position("x", o.x, kRequired);
    f.Position("y", o.y, kRequired);
  }
};

struct ExplodeBoxKind : PointKind<&LevelFile::explodeBoxes> {
  static constexpr std::string_view kName = "explodeBox";
  static constexpr int kCap = 40;
  static constexpr PictureLayer kLayer = PictureLayer::Props;
  static constexpr const char* kTemplate = "ExplodeBox";
  template <class B>
  static void Build(const LevelPoint& o, B& b) {
    b.Place(kTemplate, o.x, o.y);
  }
  template <class P>
  static void Draw(const LevelPoint& o, P& p) {
    p.Box(glm::vec2{o.x, o.y}, glm::vec2{0.3f, 0.3f}, "#e2504c");
  }
};

struct StarKind : PointKind<&LevelFile::stars> {
  static constexpr std::string_view kName = "star";
  static constexpr int kCap = 40;
  static constexpr PictureLayer kLayer = PictureLayer::Props;
  static constexpr const char* kTemplate = "Star";
  template <class B>
  static void Build(const LevelPoint& o, B& b) {
    b.Place(kTemplate, o.x, o.y);
  }
  template <class P>
  static void Draw(const LevelPoint& o, P& p) {
    p.Star(glm::vec2{o.x, o.y}, 0.25f, "#ffd34d");
  }
};

// The settings: the level frame reads them from the LevelFile itself.
struct KillZoneKind {
  static constexpr std::string_view kName = "killZone";
  static constexpr int kCap = 1;
  static constexpr PictureLayer kLayer = PictureLayer::None;
  static bool Present(const LevelFile&) { return true; }
  template <class F>
  static void Fields(F& f, LevelFile& level) {
    f.Position("top", level.killZoneTop, kRequired);
  }
};

struct TutorialHandKind {
  static constexpr std::string_view kName = "tutorialHand";
  static constexpr int kCap = 1;
  static constexpr PictureLayer kLayer = PictureLayer::None;
  // Without the object the hand shows at the level frame's default place.
  static bool Present(const LevelFile& level) { return !level.showTutorialHand || level.tutorialHand; }
  template <class F>
  static void Fields(F& f, LevelFile& level) {
    // Where the hand presses is required when it shows; where its drag ends, both or neither.
    f.Bool("show", level.showTutorialHand, kOptional);
    LevelPoint at = level.tutorialHand.value_or(LevelPoint{});
    f.Position("x", at.x, level.showTutorialHand);
    f.Position("y", at.y, level.showTutorialHand);
    if (level.showTutorialHand) level.tutorialHand = at;
    LevelPoint to = level.tutorialHandTo.value_or(LevelPoint{std::nanf(""), std::nanf("")});
    f.Position("toX", to.x, kOptional);
    f.Position("toY", to.y, !std::isnan(to.x));
    if (std::isnan(to.x) && !std::isnan(to.y)) f.Position("toX", to.x, kRequired);  // reported missing
    if (!std::isnan(to.x) && !std::isnan(to.y) && level.showTutorialHand) level.tutorialHandTo = to;
  }
};

struct CameraKind {
  static constexpr std::string_view kName = "camera";
  static constexpr int kCap = 1;
  static constexpr PictureLayer kLayer = PictureLayer::None;
  static bool Present(const LevelFile& level) { return level.camera.x != 0 || level.camera.y != 0; }
  template <class F>
  static void Fields(F& f, LevelFile& level) {
    f.Position("x", level.camera.x, kRequired);
    f.Position("y", level.camera.y, kRequired);
  }
};

// In the order a level is built and written. The builder's order is the order in which the
// objects are made, which the shipped replays depend on: new kinds go where they change nothing.
using All = std::tuple<FloorKind, RampKind, WallKind, CatKind, KittyKind, GoalBoxKind, FlipBoxKind, ExplodeBoxKind,
                       StarKind, KillZoneKind, TutorialHandKind, CameraKind>;

template <class Fn>
void ForEach(Fn&& fn) {
  std::apply([&](auto... kind) { (fn(kind), ...); }, All{});
}

template <class K>
concept IsList = requires {
  typename K::Object;
};

// Draws every object of the level with a picture context, back to front by layer.
template <class P>
void DrawLevel(const LevelFile& level, P& picture) {
  for (PictureLayer layer : {PictureLayer::Terrain, PictureLayer::Props, PictureLayer::Animals, PictureLayer::Kittens})
    ForEach([&](auto kindOf) {
      using K = decltype(kindOf);
      if constexpr (IsList<K>)
        if (K::kLayer == layer)
          for (const auto& o : K::List(level)) K::Draw(o, picture);
    });
}

}  // namespace level_kinds
}  // namespace ZEB
