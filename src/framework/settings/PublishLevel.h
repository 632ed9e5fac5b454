#pragma once
// The publication level of a content item, and what each level allows.
#include <cstdint>
#include "src/framework/EnumValues.h"

namespace KW {

enum class PublishLevel : std::int32_t {
  通常品 = 0,      // regular item
  イベント品 = 1,  // event item
  近日公開 = 2,    // coming soon
  非公開 = 3,      // unpublished
  ボツ = 4,        // rejected
};

class StPublichLevel {
 public:
  // Items that can be handed out while the game runs: regular and event items.
  static constexpr bool CanTakeInRumtime(PublishLevel level) {
    return level == PublishLevel::通常品 || level == PublishLevel::イベント品;
  }
  static constexpr bool IsVisibleOnDictionary(PublishLevel level) { return !IsHidden(level); }
  static constexpr bool IsHidden(PublishLevel level) {
    return level == PublishLevel::非公開 || level == PublishLevel::ボツ;
  }
};

}  // namespace KW

template <>
struct KW::EnumValues<KW::PublishLevel> {
  using P = KW::PublishLevel;
  static constexpr std::array<P, 5> values{P::通常品, P::イベント品, P::近日公開, P::非公開, P::ボツ};
};
