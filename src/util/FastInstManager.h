#pragma once
// The scene's registry of fast instances and of the effect copies made from templates, each
// with the template it came from.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "src/framework/Singleton.h"
#include "src/util/IFastInst.h"

namespace KW {

class FastInstManager : public SingletonComponent<FastInstManager> {
 public:
  struct ParticleRecord {
    engine::Ref<engine::Component> system;
    std::string sourceTemplate;
  };

  FastInstManager();

  std::vector<FastInstRef> listIFI;
  // By the effect component's instance id.
  std::unordered_map<std::uint64_t, ParticleRecord> dicPaS;

  void Add(IFastInst* instance);
  // The first entry of the instance; false when it is not registered.
  bool Remove(const IFastInst* instance);
  void AddParticle(engine::Component* system, const std::string& sourceTemplate);
  bool RemoveParticle(const engine::Component* system);

 protected:
  void OnCreate() override {}
};

}  // namespace KW
