/*
 * Loads the configuration record and turns its JSON into fields. Data::Ins() asks the engine for
 * the asset and holds the result; Deserialize walks the known keys with one FieldReader. The
 * reader and Deserialize share the caller's error string: once it holds a message, later reads do
 * nothing, so the first problem is the one reported. Keys the record does not know are ignored.
 */
#include "src/play/level/Data.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"

namespace ZEB {
namespace {

// Reads one field when present; a value of the wrong type is an error naming the field.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& json, std::string& error) : json_(json), error_(error) {}

  template <class T>
  void operator()(const char* key, T& field) {
    if (!error_.empty()) return;
    auto it = json_.find(key);
    if (it == json_.end()) return;
    // The field goes to Expected only to pick the overload for its type; its value does not
    // matter.
    if (!Read(*it, field)) error_ = std::string("field '") + key + "': " + Expected(field);
  }

 private:
  static bool Read(const nlohmann::json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
  }
  static bool Read(const nlohmann::json& v, int& out) {
    // A number written with a fraction, even 3.0, is not an integer here. The bounds are compared
    // in long long before narrowing, so 3000000000 is refused instead of wrapping.
    if (!v.is_number_integer() || v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX) return false;
    out = v.get<int>();
    return true;
  }
  static bool Read(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
  }
  static bool Read(const nlohmann::json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
  }
  static bool Read(const nlohmann::json& v, std::vector<std::string>& out) {
    if (!v.is_array()) return false;
    // Built aside and moved over the field at the end, so a bad item halfway leaves the field as
    // it was.
    std::vector<std::string> list;
    for (const auto& item : v) {
      if (!item.is_string()) return false;
      list.push_back(item.get<std::string>());
    }
    out = std::move(list);
    return true;
  }
  static bool Read(const nlohmann::json& v, std::vector<StageParams>& out) {
    if (!v.is_array()) return false;
    std::vector<StageParams> list;
    for (const auto& item : v) {
      if (!item.is_object()) return false;
      StageParams p;
      auto name = item.find("name");
      auto image = item.find("image");
      // Both keys are optional: an item without one keeps an empty text there and still takes its
      // place in the list. A value of the wrong type refuses the whole list.
      if (name != item.end() && !Read(*name, p.name)) return false;
      if (image != item.end() && !Read(*image, p.image)) return false;
      list.push_back(std::move(p));
    }
    out = std::move(list);
    return true;
  }
  static const char* Expected(bool) { return "expected true or false"; }
  static const char* Expected(int) { return "expected a whole number"; }
  static const char* Expected(float) { return "expected a number"; }
  static const char* Expected(const std::string&) { return "expected a text"; }
  static const char* Expected(const std::vector<std::string>&) { return "expected a list of texts"; }
  static const char* Expected(const std::vector<StageParams>&) {
    return "expected a list of {\"name\": text, \"image\": text}";
  }

  const nlohmann::json& json_;
  std::string& error_;
};

}  // namespace

Data* Data::Ins() {
  // A record that failed to load is not tried again (and reported again) from the same folder.
  static std::string failedIn;
  // A loaded record stays even if the assets folder changes later. After a failure only a
  // different assetsPath() leads to another try.
  if (!ins_ && failedIn != engine::Application::assetsPath()) {
    ins_ = engine::Resources::Load<Data>(RESOURCE_NAME);
    if (!ins_) failedIn = engine::Application::assetsPath();
  }
  return ins_.get();
}

// With Level0001_BuildIndex 2 and 12 scenes in the list this gives 10, for build indexes 2 to 11.
int Data::NumberOfLevel() const { return engine::SceneManager::sceneCountInBuildSettings() - Level0001_BuildIndex; }

// Fields are written straight into this object, so after a failure those read before the bad one
// already hold the file's values. The error string must come in empty, or no field is read and the
// result is false.
bool Data::Deserialize(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = "expected a JSON object";
    return false;
  }
  FieldReader read(json, error);
  read("Level0001_Name", Level0001_Name);
  read("Level0001_BuildIndex", Level0001_BuildIndex);
  read("BGM", BGM);
  read("backGrounMusic", backGrounMusic);
  read("worldMusic", worldMusic);
  read("volumeScale", volumeScale);
  read("goalVoice", goalVoice);
  read("failureSound", failureSound);
  read("baseScreenWidth", baseScreenWidth);
  read("inputStretchCoeff", inputStretchCoeff);
  read("inputStretch_MaxSpeed", inputStretch_MaxSpeed);
  read("inputStretch_Ease", inputStretch_Ease);
  read("faceUpDelay_First", faceUpDelay_First);
  read("faceUpDelay_Each", faceUpDelay_Each);
  read("faceUpDy", faceUpDy);
  read("faceUpDuration", faceUpDuration);
  read("tiltNeckCutely_SpaceDuration", tiltNeckCutely_SpaceDuration);
  read("tiltNeckCutely_Degree", tiltNeckCutely_Degree);
  read("tiltNeckCutely_Duration", tiltNeckCutely_Duration);
  read("bodyColliderExtension", bodyColliderExtension);
  read("bodyHeight", bodyHeight);
  read("facePosition_Right", facePosition_Right);
  read("facePosition_Left", facePosition_Left);
  read("kittySpeed_Low", kittySpeed_Low);
  read("kittySpeed_Normal", kittySpeed_Normal);
  read("kittySpeed_High", kittySpeed_High);
  read("explodeBox_SpeedCor", explodeBox_SpeedCor);
  read("explodeBox_Force", explodeBox_Force);
  read("sa_dog", sa_dog);
  read("kitty_dog", kitty_dog);
  read("isDogMode", isDogMode);
  read("ignoreAdCount", ignoreAdCount);
  read("modelParams", modelParams);
  read("stageParamsList", stageParamsList);
  // Checked only after clean reads, so that an earlier message is not overwritten. Both 0 and 1
  // pass.
  if (error.empty() && (volumeScale < 0 || volumeScale > 1))
    error = "field 'volumeScale': expected a number from 0 to 1";
  return error.empty();
}

}  // namespace ZEB
