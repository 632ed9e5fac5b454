#pragma once
// The assertion the math helpers report through: a failed check logs "Assertion Error" and
// execution goes on.
#include "engine/core/Log.h"

namespace KW::MathAssert {

inline void IsTrue(bool condition) {
  if (!condition) engine::Log::Error("Assertion Error");
}

}  // namespace KW::MathAssert
