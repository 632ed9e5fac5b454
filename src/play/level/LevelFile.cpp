/*
 * Turns level JSON into a LevelFile and back. Load finds a file by level name, LoadFile reads it,
 * Parse makes JSON of its text, and FromJson has ReadLevel walk the objects list and hand each
 * entry to its kind. Each kind describes its fields in one Fields function, which takes either an
 * ObjectReader or an ObjectWriter, so reading and writing share the same names and limits. Reading
 * stops at the first problem and leaves it in error; ToJson builds the text that Save writes.
 */
#include "src/play/level/LevelFile.h"

#include <cmath>
#include <map>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Resources.h"
#include "src/play/level/LevelKinds.h"

namespace ZEB {
namespace {

using nlohmann::json;

// "from -100 to 100", with the shortest text of each bound.
std::string RangeText(double min, double max) {
  // The point stops the stripping of zeros, so 100.000000 gives 100 and not 1.
  auto text = [](double v) {
    std::string t = std::to_string(v);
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
    const double d = v->is_number() ? v->get<double>() : 0;
    if (!v->is_number() || !std::isfinite(d) || d < min || d > max)
      return Fail(key, "expected a number " + RangeText(min, max));
    out = static_cast<float>(d);
  }
  void Position(const char* key, float& out, bool required) {
    // Coordinates share one symmetric limit, so a kind need not state its own.
    Number(key, out, required, -LevelFile::kExtent, LevelFile::kExtent);
  }
  void Integer(const char* key, int& out, bool required, int min, int max) {
    const json* v = Find(key, required);
    if (!v) return;
    if (!v->is_number_integer()) return Fail(key, "expected a whole number");
    // The value is compared as a long long, so a number too large for an int is refused before the
    // cast instead of wrapping into range.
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
    // The field is optional here: when it is absent, out keeps the default index it came with.
    const json* v = Find(key, false);
    if (!v) return;
    std::string list;
    int i = 0;
    for (const char* n : names) {
      // A match returns before the gathered text is used. A value that is not a text matches
      // nothing and ends in the same error as an unknown name.
      if (v->is_string() && v->get<std::string>() == n) {
        out = i;
        return;
      }
      list += (i ? ", \"" : "\"") + std::string(n) + "\"";
      ++i;
    }
    Fail(key, "expected one of " + list);
  }
  // Lets a kind test a rule of its own on the values just read. After an earlier problem the
  // condition is ignored, since the values may then be unread defaults.
  void Check(bool condition, const char* key, const std::string& message) {
    if (ok() && !condition) Fail(key, message);
  }
  // Refuses fields that were not read.
  void Finish() {
    if (!ok()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it)
      if (!seen_.count(it.key())) return Fail(it.key().c_str(), "unknown field");
  }

 private:
  const json* Find(const char* key, bool required) {
    // The key is noted even when the field is absent or an error is already set, so Finish refuses
    // only names that no read asked for.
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
    if (ok()) error_ = where_ + ": field '" + key + "': " + message;
  }

  const json& object_;
  std::string where_;
  std::string& error_;
  // "kind" is known from the start because ReadLevel takes it from the object itself, not through
  // this reader.
  std::set<std::string> seen_{"kind"};
};

// Writes the fields of one object as a visitor of a kind's Fields: a required field always, an
// optional one when it differs from the kind's default (`defaults`, gathered by visiting a new
// object), never a number that is not one (an unset end of the tutorial hand's drag).
class ObjectWriter {
 public:
  // Without defaults nothing is left out as unchanged; WriteObject uses such a writer only to
  // gather the values of a fresh object.
  explicit ObjectWriter(const std::map<std::string, std::string>* defaults = nullptr) : defaults_(defaults) {}

