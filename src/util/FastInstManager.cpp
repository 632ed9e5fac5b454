/*
 * Keeps two separate records: a list of weak handles, where adding an instance twice makes two
 * entries, and a map of effects by instance id, where a repeat replaces the earlier record.
 */
#include "src/util/FastInstManager.h"

#include <algorithm>

namespace KW {

FastInstManager::FastInstManager() {
  listIFI.reserve(1000);
  dicPaS.reserve(1000);
}

void FastInstManager::Add(IFastInst* instance) {
  if (instance != nullptr) listIFI.emplace_back(instance);
}

bool FastInstManager::Remove(const IFastInst* instance) {
  // Refers reads the instance's life token, so a non-null pointer must still point at an existing
  // object.
  auto it = std::find_if(listIFI.begin(), listIFI.end(), [&](const FastInstRef& r) { return r.Refers(instance); });
  if (it == listIFI.end()) return false;
  listIFI.erase(it);
  return true;
}

void FastInstManager::AddParticle(engine::Component* system, const std::string& sourceTemplate) {
  if (system != nullptr) dicPaS.insert_or_assign(system->GetInstanceID(), ParticleRecord{system, sourceTemplate});
}

bool FastInstManager::RemoveParticle(const engine::Component* system) {
  return system != nullptr && dicPaS.erase(system->GetInstanceID()) != 0;
}

}  // namespace KW
