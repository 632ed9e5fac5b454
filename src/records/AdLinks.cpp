#include "src/records/AdLinks.h"

namespace ZEB {

AdLinks::Handlers& AdLinks::handlers() {
  static Handlers h;
  return h;
}

void AdLinks::PauseSound(bool paused) {
  if (handlers().pauseSound) handlers().pauseSound(paused);
}

void AdLinks::SkinRewarded() {
  if (handlers().skinRewarded) handlers().skinRewarded();
}

}  // namespace ZEB
