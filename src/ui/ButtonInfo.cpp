#include "src/ui/ButtonInfo.h"

#include "src/framework/log/Assert.h"

namespace KW {
namespace {

void SetEnabled(const engine::Ref<engine::Object>& entry, bool on) {
  engine::Object* object = entry.get();
  if (!object) return;  // destroyed since the scene was wired
  if (auto* component = dynamic_cast<engine::Component*>(object)) {
    component->SetEnabled(on);
    return;
  }
  Assert::UnReachable();
}

}  // namespace

void Activator::Execute(bool flg) const {
  for (const auto& go : SetActive)
    if (go) go->SetActive(flg);
  for (const auto& c : SetEnable) SetEnabled(c, flg);
  for (const auto& go : SetInactive)
    if (go) go->SetActive(!flg);
  for (const auto& c : SetDisable) SetEnabled(c, !flg);
}

}  // namespace KW
