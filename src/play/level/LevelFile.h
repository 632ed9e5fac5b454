#pragma once
// A level's objects as read from its JSON file (assets/levels/LevelNNNN.json; the format is
// described in docs/level-format.md). Reading checks every field: a broken file is refused with
// one message that names the file, the object and the field.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ZEB {

struct LevelFloor {
  float x0 = 0, x1 = 0, top = 0;
  float thickness = 0.5f;
  bool operator==(const LevelFloor&) const = default;
};

// A slope whose top edge runs from (x0, y0) to (x1, y1).
struct LevelRamp {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float thickness = 0.5f;
  bool operator==(const LevelRamp&) const = default;
};

// An upright block centred on x.
struct LevelWall {
  float x = 0, bottom = 0, top = 0;
  float width = 0.4f;
  bool operator==(const LevelWall&) const = default;
};

struct LevelCat {
  float x = 0, y = 0;
  bool faceRight = true;
  float minLength = 1.2f, maxLength = 4.2f;
  bool enemy = false;
  bool operator==(const LevelCat&) const = default;
};

struct LevelKitty {
  float x = 0, y = 0;
  bool walkLeft = false;
  int speed = 1;  // Kitty::SpeedMode: 0 low, 1 normal, 2 high
  bool enemy = false;
  bool operator==(const LevelKitty&) const = default;
};

struct LevelGoalBox {
  float x = 0, y = 0;  // the middle of the box's floor
  int maxKitty = 1;
  bool operator==(const LevelGoalBox&) const = default;
};

struct LevelFlipBox {
  float x = 0, y = 0;
  bool walkLeft = false;
  bool noJump = false;
  bool operator==(const LevelFlipBox&) const = default;
};

struct LevelPoint {
  float x = 0, y = 0;
  bool operator==(const LevelPoint&) const = default;
};

struct LevelFile {
  // What a level file may hold (docs/level-format.md lists them): every position lies in the
  // square from -kExtent to kExtent, and each kind of object has a cap, far above what a level
  // needs, so that no file can make the physics or the frame crawl.
  static constexpr double kExtent = 100;
  static constexpr double kMinThickness = 0.05, kMaxThickness = 10;
  static constexpr double kMinCatLength = 0.3, kMaxCatLength = 20;
  static constexpr int kMaxRampDegrees = 45;
  static constexpr double kMaxRampSlope = 1.0;  // tan(kMaxRampDegrees)
  static constexpr std::size_t kMaxObjects = 400;
  static constexpr std::size_t kMaxFileBytes = 1u << 20;
  // The cap of a kind of object (0 for an unknown kind); the kinds are in LevelKinds.h.
  static int MaxCount(const std::string& kind);

  static constexpr int kMaxWorld = 99;
  std::string name;     // the level's title
  int world = -1;       // the world the level belongs to (its music: Data.worldMusic), -1 none
  std::string comment;  // the maker's notes, kept as they are
  std::vector<LevelFloor> floors;
  std::vector<LevelRamp> ramps;
  std::vector<LevelWall> walls;
  std::vector<LevelCat> cats;
  std::vector<LevelKitty> kitties;
  std::vector<LevelGoalBox> goalBoxes;
  std::vector<LevelFlipBox> flipBoxes;
  std::vector<LevelPoint> explodeBoxes;
  std::vector<LevelPoint> stars;
  float killZoneTop = -6.f;                  // the kill zone fills everything below this height
  std::optional<LevelPoint> tutorialHand;    // none: the level frame's default place
  std::optional<LevelPoint> tutorialHandTo;  // where its drag ends; none: a default drag
  bool showTutorialHand = true;
  LevelPoint camera{0, 0};

  bool operator==(const LevelFile&) const = default;

  // Reads a level from its JSON text; `file` names it in the message. False with `error` set
  // ("<file>: object 3 (kitty): field 'walkLeft': expected true or false") when it is broken.
  static bool Parse(const std::string& text, const std::string& file, LevelFile& out, std::string& error);
  static bool FromJson(const nlohmann::json& json, const std::string& file, LevelFile& out, std::string& error);
  // Reads the file at `path` (a regular file of at most kMaxFileBytes); `name` names it in messages.
  static bool LoadFile(const std::string& path, const std::string& name, LevelFile& out, std::string& error);
  // Reads assets/<name>.json ("levels/Level0001").
  static bool Load(const std::string& name, LevelFile& out, std::string& error);

  // The level as JSON text in the format's own order: name, world, comment, then the objects
  // kind by kind, one a line, each with its fields in order and without those at their default.
  // Reading it back gives this level.
  std::string ToJson() const;
  // Writes ToJson() to `path` atomically (a temporary file beside it, synced, renamed into
  // place): the file holds the old level or the new one, never a part. False with `error` set.
  bool Save(const std::string& path, std::string& error) const;

 private:
  static bool ReadLevel(const nlohmann::json& json, const std::string& file, LevelFile& out, std::string& error);
};

}  // namespace ZEB
