/*
 * Formats numbers, makes direction vectors, creates the scene's grouping folders and derives
 * resource names. Each helper is stateless apart from what it creates in the scene and the random
 * engine handed in by the caller. The folder helpers share one naming function, so a folder is
 * looked up under the same name it was created with.
 */
#include "src/util/Util.h"

#include <cmath>

#include "engine/core/CsFormat.h"
#include "engine/services/Localization.h"
#include "src/math/RandomDraw.h"

namespace KW {
namespace {

std::string WithDecimals(std::string text, const char* zeros) {
  if (text.find('.') == std::string::npos) text += zeros;
  return text;
}

std::string FolderName(std::string_view name) { return "*[" + std::string(name) + "]"; }

}  // namespace

std::string Util::ToF1(float value) { return WithDecimals(engine::CsFormat::ToString(value, "F1"), ".0"); }
std::string Util::ToF1(double value) { return WithDecimals(engine::CsFormat::ToString(value, "F1"), ".0"); }
std::string Util::ToF2(float value) { return WithDecimals(engine::CsFormat::ToString(value, "F2"), ".00"); }
std::string Util::ToF2(double value) { return WithDecimals(engine::CsFormat::ToString(value, "F2"), ".00"); }

glm::vec2 Util::MakeVec2ForRad(float rad) { return {std::cos(rad), std::sin(rad)}; }
glm::vec2 Util::MakeVec2ForDeg(float deg) { return MakeVec2ForRad(deg * 3.14159265f / 180.f); }

int Util::RandomDegree(engine::RandomEngine& rng) { return RandomDraw::Range(rng, 0, 360); }

// Draws a whole number of degrees, so the result is one of a fixed set of unit directions rather
// than any angle; a draw of 90 gives about (0, 1).
glm::vec2 Util::MakeRandomVec2(engine::RandomEngine& rng) {
  return MakeVec2ForDeg(static_cast<float>(RandomDegree(rng)));
}

engine::GameObject* Util::CreateFolder(std::string_view name, engine::GameObject* parent) {
  // A null or destroyed parent is not an error: the folder is then created without one.
  if (parent == nullptr || !parent->IsAlive()) return CreateFolderOnTop(name);
  engine::GameObject* folder = engine::CreateGameObject(FolderName(name));
  folder->transform().SetParent(&parent->transform(), true);
  return folder;
}

engine::GameObject* Util::CreateFolderOnTop(std::string_view name) {
  return engine::CreateGameObject(FolderName(name));
}

engine::GameObject* Util::CreateFolderOnTopIfNotFound(std::string_view name) {
  if (engine::GameObject* found = engine::FindGameObject(FolderName(name))) return found;
  return CreateFolderOnTop(name);
}

std::string Util::GetFileName(std::string_view text) {
  std::string name(text);
  // Each word cuts the name at its last occurrence, dropping whatever follows: "EnemySource_SO"
  // becomes "Enemy" at the first word, and the second finds nothing. The test at > 0 keeps a name
  // that starts with the word from becoming empty, so "SO" yields "so--SO".
  for (std::string_view cut : {std::string_view("Source"), std::string_view("SO")}) {
    std::size_t at = name.rfind(cut);
    if (at != std::string::npos && at > 0) name.resize(at);
  }
  // Removes the one underscore that a cut can leave behind: "Enemy_SO" is "Enemy_" here and ends
  // as "so--Enemy".
  if (!name.empty() && name.back() == '_') name.pop_back();
  return "so--" + name;
}

std::string Util::Translate(std::string_view text, std::string_view overrideLanguage) {
  return engine::Localization::Translate(text, overrideLanguage);
}

}  // namespace KW
