#pragma once
// The game's template copies: those of the common library, and copies at a world position.
#include <string>

#include <glm/vec3.hpp>

#include "src/util/TemplateCopies.h"

namespace ZEB {

struct EX_TemplateInst : KW::detail::TemplateCopies {
  using TemplateCopies::Inst;

  // At the world position with no rotation: at the root, or under the parent.
  template <class T>
  static T* Inst(const std::string& templateName, const glm::vec3& position) {
    return ComponentOf<T>(InstantiateAt(templateName, nullptr, position));
  }
  template <class T>
  static T* Inst(const std::string& templateName, KW::detail::ParentRef parent, const glm::vec3& position) {
    return ComponentOf<T>(InstantiateAt(templateName, parent, position));
  }
};

}  // namespace ZEB
