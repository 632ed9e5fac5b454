/*
 * Forwards ad events to one shared set of replaceable callbacks, so the ad code needs no knowledge
 * of the menus. Each call tests its std::function first, because calling an empty one throws
 * std::bad_function_call.
 */
#include "src/records/AdLinks.h"

namespace ZEB {

AdLinks::Handlers& AdLinks::handlers() {
  // Built on first use, with every handler empty.
  static Handlers h;
  return h;
}

void AdLinks::PauseSound(bool paused) {
  if (handlers().pauseSound) handlers().pauseSound(paused);
}

void AdLinks::SkinRewarded() {
  if (handlers().skinRewarded) handlers().skinRewarded();
}

void AdLinks::SkinMenuRewarded() {
  if (handlers().skinMenuRewarded) handlers().skinMenuRewarded();
}

void AdLinks::SkinVideoClosed() {
  if (handlers().skinVideoClosed) handlers().skinVideoClosed();
}

void AdLinks::HintRewarded() {
  if (handlers().hintRewarded) handlers().hintRewarded();
}

void AdLinks::HintVideoFailed() {
  if (handlers().hintVideoFailed) handlers().hintVideoFailed();
}

void AdLinks::HintVideoClosed() {
  if (handlers().hintVideoClosed) handlers().hintVideoClosed();
}

}  // namespace ZEB
