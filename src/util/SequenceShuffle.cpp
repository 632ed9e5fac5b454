// The class-wide shuffle generators of the two sequence helper sets.
#include <chrono>

#include "src/util/EX_Linq.h"
#include "src/util/IEnumerableExtensions.h"

namespace {

engine::SeededRandom TimeSeeded() {
  return engine::SeededRandom(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace

engine::SeededRandom& KW::IEnumerableExtensions::rng() {
  static engine::SeededRandom generator = TimeSeeded();
  return generator;
}

engine::SeededRandom& ZEB::EX_Linq::rng() {
  static engine::SeededRandom generator = TimeSeeded();
  return generator;
}
