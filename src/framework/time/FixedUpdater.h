#pragma once
// Places in the physics step for other code: FixedUpdater_First runs its handlers before any
// other component's physics-step work, FixedUpdater_Last after all of it (their execution
// orders are the lowest and the highest there are). Handlers run in subscription order.
#include <limits>

#include "engine/core/Component.h"
#include "src/framework/time/EventList.h"

namespace KW {

class FixedUpdater_First : public engine::Component {
 public:
  FixedUpdater_First() {
    firstUpdate.Add([] {});
  }
  EventList<> firstUpdate;

  int ExecutionOrder() const override { return std::numeric_limits<int>::min(); }
  void FixedUpdate() override { firstUpdate.Invoke(); }
};

class FixedUpdater_Last : public engine::Component {
 public:
  FixedUpdater_Last() {
    lastUpdate.Add([] {});
  }
  EventList<> lastUpdate;

  int ExecutionOrder() const override { return std::numeric_limits<int>::max(); }
  void FixedUpdate() override { lastUpdate.Invoke(); }
};

}  // namespace KW
