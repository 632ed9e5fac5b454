#pragma once
// A trigger zone over one eye of a stretch animal: counts the kittens that touch it and tells
// the face to squeeze that eye shut while any does.
#include <vector>

#include "engine/core/Object.h"
#include "src/framework/Bases.h"

namespace ZEB {

class Kitty;
class StretchAnimal_Face;

class StretchAnimal_Eye : public ZebComponent {
 public:
  StretchAnimal_Eye() { kittyList.reserve(3); }

  bool isRight = false;
  engine::Ref<StretchAnimal_Face> owner;
  // The kittens in the zone.
  std::vector<engine::Ref<Kitty>> kittyList;

  int Count() const { return static_cast<int>(kittyList.size()); }
  // Sets this eye's flag on the face (both eyes after a clear) and refreshes the looks.
  void Refresh();

  // Enter and exit of a kitten (the collider reports resolve to these).
  void OnKittyEnter(Kitty* kitty);
  void OnKittyExit(Kitty* kitty);

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
};

}  // namespace ZEB