  void Position(const char* key, float value, bool required) {
    Put(key, NumberText(value), required, std::isnan(value));
  }
  // The limits are part of the call only so that one Fields function fits both visitors; writing
  // does not check them.
  void Number(const char* key, float value, bool required, double, double) { Position(key, value, required); }
  void Integer(const char* key, int value, bool required, int, int) { Put(key, std::to_string(value), required); }
  void Bool(const char* key, bool value, bool required) { Put(key, value ? "true" : "false", required); }
  void Choice(const char* key, int value, std::initializer_list<const char*> names) {
    // value has to be an index into names, as the reader's Choice stores it. The name is written,
    // not the number.
    Put(key, json(*(names.begin() + value)).dump(), false);
  }
  void Check(bool, const char*, const std::string&) {}

  const std::map<std::string, std::string>& values() const { return values_; }
  const std::string& text() const { return text_; }

 private:
  // The shortest text that reads back as the same float.
  static std::string NumberText(float value) { return fmt::format("{}", value); }
  void Put(const char* key, const std::string& value, bool required, bool skip = false) {
    // Recorded before the skip, so an unset default is known as text too; a value that is set then
    // differs from it and is written.
    values_[key] = value;
    if (skip) return;
    if (!required && defaults_) {
      // Values are compared as JSON text. The float format reads back as the same float, so equal
      // texts mean equal numbers.
      const auto it = defaults_->find(key);
      if (it != defaults_->end() && it->second == value) return;
    }
    // Every field starts with a comma because WriteObject has already put "kind" in front.
    text_ += ", " + json(key).dump() + ": " + value;
  }

  const std::map<std::string, std::string>* defaults_;
  std::map<std::string, std::string> values_;
  std::string text_;
};

// A list kind fills a new object and appends it; any other kind writes its fields straight into
// the level. The object is appended even when a field failed, which does no harm because FromJson
// then resets the level.
template <class K>
void ReadObject(ObjectReader& r, LevelFile& level) {
  if constexpr (level_kinds::IsList<K>) {
    typename K::Object o;
    K::Fields(r, o);
    K::List(level).push_back(o);
  } else {
    K::Fields(r, level);
  }
}

// One line of the objects list: {"kind": "floor", "x0": ...}.
template <class K, class Object>
std::string WriteObject(Object object) {
  ObjectWriter defaults;
  // For a kind that is not a list, Object is the whole LevelFile, so its defaults come from a new
  // level. The object to write is taken by value, which lets the const ToJson hand its data to
  // Fields as something modifiable.
  Object fresh{};
  K::Fields(defaults, fresh);
  ObjectWriter w(&defaults.values());
  K::Fields(w, object);
  return "{\"kind\": " + json(std::string(K::kName)).dump() + w.text() + "}";
}

}  // namespace

bool LevelFile::FromJson(const json& root, const std::string& file, LevelFile& out, std::string& error) {
  // The readers take any text in error as a problem already found, so a message left from an
  // earlier call would make them read nothing.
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
    // Finish is not called on this reader: "objects" and "comment" are taken from root directly,
    // so it would refuse them as unknown. The loop over root's keys further down does that check
    // instead.
    ObjectReader top(root, file, error);
    top.Text("name", out.name, true);
    top.Integer("world", out.world, false, 0, LevelFile::kMaxWorld);
    // Free text; anything else there is ignored, as it always was.
    if (auto comment = root.find("comment"); comment != root.end() && comment->is_string())
      out.comment = comment->get<std::string>();
    if (!top.ok()) return false;
    auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_array()) {
      error = file + ": field 'objects': expected a list of objects";
      return false;
    }
    if (objects->size() > kMaxObjects) {
      error = file + ": field 'objects': a level has at most " + std::to_string(kMaxObjects) + " objects";
      return false;
    }
    std::map<std::string, int> counts;
    for (std::size_t i = 0; i < objects->size(); ++i) {
      const json& o = (*objects)[i];
      // Messages count objects from 1, so index 0 is reported as object 1.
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
      // One lookup serves two checks: 0 means that no kind has this name, and any other result is
      // the limit for the count below.
      const int cap = MaxCount(k);
      if (cap == 0) {
        error = where + ": field 'kind': unknown object kind \"" + k + "\"";
        return false;
      }
      // The count is raised before the comparison: with a cap of 1 the first object gives 1 and
      // passes, the second gives 2 and is refused.
      if (++counts[k] > cap) {
        error = where + " (" + k + "): field 'kind': a level has at most " +
                (cap == 1 ? "one " + k : std::to_string(cap) + " objects of kind " + k);
        return false;
      }
      ObjectReader r(o, where + " (" + k + ")", error);
      // ForEach passes a value of each kind's type, and decltype recovers the type from it. The
      // name is known to match one, since MaxCount walked the same kinds.
      level_kinds::ForEach([&](auto kindOf) {
        using K = decltype(kindOf);
        if (K::kName == k) ReadObject<K>(r, out);
      });
      // Must follow the reading of the fields, since before that every key but "kind" would be
      // unknown.
      r.Finish();
      if (!r.ok()) return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
      if (it.key() != "name" && it.key() != "world" && it.key() != "objects" && it.key() != "comment") {
        error = file + ": field '" + it.key() + "': unknown field";
        return false;
      }
  }
  if (out.kitties.empty()) {
    error = file + ": field 'objects': a level needs at least one kitty";
    return false;
  }
  return true;
}

