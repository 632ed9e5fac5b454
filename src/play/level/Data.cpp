/*
 * Loads the one configuration record and checks it. Ins loads it on first need and keeps either
 * the record or the reason it failed, which LoadProblem returns. Deserialize runs the JSON fields
 * through one FieldReader, each with its target and limits, and ends by refusing leftover keys.
 * The reader writes into the caller's error string, and that string being empty is the only sign
 * of success.
 */
#include "src/play/level/Data.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"

namespace ZEB {
namespace {

using nlohmann::json;

// to_string writes six decimals. Stripping zeros stops at the point, so the zeros of a whole
// number survive: 60.000000 becomes "60." and then 60, while 0.050000 becomes 0.05.
std::string NumberText(double v) {
  std::string t = std::to_string(v);
  t.erase(t.find_last_not_of('0') + 1);
  if (t.back() == '.') t.pop_back();
  return t;
}

// Reads the record's fields: every one is required and checked against its range; the first
// problem becomes the error, later reads do nothing, and a field that no read asked for is
// refused (a misspelt name would otherwise pass for a missing one).
class FieldReader {
 public:
  FieldReader(const json& object, std::string& error) : object_(object), error_(error) {}

  void operator()(const char* key, float& out, double min, double max) {
    const json* v = Find(key);
    if (!v) return;
    const double d = v->is_number() ? v->get<double>() : 0;
    // The range is tested on the double, before narrowing: a value such as 1e300 is refused here
    // and never reaches the float, which could not hold it. The 0 above only avoids calling get on
    // a value that is not a number.
    if (!v->is_number() || !std::isfinite(d) || d < min || d > max)
      return Fail(key, "expected a number from " + NumberText(min) + " to " + NumberText(max));
    out = static_cast<float>(d);
  }
  void operator()(const char* key, int& out, int min, int max) {
    const json* v = Find(key);
    if (!v) return;
    // The JSON library keeps 2.0 as a floating-point number, so it is refused even where 2 is
    // accepted.
    if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max)
      return Fail(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    out = v->get<int>();
  }
  void operator()(const char* key, bool& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_boolean()) return Fail(key, "expected true or false");
    out = v->get<bool>();
  }
  void operator()(const char* key, std::string& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_string() || v->get<std::string>().empty())
      return Fail(key, "expected a name (a text that is not empty)");
    out = v->get<std::string>();
  }
  void operator()(const char* key, std::vector<std::string>& out, std::size_t least) {
    const json* v = Find(key);
    if (!v) return;
    std::vector<std::string> list;
    // A value that is not a list is walked as an empty one. A bad item ends the loop early, which
    // leaves the copy shorter than the source; the size comparison below turns that into the
    // error.
    for (const auto& item : v->is_array() ? *v : json::array()) {
      if (!item.is_string() || item.get<std::string>().empty()) break;
      list.push_back(item.get<std::string>());
    }
    // With least 1 an empty list is refused, with least 0 it passes. The target is replaced only
    // after the whole list has been accepted.
    if (!v->is_array() || list.size() != v->size() || list.size() < least)
      return Fail(key, "expected a list of " + (least ? "at least " + std::to_string(least) + " " : std::string()) +
                           "names (texts that are not empty)");
    out = std::move(list);
  }
  void operator()(const char* key, std::vector<StageParams>& out) {
    const json* v = Find(key);
    if (!v) return;
    std::vector<StageParams> list;
    for (const auto& item : v->is_array() ? *v : json::array()) {
      auto name = item.is_object() ? item.find("name") : item.end();
      auto image = item.is_object() ? item.find("image") : item.end();
      // Exactly two keys are allowed, so an extra or misspelt one in an entry fails the whole
      // list. Unlike the names above, both texts may be empty.
      if (!item.is_object() || item.size() != 2 || name == item.end() || image == item.end() || !name->is_string() ||
          !image->is_string())
        break;
      list.push_back({name->get<std::string>(), image->get<std::string>()});
    }
    if (!v->is_array() || list.size() != v->size())
      return Fail(key, "expected a list of {\"name\": text, \"image\": text}");
    out = std::move(list);
  }
  // Has to come after the last read, because a key counts as known only once Find has been asked
  // for it.
  void Finish() {
    if (!error_.empty()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it)
      if (!seen_.count(it.key())) return Fail(it.key().c_str(), "unknown field");
  }

 private:
  const json* Find(const char* key) {
    seen_.insert(key);
    if (!error_.empty()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) {
      Fail(key, "missing");
      return nullptr;
    }
    return &*it;
  }
  void Fail(const char* key, const std::string& message) {
    if (error_.empty()) error_ = std::string(Data::RESOURCE_NAME) + ".json: field '" + key + "': " + message;
  }

  const json& object_;
  std::string& error_;
  std::set<std::string> seen_;
};

