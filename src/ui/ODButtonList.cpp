/*
 * Selects one button of a group and staggers the entrances of buttons or plain animators. The
 * toggle methods set each member's isToggleON before calling its select or unselect method, so the
 * member's actions see its new state.
 */
#include "src/ui/ODButtonList.h"

#include "src/util/UtilObject.h"

namespace KW {
namespace {

// The index counts destroyed entries too, so it keeps matching `list`. Each reference is resolved
// just before its call, which skips a member destroyed by an earlier one's actions.
template <class F>
void ForEachMember(const std::vector<engine::Ref<ODButton>>& list, F&& f) {
  const auto snapshot = list;  // a member's actions may change the list
  for (std::size_t i = 0; i < snapshot.size(); ++i)
    if (ODButton* e = snapshot[i].get()) f(static_cast<int>(i), *e);
}

}  // namespace

// With id 1 of three, member 0 is unselected, 1 selected, then 2 unselected. An id outside the
// list, such as -1, unselects them all.
void ODButtonList::Toggle(int id) {
  ForEachMember(list, [id](int i, ODButton& e) {
    e.isToggleON = i == id;
    if (i == id) {
      e.Select();
    } else {
      e.Unselect();
    }
  });
}

void ODButtonList::Toggle(const ODButton* select) {
  ForEachMember(list, [select](int, ODButton& e) {
    e.isToggleON = &e == select;
    if (&e == select) {
      e.Select();
    } else {
      e.Unselect();
    }
  });
}

void ODButtonList::Toggle_LongHold(const ODButton* select) {
  ForEachMember(list, [select](int, ODButton& e) {
    e.isToggleON = &e == select;
    if (&e == select) {
      e.Select_LongHold();
    } else {
      e.Unselect();
    }
  });
}

// The other members still get a full Unselect, activator included.
void ODButtonList::Toggle_AnimOnly(int id) {
  ForEachMember(list, [id](int i, ODButton& e) {
    e.isToggleON = i == id;
    if (i == id) {
      e.Select_AnimOnly();
    } else {
      e.Unselect();
    }
  });
}

void ODButtonList::Untoggle() {
  ForEachMember(list, [](int, ODButton& e) {
    e.isToggleON = false;
    e.Unselect();
  });
}

void ODButtonList::StartEnter() {
  UtilObject::DelayCall(this, delayEnterSec, [this] { DelayEnter(); });
}

void ODButtonList::DelayEnter() {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The lambda keeps its own reference, so later changes to `list` do not affect it. At 0.05
    // seconds apart, index 3 enters 0.15 seconds after this call.
    engine::Ref<ODButton> button = list[i];
    UtilObject::DelayCall(this, delayForEachSec * static_cast<float>(i), [button] {
      if (button) button->Enter();
    });
  }
}

void ODButtonList::AddChildren() {
  list.clear();
  for (ODButton* b : gameObject().GetComponentsInChildren<ODButton>()) list.emplace_back(b);
}

void ODButtonList::OnEnable() {
  StartEnter();
  // Runs the default button's actions at each enabling, not just its animation.
  if (isToggle && defaultToggleId >= 0) Toggle(defaultToggleId);
}

void EnterAnimatorList::StartEnter() {
  UtilObject::DelayCall(this, delayEnterSec, [this] { DelayEnter(); });
}

void EnterAnimatorList::DelayEnter() {
  for (std::size_t i = 0; i < list.size(); ++i) {
    engine::Ref<engine::Animator> animator = list[i];
    UtilObject::DelayCall(this, delayForEachSec * static_cast<float>(i), [animator] {
      // The controller is checked when the delay ends, not when the call is scheduled.
      if (animator && animator->hasController()) animator->SetTrigger("Enter");
    });
  }
}

void EnterAnimatorList::AddChildren() {
  list.clear();
  for (engine::Animator* a : gameObject().GetComponentsInChildren<engine::Animator>()) list.emplace_back(a);
}

}  // namespace KW