bool LevelFile::Parse(const std::string& text, const std::string& file, LevelFile& out, std::string& error) {
  json root;
  // Text that does not parse never reaches FromJson, so the level is reset here to keep the same
  // promise of an empty result on failure.
  if (!engine::ParseJson(text, file, root, error)) {
    out = LevelFile{};
    return false;
  }
  return FromJson(root, file, out, error);
}

int LevelFile::MaxCount(const std::string& kind) {
  int cap = 0;
  level_kinds::ForEach([&](auto k) {
    if (decltype(k)::kName == kind) cap = decltype(k)::kCap;
  });
  return cap;
}

// path is the file to open, name is what messages call it. The size limit is handed to the read,
// ahead of any parsing.
bool LevelFile::LoadFile(const std::string& path, const std::string& name, LevelFile& out, std::string& error) {
  out = LevelFile{};
  std::string text;
  if (!engine::ReadDataFile(path, name, text, error, kMaxFileBytes)) return false;
  return Parse(text, name, out, error);
}

bool LevelFile::Load(const std::string& name, LevelFile& out, std::string& error) {
  // This form serves only for messages; the file that is opened comes from the resource lookup
  // below.
  const std::string file = "assets/" + name + ".json";
  const std::optional<std::string> path = engine::Resources::FilePath(name + ".json");
  if (!path) {
    out = LevelFile{};
    error = file + ": no such level file";
    return false;
  }
  return LoadFile(*path, file, out, error);
}

std::string LevelFile::ToJson() const {
  // Bytes that are not valid UTF-8 are replaced; with its default setting dump would throw on them
  // and the level could not be written.
  std::string text = "{\n  \"name\": " + json(name).dump(-1, ' ', false, json::error_handler_t::replace);
  // A negative world means none and is left out, matching the reader, which accepts 0 and up.
  if (world >= 0) text += ",\n  \"world\": " + std::to_string(world);
  if (!comment.empty())
    text += ",\n  \"comment\": " + json(comment).dump(-1, ' ', false, json::error_handler_t::replace);
  std::vector<std::string> lines;
  // Objects come out grouped by kind, in the order of ForEach, so a level that is read and saved
  // may list them in another order than its file did. Within a list kind the order is kept.
  level_kinds::ForEach([&](auto kindOf) {
    using K = decltype(kindOf);
    if constexpr (level_kinds::IsList<K>) {
      for (const auto& o : K::List(*this)) lines.push_back(WriteObject<K>(o));
    } else if (K::Present(*this)) {
      lines.push_back(WriteObject<K>(*this));
    }
  });
  text += ",\n  \"objects\": [";
  // The comma goes in front of every line but the first, so none trails after the last, which JSON
  // would not allow.
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? ",\n    " : "\n    ") + lines[i];
  return text + (lines.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

bool LevelFile::Save(const std::string& path, std::string& error) const {
  return engine::WriteDataFile(path, ToJson(), error);
}

}  // namespace ZEB
