#pragma once
// What a pure function gave for the argument it was last asked with, given again while the
// argument keeps the very same bits: things at rest ask for the same turns frame after frame.
#include "engine/core/SameBits.h"

namespace engine {

template <class In, class Out>
class LastResult {
 public:
  template <class F>
  const Out& Of(const In& in, F&& f) {
    if (!known_ || !SameBits(in, in_)) {
      out_ = f(in);
      in_ = in;
      known_ = true;
    }
    return out_;
  }

 private:
  bool known_ = false;
  In in_{};
  Out out_{};
};

}  // namespace engine
