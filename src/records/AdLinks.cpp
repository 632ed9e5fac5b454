/*
 * Keeps the handlers in one static built on first use, so they can be filled in before any call.
 */
#include "src/records/AdLinks.h"

namespace ZEB {

AdLinks::Handlers& AdLinks::handlers() {
  static Handlers h;
  return h;
}

void AdLinks::StopBGM() {
  if (handlers().stopBGM) handlers().stopBGM();
}

void AdLinks::PlayBGM() {
  if (handlers().playBGM) handlers().playBGM();
}

void AdLinks::SkinRewarded() {
  if (handlers().skinRewarded) handlers().skinRewarded();
}

}  // namespace ZEB
