/*
 * Drops an effect's record when there is a manager; neither function here touches the object
 * itself or uses the template name.
 */
#include "src/util/InstantiateExtenstion.h"

namespace KW {

void InstantiateExtenstion::FastDestroyParticle(engine::Component* system, const std::string& /*sourceTemplate*/) {
  if (FastInstManager* manager = FastInstManager::Ins()) manager->RemoveParticle(system);
}

void InstantiateExtenstion::_FastDestroy(engine::GameObject* /*object*/, const std::string& /*sourceTemplate*/) {}

}  // namespace KW
