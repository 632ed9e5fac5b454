#pragma once
// The usual fast instance: released by itself after `autoDestroy_sec` scaled seconds once it
// knows its template (never while the value is negative), and, with `billboardAtStart`, turned
// to the main camera's orientation when it is enabled.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/framework/Bases.h"
#include "src/util/IFastInst.h"

namespace KW {

class FastInstObject : public MirafuBehaviour, public IFastInst {
 public:
  // The main camera's transform, found on first need (and again once it is gone).
  static inline engine::Ref<engine::Transform> staticMainCamera;

  std::string _sourceTemplate;
  float autoDestroy_sec = -1.f;
  bool billboardAtStart = false;

  const std::string& SourcePf() const override { return _sourceTemplate; }
  void SetSourcePf(const std::string& sourceTemplate) override;
  void FastDestroy() override;
  // Schedules the release after autoDestroy_sec; a negative value releases at once.
  void OnFastInst();

  void OnEnable() override;

 private:
  void ScheduleFastDestroy();
};

}  // namespace KW
