/*
 * Turns the JSON of a level into a LevelFile, refusing it at the first problem. LoadFile reads the
 * text and looks in a cache shared by the process; on a miss Parse makes the JSON tree and
 * FromJson hands it to ReadLevel. ReadLevel checks the top fields, then walks the objects, picking
 * for each a reader function from the Kinds table by its "kind". These functions pull their fields
 * through an ObjectReader, which writes into the one error string that the whole read shares. An
 * empty error string means that reading may go on, so it has to be cleared before a read begins.
 */
#include "src/play/level/LevelFile.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Resources.h"

namespace ZEB {
namespace {

using nlohmann::json;

// "from -100 to 100", with the shortest text of each bound.
std::string RangeText(double min, double max) {
  auto text = [](double v) {
    std::string t = std::to_string(v);
    // std::to_string writes six decimals: 0.05 comes as "0.050000" and is cut to "0.05", while 100
    // is cut to "100." and then loses its point as well.
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.') t.pop_back();
    return t;
  };
  return "from " + text(min) + " to " + text(max);
}

// Reads the fields of one JSON object; the first problem becomes the error, and later reads
// do nothing. Every field present must be one that was read (a misspelt name is refused).
class ObjectReader {
 public:
  ObjectReader(const json& object, std::string where, std::string& error)
      : object_(object), where_(std::move(where)), error_(error) {}

  bool ok() const { return error_.empty(); }

  // A number from min to max (checked as a double, so that no value reaches the float unchecked).
  void Number(const char* key, float& out, bool required, double min, double max) {
    const json* v = Find(key, required);
    if (!v) return;
    // The 0 stands in for a value of another type, on which get<double>() would throw; the type
    // test in the next condition then refuses it.
    const double d = v->is_number() ? v->get<double>() : 0;
    if (!v->is_number() || !std::isfinite(d) || d < min || d > max)
      return Fail(key, "expected a number " + RangeText(min, max));
    out = static_cast<float>(d);
  }
  void Position(const char* key, float& out, bool required) {
    Number(key, out, required, -LevelFile::kExtent, LevelFile::kExtent);
  }
  void Integer(const char* key, int& out, bool required, int min, int max) {
    const json* v = Find(key, required);
    if (!v) return;
    // A number written with a fraction part is refused even when it is whole, such as 2.0.
    if (!v->is_number_integer()) return Fail(key, "expected a whole number");
    const long long n = v->get<long long>();
    if (n < min || n > max) return Fail(key, "expected a whole number " + RangeText(min, max));
    out = static_cast<int>(n);
  }
  void Bool(const char* key, bool& out, bool required) {
    const json* v = Find(key, required);
    if (!v) return;
    if (!v->is_boolean()) return Fail(key, "expected true or false");
    out = v->get<bool>();
  }
  void Text(const char* key, std::string& out, bool required) {
    const json* v = Find(key, required);
    if (!v) return;
    if (!v->is_string()) return Fail(key, "expected a text");
    out = v->get<std::string>();
  }
  // One of the names, stored as its index.
  void Choice(const char* key, int& out, std::initializer_list<const char*> names) {
    // The order of the names carries the meaning: for {"Low", "Normal", "High"} the text "High"
    // stores 2. An absent field keeps the caller's default. A value that is not a text matches no
    // name, so it ends in the message, for which the loop has gathered the list along the way.
    const json* v = Find(key, false);
    if (!v) return;
    std::string list;
    int i = 0;
    for (const char* n : names) {
      if (v->is_string() && v->get<std::string>() == n) {
        out = i;
        return;
      }
      list += (i ? ", \"" : "\"") + std::string(n) + "\"";
      ++i;
    }
    Fail(key, "expected one of " + list);
  }
  // For rules between fields. It stays silent once a read has failed, since the values compared
  // may then be mere defaults and the first message has to stand.
  void Check(bool condition, const char* key, const std::string& message) {
    if (ok() && !condition) Fail(key, message);
  }
  // Refuses fields that were not read.
  void Finish() {
    if (!ok()) return;
    // Works only after the kind's function has asked for its whole set of fields, as a key counts
    // as known by having been asked for.
    for (auto it = object_.begin(); it != object_.end(); ++it)
      if (!seen_.count(it.key())) return Fail(it.key().c_str(), "unknown field");
  }

