#pragma once
// Small lifecycle components: keep an object across scene loads (once per singleton type),
// remove an object when another scene is loaded, register data assets, destroy on request.
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/framework/Bases.h"
#include "src/framework/SingletonAssets.h"

namespace KW {

class DontDestroy : public engine::Component {
 public:
  engine::Ref<engine::Component> singletonType;
  // The run-time types already kept, for the life of the process.
  static std::vector<std::type_index>& list();

  void Awake() override;
};

class DeleteIfAnotherSceneExists : public engine::Component {
 public:
  void Start() override;
};

class ManualSingletonResistee : public MirafuBehaviour {
 public:
  std::vector<MSSO*> manualSingletonAssets;
  void Awake() override;
};

class KillMe : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  // Destroys the target, or this object when no target is set.
  void Kill();
};

}  // namespace KW
