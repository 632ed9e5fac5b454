#pragma once
// The common library's sequence helpers (shared with the game's EX_Linq, see SequenceOps),
// plus its own shuffle, wrapped indexing and text tests.
#include <string_view>

#include "src/util/SequenceOps.h"

namespace KW {

struct IEnumerableExtensions : SequenceOps {
  // The shuffle's generator: made on first use with a time-based seed. Assign it a seeded
  // generator for a replayable order.
  static engine::SeededRandom& rng();

  template <class L>
  static void Shuffle(L& list, engine::SeededRandom& generator = rng()) {
    ShuffleWith(list, generator);
  }
  template <std::ranges::range R>
  static auto GetShuffle(R&& list) {
    return OrderedByGuid(list);
  }

  // The element at index wrapped into [0, count).
  template <class C>
  static decltype(auto) WrapAt(C& seq, int index) {
    return seq_detail::At(seq, UtilMath::Wrap(index, seq_detail::CountOf(seq)), "WrapAt");
  }

  static bool HasValue(const char* text) { return !IsNullOrEmpty(text); }
  static bool HasValue(std::string_view text) { return !text.empty(); }
};

}  // namespace KW
