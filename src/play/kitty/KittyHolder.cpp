/*
 * Fills a kitten's three part references from the given owner.
 */
#include "src/play/kitty/KittyHolder.h"

namespace ZEB {

void KittyHolder::Wire(Hidden::OwnerComponentBase& owner) {
  Fill(dead, owner);
  Fill(leg, owner);
  Fill(detector, owner);
}

}  // namespace ZEB
