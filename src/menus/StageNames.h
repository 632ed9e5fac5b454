#pragma once
// The shown title of a stage: its translation under "stage/NNNN/name" (NNNN the level id),
// or the configured English name when the translations do not hold one.
#include <string>

namespace ZEB {

std::string StageTitle(int levelId, const std::string& configuredName);

}  // namespace ZEB
