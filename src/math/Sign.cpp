/*
 * Makes a random sign from one draw; exactly 0.5 gives minus.
 */
#include "src/math/Sign.h"

#include "src/math/RandomDraw.h"

namespace KW {

Sign Sign::Random(engine::RandomEngine& rng) { return Sign(RandomDraw::Value(rng) < 0.5f); }

}  // namespace KW
