#pragma once
// The common library's small text, number and scene-folder helpers.
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace KW {

struct Util {
  static std::string ToSymbol(bool flg) { return flg ? "Ｏ" : "Ｘ"; }  // full-width letters
  // One (two) decimals; ".0" (".00") appended when the text has no decimal point.
  static std::string ToF1(float value);
  static std::string ToF1(double value);
  static std::string ToF2(float value);
  static std::string ToF2(double value);

  template <class T>
  static T Lerp(const T& a, const T& b, float t) {  // t is not clamped
    return a + (b - a) * t;
  }
  static glm::vec2 MakeVec2ForRad(float rad);
  static glm::vec2 MakeVec2ForDeg(float deg);
  static int RandomDegree(engine::RandomEngine& rng = engine::Random::Engine());  // 0..359
  static glm::vec2 MakeRandomVec2(engine::RandomEngine& rng = engine::Random::Engine());

  // Empty objects named "*[" + name + "]" that group others in the scene.
  static engine::GameObject* CreateFolder(std::string_view name, engine::GameObject* parent);
  static engine::GameObject* CreateFolderOnTop(std::string_view name);
  static engine::GameObject* CreateFolderOnTopIfNotFound(std::string_view name);

  // The resource name of a data asset: "StageParamsSO" -> "so--StageParams",
  // "EnemySource_SO" -> "so--Enemy", "Data" -> "so--Data".
  static std::string GetFileName(std::string_view text);
  template <class T>
  static std::string GetFileName() {
    return GetFileName(engine::ShortTypeName(typeid(T)));
  }
  static std::string GetFileName(const engine::GameObject& object) { return GetFileName(object.name()); }

  // Calls action with the value of the largest key not above `key`; nothing when none is.
  template <class T, class F>
  static void GradeAction(const std::map<int, T>& table, int key, F action) {
    auto it = table.upper_bound(key);
    if (it == table.begin()) return;
    --it;
    action(it->second);
  }

  static std::string Translate(std::string_view text, std::string_view overrideLanguage = {});
  static void PopError(std::string_view) {}
  static void PopMessage(std::string_view) {}
};

}  // namespace KW
