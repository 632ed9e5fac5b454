/*
 * Lays out a small level in code on top of the common level frame: three floor blocks, two cats
 * and a falling crate, all placed under the frame's stage object. The cats are placed from the
 * shared height of the upper floors, so moving that height moves floors and cats together, while
 * the crate and the lowest floor have heights of their own.
 */
#include "src/scenes/TestLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/play/animal/StretchAnimal.h"
#include "src/play/level/Data.h"
#include "src/scenes/LevelFrame.h"
#include "src/scenes/templates/StretchAnimalTemplates.h"

namespace ZEB {
namespace {

constexpr float kFloorTop = -2.f;

StretchAnimal* PlaceCat(engine::GameObject* stage, float x, bool faceRight) {
  // The cat's root is at the middle of its body, so it is raised by half the body's height to lie
  // on the floor. Without Data the fallback 0.674 gives 0.337, a root at y -1.663.
  const float lift = (Data::Ins() ? Data::Ins()->bodyHeight : 0.674f) / 2;
  engine::GameObject* cat = engine::Templates::Instantiate(STRETCH_CAT_TEMPLATE, {x, kFloorTop + lift, 0},
                                                           glm::quat(1, 0, 0, 0), &stage->transform());
  StretchAnimal* animal = cat ? cat->GetComponent<StretchAnimal>() : nullptr;
  // If the template is not there, no cat is placed, the rest of the level is still built and the
  // caller gets null.
  if (animal) animal->SetDefaultRight(faceRight);
  return animal;
}

void Crate(engine::GameObject* stage, glm::vec2 at) {
  engine::GameObject* crate = engine::CreateGameObject("Crate", stage);
  crate->transform().SetPosition({at, 0});
  crate->AddComponent<engine::Rigidbody2D>();
  crate->AddComponent<engine::BoxCollider2D>()->SetSize({0.45f, 0.45f});
  auto* r = crate->AddComponent<engine::SpriteRenderer>();
  r->SetSprite("ui_round_rect");
  r->drawMode = engine::SpriteDrawMode::Sliced;
  r->SetSize({0.45f, 0.45f});
  r->color = engine::Color::FromHex("#d8a868").value_or(engine::Color::White());
  r->sortingOrder = 30;
}

}  // namespace

void BuildTestLevel(engine::Scene) {
  LevelFrame frame = BuildLevelFrame();
  // This floor ends at -0.4 and the next begins at 1.6, which leaves a gap 2 units wide. The third
  // floor runs below both at -4.6, so what falls through the gap lands there.
  BuildBlock(frame.stage, {-3.2f, kFloorTop}, {-0.4f, kFloorTop}, 0.5f);
  BuildBlock(frame.stage, {1.6f, kFloorTop}, {3.2f, kFloorTop}, 0.5f);
  BuildBlock(frame.stage, {-3.2f, -4.6f}, {3.2f, -4.6f}, 0.5f);
  PlaceCat(frame.stage, -2.4f, true);
  PlaceCat(frame.stage, 2.6f, false);
  Crate(frame.stage, {-2.3f, 0.5f});
}

}  // namespace ZEB