std::string& LoadProblemText() {
  static std::string problem;
  return problem;
}

}  // namespace

// Returns null after a failed load, so callers have to test the result. The loaded record is held
// by ins_ and is not loaded again while that reference is set.
Data* Data::Ins() {
  // A record that failed to load is not tried again from the same folder; the executable says
  // why in one line (LoadProblem) and stops.
  static std::string failedIn;
  // The failure is remembered by folder: with the same assets path the call returns null without
  // loading, and a changed path allows one new attempt.
  if (!ins_ && failedIn != engine::Application::assetsPath()) {
    std::string problem;
    ins_ = engine::Resources::Load<Data>(RESOURCE_NAME, &problem);
    // "asset 'so--Data': <what>": the record's name starts the executable's own line.
    const std::string prefix = "asset '" + std::string(RESOURCE_NAME) + "': ";
    // rfind with position 0 can match only at the very start, so this is a test for the prefix; a
    // message that begins otherwise is kept whole.
    if (problem.rfind(prefix, 0) == 0) problem.erase(0, prefix.size());
    LoadProblemText() = ins_ ? "" : problem;
    if (!ins_) failedIn = engine::Application::assetsPath();
  }
  return ins_.get();
}

std::string Data::LoadProblem() {
  // The load has to be tried first, or the text would be empty merely because nothing had asked
  // for the record yet.
  Ins();
  return LoadProblemText();
}

// With 12 scenes in the list and the first level at index 2, this gives 10.
int Data::NumberOfLevel() const { return engine::SceneManager::sceneCountInBuildSettings() - Level0001_BuildIndex; }

bool Data::Deserialize(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = std::string(RESOURCE_NAME) + ".json: expected a JSON object";
    return false;
  }
  // The ranges keep every value to what the play can take (docs/configuration.md).
  constexpr double kSeconds = 60, kWorld = 10, kSpeed = 10000;
  // error must be empty on entry: text already in it would make the reads below do nothing and the
  // result false. After a failure the fields read before the problem keep their new values, so the
  // result has to be checked before the record is used.
  FieldReader read(json, error);
  read("Level0001_Name", Level0001_Name);
  // Both limits are the same constant, so 2 is the only value the file may give here.
  read("Level0001_BuildIndex", Level0001_BuildIndex, kLevel0001BuildIndex, kLevel0001BuildIndex);
  read("BGM", BGM);
  // At least one background track is required, while the list of world tracks may be empty; it
  // still has to be present.
  read("backGrounMusic", backGrounMusic, 1);
  read("worldMusic", worldMusic, 0);
  read("volumeScale", volumeScale, 0, 1);
  read("goalVoice", goalVoice);
  read("failureSound", failureSound);
  read("baseScreenWidth", baseScreenWidth, 1, 16384);
  read("inputStretchCoeff", inputStretchCoeff, 0.0001, 1);
  read("inputStretch_MaxSpeed", inputStretch_MaxSpeed, 0, 1e6);
  read("inputStretch_Ease", inputStretch_Ease, 0.01, 1);
  read("faceUpDelay_First", faceUpDelay_First, 0, kSeconds);
  read("faceUpDelay_Each", faceUpDelay_Each, 0, kSeconds);
  read("faceUpDy", faceUpDy, -kWorld, kWorld);
  read("faceUpDuration", faceUpDuration, 0, kSeconds);
  read("tiltNeckCutely_SpaceDuration", tiltNeckCutely_SpaceDuration, 0, kSeconds);
  read("tiltNeckCutely_Degree", tiltNeckCutely_Degree, -180, 180);
  read("tiltNeckCutely_Duration", tiltNeckCutely_Duration, 0, kSeconds);
  read("bodyColliderExtension", bodyColliderExtension, 0, kWorld);
  read("bodyHeight", bodyHeight, 0.05, kWorld);
  read("facePosition_Right", facePosition_Right, -kWorld, kWorld);
  read("facePosition_Left", facePosition_Left, -kWorld, kWorld);
  read("kittySpeed_Low", kittySpeed_Low, 0, kSpeed);
  read("kittySpeed_Normal", kittySpeed_Normal, 0, kSpeed);
  read("kittySpeed_High", kittySpeed_High, 0, kSpeed);
  read("explodeBox_SpeedCor", explodeBox_SpeedCor, 0, 100);
  read("explodeBox_Force", explodeBox_Force, 0, kSpeed);
  read("sa_dog", sa_dog);
  read("kitty_dog", kitty_dog);
  read("isDogMode", isDogMode);
  read("ignoreAdCount", ignoreAdCount, 0, 1000000);
  read("modelParams", modelParams, 1);
  read("stageParamsList", stageParamsList);
  read.Finish();
  return error.empty();
}

}  // namespace ZEB
