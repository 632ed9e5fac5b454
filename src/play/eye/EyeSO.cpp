/*
 * Reads a set of eye looks from JSON and finds their sprites in the shared atlas on first use.
 * Deserialize fills the looks in the order of LOOK_NAMES, then links their prev names in a second
 * pass. The address table in Look(int) must keep that same order, since one index stands for one
 * look in both. A failed read returns false with a message in error, and looks read before it keep
 * their new values.
 */
#include "src/play/eye/EyeSO.h"

#include <nlohmann/json.hpp>

#include "engine/render/art/ProceduralArt.h"

namespace ZEB {

void EyeData::Resolve() const {
  // The flag is set before the lookups, so they run once even if a sprite isn't found. The names
  // must therefore be in place before the first sprite is asked for.
  if (resolved_) return;
  resolved_ = true;
  auto& atlas = engine::ProceduralArt::Shared();
  if (!eye.empty()) right_ = atlas.Find(eye);
  // Without a name of its own the left eye shares the right eye's sprite, which flipLeftEye can
  // mirror when drawn.
  left_ = leftEyeIfNeed.empty() ? right_ : atlas.Find(leftEyeIfNeed);
}

const engine::SpritePtr& EyeData::RightSprite() const {
  Resolve();
  return right_;
}

const engine::SpritePtr& EyeData::LeftSprite() const {
  Resolve();
  return left_;
}

EyeData* EyeSO::Look(int index) {
  EyeData* looks[LOOK_COUNT] = {&sleep, &close, &open, &limit, &scornful, &determination, &wink};
  return index >= 0 && index < LOOK_COUNT ? looks[index] : nullptr;
}

EyeData* EyeSO::Look(const std::string& name) {
  for (int i = 0; i < LOOK_COUNT; ++i)
    if (name == LOOK_NAMES[static_cast<std::size_t>(i)]) return Look(i);
  return nullptr;
}

namespace {

bool ReadLook(const nlohmann::json& j, const std::string& look, EyeData& out, std::string& prevName,
              std::string& error) {
  auto fail = [&](const char* field, const char* expected) {
    error = "look '" + look + "', field '" + field + "': " + expected;
    return false;
  };
  if (!j.is_object()) {
    error = "look '" + look + "': expected an object";
    return false;
  }
  // Types are checked first because value() below throws on a field that is present but not a
  // text.
  for (const char* key : {"eye", "leftEyeIfNeed", "prev"}) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_string()) return fail(key, "expected a text");
  }
  // A missing text field becomes empty, while a missing color, flipLeftEye, freezeSec or priority
  // leaves what out already held.
  out.eye = j.value("eye", std::string());
  out.leftEyeIfNeed = j.value("leftEyeIfNeed", std::string());
  prevName = j.value("prev", std::string());
  if (auto it = j.find("color"); it != j.end()) {
    auto c = it->is_string() ? engine::Color::FromHex(it->get<std::string>()) : std::nullopt;
    if (!c) return fail("color", "expected a colour text such as \"#ffffff\"");
    out.color = *c;
  }
  if (auto it = j.find("flipLeftEye"); it != j.end()) {
    if (!it->is_boolean()) return fail("flipLeftEye", "expected true or false");
    out.flipLeftEye = it->get<bool>();
  }
  if (auto it = j.find("freezeSec"); it != j.end()) {
    if (!it->is_number() || it->get<double>() < 0) return fail("freezeSec", "expected a number of seconds, 0 or more");
    out.freezeSec = it->get<float>();
  }
  if (auto it = j.find("priority"); it != j.end()) {
    if (!it->is_number_integer()) return fail("priority", "expected a whole number");
    out.priority = it->get<int>();
  }
  return true;
}

}  // namespace

bool EyeSO::Deserialize(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = "expected a JSON object of looks";
    return false;
  }
  // Links wait until every look has been read, so a malformed look leaves the existing prev
  // pointers as they were.
  std::string prevNames[LOOK_COUNT];
  for (int i = 0; i < LOOK_COUNT; ++i) {
    const std::string name = LOOK_NAMES[static_cast<std::size_t>(i)];
    auto it = json.find(name);
    if (it == json.end()) {
      error = "look '" + name + "' is missing";
      return false;
    }
    if (!ReadLook(*it, name, *Look(i), prevNames[i], error)) return false;
  }
  for (int i = 0; i < LOOK_COUNT; ++i) {
    // No name means no change: a prev pointer that is already set is kept, not cleared.
    if (prevNames[i].empty()) continue;
    const EyeData* prev = Look(prevNames[i]);
    if (!prev) {
      error = std::string("look '") + LOOK_NAMES[static_cast<std::size_t>(i)] + "', field 'prev': no look named '" +
              prevNames[i] + "'";
      return false;
    }
    Look(i)->prev = prev;
  }
  return true;
}

}  // namespace ZEB