 private:
  const json* Find(const char* key, bool required) {
    // Noted before the lookup, so that asking for a field makes it known whether or not the object
    // has it.
    seen_.insert(key);
    if (!ok()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) {
      if (required) Fail(key, "missing");
      return nullptr;
    }
    return &*it;
  }
  void Fail(const char* key, const std::string& message) {
    // Keeps the first message; a later one would hide the cause.
    if (ok()) error_ = where_ + ": field '" + key + "': " + message;
  }

  // The JSON object and the error string belong to the caller and must outlive the reader.
  const json& object_;
  std::string where_;
  std::string& error_;
  // "kind" is known from the start because ReadLevel takes it from the object before this reader
  // exists.
  std::set<std::string> seen_{"kind"};
};

using KindReader = std::function<void(ObjectReader&, LevelFile&)>;

// One function per kind, keyed by the text in "kind". A new kind also needs an entry in MaxCount:
// without one its cap is 0 and the first such object is refused. The functions may append an
// object after a failed read, which does no harm because FromJson empties the level on failure.
const std::map<std::string, KindReader>& Kinds() {
  static const std::map<std::string, KindReader> kinds = {
      {"floor",
       [](ObjectReader& r, LevelFile& level) {
         LevelFloor f;
         r.Position("x0", f.x0, true);
         r.Position("x1", f.x1, true);
         r.Position("top", f.top, true);
         r.Number("thickness", f.thickness, false, LevelFile::kMinThickness, LevelFile::kMaxThickness);
         // Equal ends are refused too, so a floor has a width above zero.
         r.Check(f.x1 > f.x0, "x1", "expected a number above x0");
         level.floors.push_back(f);
       }},
      {"cat",
       [](ObjectReader& r, LevelFile& level) {
         LevelCat c;
         r.Position("x", c.x, true);
         r.Position("y", c.y, true);
         r.Bool("faceRight", c.faceRight, false);
         r.Number("minLength", c.minLength, false, LevelFile::kMinCatLength, LevelFile::kMaxCatLength);
         r.Number("maxLength", c.maxLength, false, LevelFile::kMinCatLength, LevelFile::kMaxCatLength);
         r.Bool("enemy", c.enemy, false);
         // Defaults take part in the comparison: a cat with minLength 5 and no maxLength is
         // refused, because maxLength is then 4.2.
         r.Check(c.maxLength > c.minLength, "maxLength", "expected a number above minLength");
         level.cats.push_back(c);
       }},
      {"kitty",
       [](ObjectReader& r, LevelFile& level) {
         LevelKitty k;
         r.Position("x", k.x, true);
         r.Position("y", k.y, true);
         r.Bool("walkLeft", k.walkLeft, false);
         // The names must stay in the order of Kitty::SpeedMode, as their index is what gets
         // stored.
         r.Choice("speed", k.speed, {"Low", "Normal", "High"});
         r.Bool("enemy", k.enemy, false);
         level.kitties.push_back(k);
       }},
      {"goalBox",
       [](ObjectReader& r, LevelFile& level) {
         LevelGoalBox g;
         r.Position("x", g.x, true);
         r.Position("y", g.y, true);
         r.Integer("maxKitty", g.maxKitty, false, 0, 3);
         level.goalBoxes.push_back(g);
       }},
      {"flipBox",
       [](ObjectReader& r, LevelFile& level) {
         LevelFlipBox f;
         r.Position("x", f.x, true);
         r.Position("y", f.y, true);
         r.Bool("walkLeft", f.walkLeft, true);
         r.Bool("noJump", f.noJump, false);
         level.flipBoxes.push_back(f);
       }},
      {"explodeBox",
       [](ObjectReader& r, LevelFile& level) {
         LevelPoint p;
         r.Position("x", p.x, true);
         r.Position("y", p.y, true);
         level.explodeBoxes.push_back(p);
       }},
      {"star",
       [](ObjectReader& r, LevelFile& level) {
         LevelPoint p;
         r.Position("x", p.x, true);
         r.Position("y", p.y, true);
         level.stars.push_back(p);
       }},
      {"killZone", [](ObjectReader& r, LevelFile& level) { r.Position("top", level.killZoneTop, true); }},
      {"tutorialHand",
       [](ObjectReader& r, LevelFile& level) {
         LevelPoint p;
         // Read first, because its value decides whether x and y are required. With "show" false
         // they may be left out, but are still checked when present, and the hand's place stays
         // unset.
         r.Bool("show", level.showTutorialHand, false);
         r.Position("x", p.x, level.showTutorialHand);
         r.Position("y", p.y, level.showTutorialHand);
         if (level.showTutorialHand) level.tutorialHand = p;
         // The end of the drag it shows: both or neither.
         LevelPoint to{std::nanf(""), std::nanf("")};
         // NaN marks an absent end point; Number stores finite values only, so the mark cannot
         // come from the file. With toX given, toY becomes required. With toY alone, toX is asked
         // for a second time as required, which yields the "missing" message.
         r.Position("toX", to.x, false);
         r.Position("toY", to.y, !std::isnan(to.x));
         if (std::isnan(to.x) && !std::isnan(to.y)) r.Position("toX", to.x, true);  // reported missing
         if (!std::isnan(to.x) && !std::isnan(to.y) && level.showTutorialHand) level.tutorialHandTo = to;
       }},
      {"camera",
       [](ObjectReader& r, LevelFile& level) {
         r.Position("x", level.camera.x, true);
         r.Position("y", level.camera.y, true);
       }},
  };
  return kinds;
}

// The levels read so far, each with the text it was read from: a level played again (the
// level tools play one level thousands of times) is copied instead of parsed, as long as its
// file still holds the same text. Only levels that read without a problem are kept.
class ParsedLevelCache {
 public:
  // Compares the whole text rather than a file time, so an edited file misses and is parsed again.
  // The level is copied out under the lock, which leaves the caller free to change its copy.
  bool Find(const std::string& path, const std::string& text, LevelFile& out) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = levels_.find(path);
    if (it == levels_.end() || it->second.text != text) return false;
    out = it->second.level;
    return true;
  }
  void Keep(const std::string& path, std::string text, const LevelFile& level) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The old entry has to go first: emplace does not replace an existing key, and its bytes would
    // otherwise be counted twice.
    if (const auto it = levels_.find(path); it != levels_.end()) {
      textBytes_ -= it->second.text.size();
      levels_.erase(it);
    }
    // The shipped levels take a few kilobytes each; a folder of huge files starts afresh.
    if (textBytes_ + text.size() > kMaxTextBytes) {
      levels_.clear();
      textBytes_ = 0;
    }
    // Counted before the next line moves the text away.
    textBytes_ += text.size();
    levels_.emplace(path, Entry{std::move(text), level});
  }

