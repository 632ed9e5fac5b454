#pragma once
// Whether two levels are the same puzzle: the same floors, ramps and walls and the same cats
// (where their hind ends lie and which way they face), each within a small distance of the other's, as they stand
// or mirrored left to right about the camera; one of them may have one floor more (a ledge under
// a prop). What is put on that course is left out: kittens, boxes, enemy cats, props and the
// cats' lengths. One course with an explode box added, a slower kitten, a box moved along the
// floor or a longer cat is still the same course.
#include <string>
#include <vector>

#include "src/play/level/LevelFile.h"

namespace ZEB::tools {

// World units by which a matching floor's ends and top, or a cat's hind end, may differ.
inline constexpr float kSameLayoutDistance = 0.35f;

enum class LayoutMatch { None, Same, Mirrored };

LayoutMatch CompareLayouts(const LevelFile& a, const LevelFile& b, float distance = kSameLayoutDistance);

struct SimilarPair {
  std::size_t first, second;  // indices into the list given
  LayoutMatch match;
};

// Every pair of the list whose layouts match, in index order.
std::vector<SimilarPair> SimilarLevels(const std::vector<const LevelFile*>& levels);

}  // namespace ZEB::tools
