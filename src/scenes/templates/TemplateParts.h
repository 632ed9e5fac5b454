#pragma once
// Small steps the object templates share when they put a character or a prop together.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace ZEB::template_parts {

// A child object of `parent` at `local`.
inline engine::GameObject* Child(const char* name, engine::GameObject* parent, glm::vec3 local = {0, 0, 0}) {
  engine::GameObject* go = engine::CreateGameObject(name, parent);
  go->transform().SetLocalPosition(local);
  return go;
}

// A sprite of the picture `name` on `go`, drawn at `order` among the others.
inline engine::SpriteRenderer* Sprite(engine::GameObject* go, const std::string& name, int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(name);
  r->sortingOrder = order;
  return r;
}

}  // namespace ZEB::template_parts