 private:
  static constexpr std::size_t kMaxTextBytes = 8u << 20;
  struct Entry {
    std::string text;
    LevelFile level;
  };
  std::mutex mutex_;
  std::map<std::string, Entry> levels_;
  // The sum of the text sizes in levels_; each change to the map has to adjust it. The parsed
  // levels themselves are not counted.
  std::size_t textBytes_ = 0;
};

// Created at the first call and shared by all callers in the process, hence the mutex inside.
ParsedLevelCache& ParsedLevels() {
  static ParsedLevelCache cache;
  return cache;
}

}  // namespace

bool LevelFile::FromJson(const json& root, const std::string& file, LevelFile& out, std::string& error) {
  // A message left from an earlier call would make the ObjectReader skip its reads and the load
  // fail.
  error.clear();
  out = LevelFile{};
  if (ReadLevel(root, file, out, error)) return true;
  out = LevelFile{};  // a refused file leaves nothing half read
  return false;
}

bool LevelFile::ReadLevel(const json& root, const std::string& file, LevelFile& out, std::string& error) {
  if (!root.is_object()) {
    error = file + ": expected a JSON object with \"name\" and \"objects\"";
    return false;
  }
  {
    ObjectReader top(root, file, error);
    top.Text("name", out.name, true);
    top.Integer("world", out.world, false, 0, LevelFile::kMaxWorld);
    // Stops here so that the messages written directly below cannot replace the one from the
    // reader.
    if (!top.ok()) return false;
    auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_array()) {
      error = file + ": field 'objects': expected a list of objects";
      return false;
    }
    // Tested before the walk, so an oversized list costs no work per object.
    if (objects->size() > kMaxObjects) {
      error = file + ": field 'objects': a level has at most " + std::to_string(kMaxObjects) + " objects";
      return false;
    }
    std::map<std::string, int> counts;
    for (std::size_t i = 0; i < objects->size(); ++i) {
      const json& o = (*objects)[i];
      // Messages count from 1: the item at index 2 is "object 3".
      const std::string where = file + ": object " + std::to_string(i + 1);
      if (!o.is_object()) {
        error = where + ": expected a JSON object";
        return false;
      }
      auto kind = o.find("kind");
      if (kind == o.end() || !kind->is_string()) {
        error = where + ": field 'kind': expected a text naming the object's kind";
        return false;
      }
      const std::string k = kind->get<std::string>();
      auto reader = Kinds().find(k);
      if (reader == Kinds().end()) {
        error = where + ": field 'kind': unknown object kind \"" + k + "\"";
        return false;
      }
      // Counted before the object is read, so the one over the cap is refused whatever its fields
      // hold: the 9th cat fails with "at most 8 objects of kind cat".
      if (++counts[k] > MaxCount(k)) {
        error = where + " (" + k + "): field 'kind': a level has at most " +
                (MaxCount(k) == 1 ? "one " + k : std::to_string(MaxCount(k)) + " objects of kind " + k);
        return false;
      }
      ObjectReader r(o, where + " (" + k + ")", error);
      reader->second(r, out);
      // Comes after the kind's function, which has by then asked for its fields. It does nothing
      // if one of them failed.
      r.Finish();
      if (!r.ok()) return false;
    }
    // The top object is checked by hand instead of with Finish, since "objects" and "comment" are
    // not read through the reader. A "comment" is accepted only at this level; inside an object it
    // is an unknown field.
    for (auto it = root.begin(); it != root.end(); ++it)
      if (it.key() != "name" && it.key() != "world" && it.key() != "objects" && it.key() != "comment") {
        error = file + ": field '" + it.key() + "': unknown field";
        return false;
      }
  }
  // Can only be judged after the whole list is read, as objects may come in any order.
  if (out.kitties.empty()) {
    error = file + ": field 'objects': a level needs at least one kitty";
    return false;
  }
  return true;
}

