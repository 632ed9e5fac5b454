/*
 * Lets the editor list, read, set, move, copy and delete a level's objects without knowing their
 * types. ForEach offers the kinds one by one; WithObject picks the one an ObjectRef names and has
 * its Fields call a visitor with references to the object's values, so the visitor decides whether
 * they are read or written. Exists, Fields and Anchor visit a copy, because a visit needs a level
 * it may change. References are positions in a list, so they go stale when an earlier element is
 * removed.
 */
#include "src/editor/EditorFields.h"

#include <cmath>
#include <initializer_list>

#include "src/play/level/LevelKinds.h"

namespace ZEB::editor {
namespace {

// x0, x1, x, toX move along x; y0, y1, y, top, bottom, toY along y.
bool IsXKey(const char* key) { return key[0] == 'x' || std::string_view(key) == "toX"; }

// Calls fn(kind, object) for the object `ref` names: a list kind's element, or the level itself
// for a setting (which always exists: its fields are the level's own).
template <class Fn>
bool WithObject(LevelFile& level, const ObjectRef& ref, Fn&& fn) {
  // Both the result and a latch: once an object has matched, the kinds offered after it return at
  // once.
  bool found = false;
  level_kinds::ForEach([&](auto kindOf) {
    using K = decltype(kindOf);
    if (found || K::kName != ref.kind) return;
    if constexpr (level_kinds::IsList<K>) {
      auto& list = K::List(level);
      // Checked while still signed: -1 cast to size_t would become a huge index.
      if (ref.index < 0 || ref.index >= static_cast<int>(list.size())) return;
      found = true;
      K::Fields(fn, list[static_cast<std::size_t>(ref.index)]);
    } else {
      if (ref.index != 0) return;
      found = true;
      K::Fields(fn, level);
    }
  });
  return found;
}

// A visitor of a kind's fields that does nothing; the editor's visitors override what they need.
struct NoFields {
  // Not virtual: a visitor hides these by name, which works because Fields receives it under its
  // own type. An override must therefore accept the same arguments.
  void Position(const char*, float&, bool) {}
  void Number(const char*, float&, bool, double, double) {}
  void Integer(const char*, int&, bool, int, int) {}
  void Bool(const char*, bool&, bool) {}
  void Choice(const char*, int&, std::initializer_list<const char*>) {}
  void Check(bool, const char*, const std::string&) {}
};

struct Collector : NoFields {
  std::vector<FieldInfo> fields;
  bool Seen(const char* key) const {
    for (const FieldInfo& f : fields)
      if (f.key == key) return true;
    return false;
  }
  void Add(FieldInfo info) {
    // A kind may visit a key more than once; the first visit gives the type, limits and value
    // shown.
    if (!Seen(info.key.c_str())) fields.push_back(std::move(info));
  }
  void Position(const char* key, float& v, bool) {
    Add({key, FieldType::Position, -LevelFile::kExtent, LevelFile::kExtent, {}, v});
  }
  void Number(const char* key, float& v, bool, double min, double max) {
    Add({key, FieldType::Number, min, max, {}, v});
  }
  void Integer(const char* key, int& v, bool, int min, int max) {
    Add({key, FieldType::Integer, static_cast<double>(min), static_cast<double>(max), {}, static_cast<double>(v)});
  }
  void Bool(const char* key, bool& v, bool) { Add({key, FieldType::Bool, 0, 1, {}, v ? 1.0 : 0.0}); }
  void Choice(const char* key, int& v, std::initializer_list<const char*> names) {
    // The value is an index into the names: three names give a range of 0 to 2.
    Add({key,
         FieldType::Choice,
         0,
         static_cast<double>(names.size()) - 1,
         {names.begin(), names.end()},
         static_cast<double>(v)});
  }
};

// Writes the first field whose key matches and ignores later visits. The limits are not applied
// here; callers have them from Fields.
struct Setter : NoFields {
  const std::string& key;
  double value;
  bool found = false;
  bool Is(const char* k) {
    if (found || key != k) return false;
    return found = true;
  }
  void Position(const char* k, float& v, bool) {
    if (Is(k)) v = static_cast<float>(value);
  }
  void Number(const char* k, float& v, bool, double, double) {
    if (Is(k)) v = static_cast<float>(value);
  }
  void Integer(const char* k, int& v, bool, int, int) {
    // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5 becomes
    // -3.
    if (Is(k)) v = static_cast<int>(std::lround(value));
  }
  void Bool(const char* k, bool& v, bool) {
    if (Is(k)) v = value != 0;
  }
  void Choice(const char* k, int& v, std::initializer_list<const char*>) {
    if (Is(k)) v = static_cast<int>(std::lround(value));
  }
};

// Applies `fn(key, value)` once to each position field.
template <class Fn>
struct PositionVisitor : NoFields {
  Fn fn;
  // Keys already handled. Without it, a key visited twice would be moved twice: a shift of 1 would
  // become 2.
  std::vector<std::string> done;
  void Position(const char* key, float& v, bool) {
    for (const std::string& d : done)
      if (d == key) return;
    done.emplace_back(key);
    fn(key, v);
  }
};
template <class Fn>
PositionVisitor<Fn> Positions(Fn fn) {
  // The empty first braces stand for the NoFields base, which comes first when an aggregate is
  // initialised.
  return PositionVisitor<Fn>{{}, std::move(fn), {}};
}

}  // namespace

// False for a setting and for an unknown kind alike.
bool IsListKind(const std::string& kind) {
  bool list = false;
  level_kinds::ForEach([&](auto kindOf) {
    using K = decltype(kindOf);
    if constexpr (level_kinds::IsList<K>) list = list || K::kName == kind;
  });
  return list;
}

// A list gives its size, a setting 1 or 0 by whether it is present, and an unknown kind 0.
int CountOf(const LevelFile& level, const std::string& kind) {
  int count = 0;
  level_kinds::ForEach([&](auto kindOf) {
    using K = decltype(kindOf);
    if (K::kName != kind) return;
    if constexpr (level_kinds::IsList<K>) count = static_cast<int>(K::List(level).size());
    else count = K::Present(level) ? 1 : 0;
  });
  return count;
}

// For a setting, index 0 exists even where CountOf gives 0, since WithObject does not ask whether
// it is present.
bool Exists(const LevelFile& level, const ObjectRef& ref) {
  LevelFile copy = level;
  return WithObject(copy, ref, NoFields{});
}

std::vector<FieldInfo> Fields(const LevelFile& level, const ObjectRef& ref) {
  LevelFile copy = level;  // a setting's Fields may fill in its defaults
  Collector c;
  WithObject(copy, ref, c);
  return c.fields;
}

bool SetField(LevelFile& level, const ObjectRef& ref, const std::string& key, double value) {
  // Refused before the visit, so NaN or infinity never reaches the level or the rounding in
  // Setter.
  if (!std::isfinite(value)) return false;
  Setter s{{}, key, value};
  return WithObject(level, ref, s) && s.found;
}

// Shifts every position field by the same amount, so an object with two ends keeps its size: with
// delta.x 1, x0 2 and x1 5 become 3 and 6. True means the object was found, even if it has no
// position fields.
bool MoveBy(LevelFile& level, const ObjectRef& ref, glm::vec2 delta) {
  auto v = Positions([&](const char* key, float& p) { p += IsXKey(key) ? delta.x : delta.y; });
  return WithObject(level, ref, v);
}

bool SnapTo(LevelFile& level, const ObjectRef& ref, float step) {
  auto v = Positions([&](const char*, float& p) {
    // Each coordinate snaps on its own, so a size can change: with step 0.5, 1.2 goes to 1.0 and
    // 1.3 to 1.5. The step must not be zero, or the result would be NaN.
    if (std::isfinite(p)) p = static_cast<float>(std::round(static_cast<double>(p) / step) * step);
  });
  return WithObject(level, ref, v);
}

glm::vec2 Anchor(const LevelFile& level, const ObjectRef& ref) {
  glm::vec2 at{0, 0};
  bool haveX = false, haveY = false;
  auto v = Positions([&](const char* key, float& p) {
    bool& have = IsXKey(key) ? haveX : haveY;
    // The first x and the first y visited win, so a later x1 does not replace x0; an axis without
    // a field stays 0.
    if (!have) (IsXKey(key) ? at.x : at.y) = p;
    have = true;
  });
  LevelFile copy = level;
  WithObject(copy, ref, v);
  return at;
}

bool Remove(LevelFile& level, const ObjectRef& ref) {
  bool removed = false;
  level_kinds::ForEach([&](auto kindOf) {
    using K = decltype(kindOf);
    if constexpr (level_kinds::IsList<K>) {
      auto& list = K::List(level);
      if (K::kName == ref.kind && ref.index >= 0 && ref.index < static_cast<int>(list.size())) {
        // Later elements move down by one: after index 1 goes, the old index 2 is index 1.
        // Settings are not removed here and give false.
        list.erase(list.begin() + ref.index);
        removed = true;
      }
    }
  });
  return removed;
}

bool AppendCopy(LevelFile& level, const ObjectRef& ref) {
  bool copied = false;
  level_kinds::ForEach([&](auto kindOf) {
    using K = decltype(kindOf);
    if constexpr (level_kinds::IsList<K>) {
      auto& list = K::List(level);
      if (K::kName == ref.kind && ref.index >= 0 && ref.index < static_cast<int>(list.size())) {
        auto copy = list[static_cast<std::size_t>(ref.index)];
        // Added at the end, so existing references stay valid and the copy's index is the new size
        // minus one. It keeps the original's position until it is moved.
        list.push_back(copy);
        copied = true;
      }
    }
  });
  return copied;
}

}  // namespace ZEB::editor
