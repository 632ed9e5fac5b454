#pragma once
// Why a level scene was loaded again. (A first, minimal form: the play code completes it.)
#include "src/framework/EnumValues.h"

namespace ZEB {

enum class RetryMode : int {
  Fail = 0,        // the level failed
  InPlaying = 1,   // the player restarted during play
  AfterClear = 2,  // the player replays a cleared level
};

}  // namespace ZEB

template <>
struct KW::EnumValues<ZEB::RetryMode> {
  using R = ZEB::RetryMode;
  static constexpr std::array<R, 3> values{R::Fail, R::InPlaying, R::AfterClear};
};