// Leaves the level at its defaults when the text is not valid JSON; FromJson does the same for a
// level that breaks the rules.
bool LevelFile::Parse(const std::string& text, const std::string& file, LevelFile& out, std::string& error) {
  json root;
  if (!engine::ParseJson(text, file, root, error)) {
    out = LevelFile{};
    return false;
  }
  return FromJson(root, file, out, error);
}

// These caps must cover the same kinds as the Kinds table. The singletons (killZone, tutorialHand,
// camera) write into one place in the level, so a second one would overwrite the first.
int LevelFile::MaxCount(const std::string& kind) {
  static const std::map<std::string, int> caps = {
      {"floor", kMaxFloors},         {"cat", kMaxCats},           {"kitty", kMaxKitties},
      {"goalBox", kMaxGoalBoxes},    {"flipBox", kMaxFlipBoxes},  {"explodeBox", kMaxExplodeBoxes},
      {"star", kMaxStars},           {"killZone", 1},             {"tutorialHand", 1},
      {"camera", 1},
  };
  auto it = caps.find(kind);
  return it == caps.end() ? 0 : it->second;
}

// The file is read on every call, even for a cached level, because its text is what the cache
// compares. On failure the level is left at its defaults.
bool LevelFile::LoadFile(const std::string& path, const std::string& name, LevelFile& out, std::string& error) {
  out = LevelFile{};
  std::string text;
  if (!engine::ReadDataFile(path, name, text, error, kMaxFileBytes)) return false;
  if (ParsedLevels().Find(path, text, out)) return true;
  if (!Parse(text, name, out, error)) return false;
  // Reached only by a level that passed the checks, so a broken file is parsed and reported anew
  // each time.
  ParsedLevels().Keep(path, std::move(text), out);
  return true;
}

// Messages name the file by its assets/ path, while the reading and the cache use the path that
// Resources finds.
bool LevelFile::Load(const std::string& name, LevelFile& out, std::string& error) {
  const std::string file = "assets/" + name + ".json";
  const std::optional<std::string> path = engine::Resources::FilePath(name + ".json");
  if (!path) {
    out = LevelFile{};
    error = file + ": no such level file";
    return false;
  }
  return LoadFile(*path, file, out, error);
}

}  // namespace ZEB
