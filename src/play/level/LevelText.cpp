/*
 * Fills the labels for the current level and the allowed range, and turns a typed number into a
 * scene load. The button handler passes the field's text to TryJump, which trims, parses and
 * range-checks it and loads a scene only when each check passes.
 */
#include "src/play/level/LevelText.h"

#include <charconv>

#include "engine/core/CsFormat.h"
#include "engine/core/Scene.h"
#include "src/play/LevelLinks.h"
#include "src/play/level/Config.h"
#include "src/play/level/LevelManager.h"

namespace ZEB {

void LevelText::Start() {
  if (text) text->SetText(engine::CsFormat::Format("LEVEL {0}", LevelLinks::DisplayLevel(LevelManager::CurrentLevel)));
}

void StageJump::Start() {
  if (text) text->SetText(engine::CsFormat::Format("Enter a number\nMin: 1, Max {0}", Config().NumberOfLevel()));
}

void StageJump::OnclickButton() {
  if (inputField) TryJump(inputField->text());
}

bool StageJump::TryJump(const std::string& typed) {
  // A whole number, surrounding blanks allowed, as an int parse of the typed text takes it.
  std::size_t b = typed.find_first_not_of(" \t");
  std::size_t e = typed.find_last_not_of(" \t");
  if (b == std::string::npos) return false;
  const char* first = typed.data() + b;
  const char* last = typed.data() + e + 1;
  // from_chars takes a minus sign but no plus, so one plus is skipped here: "+7" gives 7.
  if (*first == '+') ++first;
  int n = 0;
  const auto [ptr, ec] = std::from_chars(first, last, n);
  // Refuses a number too big for an int, and text left over after the digits, as in "12a".
  if (ec != std::errc() || ptr != last) return false;
  if (n < 1 || n > Config().NumberOfLevel()) return false;
  engine::SceneManager::LoadScene(LevelManager::ConvertAsBuildIndex(n));
  return true;
}

}  // namespace ZEB
