#include "src/util/TemplateCopies.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace KW::detail {

engine::GameObject* TemplateCopies::Instantiate(const std::string& templateName, ParentRef parent,
                                                bool worldPositionStays) {
  engine::Transform* under = parent.get();
  engine::ConstructionScope scope;  // the components see the final placement at creation
  engine::GameObject* copy = engine::Templates::Instantiate(templateName, under);
  if (copy == nullptr || under == nullptr || !worldPositionStays) return copy;
  // A template's own placement is its placement at the root: keep that in the world.
  engine::Transform& t = copy->transform();
  const glm::vec3 position = t.localPosition();
  const glm::quat rotation = t.localRotation();
  const glm::vec3 scale = t.localScale();
  t.SetPositionAndRotation(position, rotation);
  t.SetLocalScale(scale / under->lossyScale());
  return copy;
}

engine::GameObject* TemplateCopies::InstantiateAt(const std::string& templateName, ParentRef parent,
                                                  const glm::vec3& position) {
  return engine::Templates::Instantiate(templateName, position, glm::quat(1, 0, 0, 0), parent.get());
}

}  // namespace KW::detail
