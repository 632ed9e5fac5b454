#pragma once
// The game's sequence helpers: the same set as the common library's (see SequenceOps), with
// the game's names for the shuffles and its own range test.
#include "src/util/SequenceOps.h"

namespace ZEB {

struct EX_Linq : KW::SequenceOps {
  // The shuffle's generator: made on first use with a time-based seed. Assign it a seeded
  // generator for a replayable order.
  static engine::SeededRandom& rng();

  static bool IsWithin(int value, int min, int max) { return min <= value && value < max; }

  template <class L>
  static void Shuffle_ChangeTo(L& list, engine::SeededRandom& generator = rng()) {
    ShuffleWith(list, generator);
  }
  template <std::ranges::range R>
  static auto Shuffle_Generate(R&& list) {
    return OrderedByGuid(list);
  }
};

}  // namespace ZEB
