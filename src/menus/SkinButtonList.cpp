/*
 * Rebuilds the list from the child buttons, so repeated calls add no duplicates.
 */
#include "src/menus/SkinButtonList.h"

namespace ZEB {

void SkinButtonList::AddChildren() {
  list.clear();
  for (SkinButtonUI* b : gameObject().GetComponentsInChildren<SkinButtonUI>()) list.emplace_back(b);
}

}  // namespace ZEB
