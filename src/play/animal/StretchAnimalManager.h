#pragma once
// The level's stretch animals: each joins on its first frame; the manager passes every press,
// every frame of holding, every release and every physics step on to all of them, in slot
// order, skipping empty slots and destroyed animals.
#include <glm/vec3.hpp>

#include "src/framework/Singleton.h"
#include "src/play/animal/StretchAnimal.h"
#include "src/play/animal/StretchSound.h"
#include "src/util/QuickArray255.h"

namespace ZEB {

class StretchAnimalManager : public SingletonComponent<StretchAnimalManager> {
 public:
  bool isKittyEndSmiling() const { return isKittyEndSmiling_; }
  const QuickArray255<StretchAnimal>& list() const { return list_; }

  int Add(StretchAnimal* e) { return list_.Add(e); }
  bool Remove(StretchAnimal* e) { return list_.Remove(e); }
  int Count() const { return list_.Count(); }

  void OnHold(const glm::vec3& pointer);
  void TickHolding(const glm::vec3& pointer);
  void OnUnhold();
  // A drag is held: some animal is between its press and its release.
  bool IsAnyHolding() const;
  // The faces show the level's new state (after a failure).
  void RefreshLooks();
  // The kittens' face-up at clear has ended: every animal smiles.
  void OnKittyEndSmile();

  void FixedUpdate() override;

 protected:
  void OnCreate() override {}

 private:
  template <class F>
  void ForEach(F&& f) {
    // Up to the last taken slot, read again each time: a call may add an animal.
    for (int i = 0; i < list_.SlotsInUse(); ++i)
      if (StretchAnimal* a = list_[i]) f(*a);
  }

  // The first animal of the list, which the stretch sound follows (they all move together).
  StretchAnimal* First();

  bool isKittyEndSmiling_ = false;
  QuickArray255<StretchAnimal> list_;
  StretchSound stretchSound_;
};

}  // namespace ZEB
