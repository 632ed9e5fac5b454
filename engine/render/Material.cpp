/*
 * Makes and hands out materials: a process-wide table for those shared by name, and a fresh,
 * unregistered one for each sky.
 */
#include "engine/render/Material.h"

#include <map>

namespace engine {

MaterialPtr Material::Shared(const std::string& name) {
  static std::map<std::string, MaterialPtr> materials;
  MaterialPtr& m = materials[name];
  if (!m) m = std::make_shared<Material>(name);
  return m;
}

MaterialPtr Material::Sky(std::string name, Color top, Color bottom) {
  auto m = std::make_shared<Material>(std::move(name), top);
  m->bottomColor = bottom;
  return m;
}

}  // namespace engine
