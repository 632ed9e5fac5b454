#pragma once
// A level's stars and how many of them were taken. Taking every star is the level's optional
// goal: the records mark it and the stage select and the clear screen show it.

namespace ZEB {

struct StarCount {
  int total = 0, taken = 0;
  bool All() const { return total > 0 && taken == total; }
};

}  // namespace ZEB
