#include "src/ui/ButtonInfo.h"

#include "src/framework/log/Assert.h"
#include "src/util/ObjectChores.h"

namespace KW {
namespace {

// The shared rule: a component with an enabled switch is switched, any other kind (a rigid
// body, a UI layout, an object that is no component) reports the unreachable assertion.
void SetEnabled(const engine::Ref<engine::Object>& entry, bool on) {
  engine::Object* object = entry.get();
  if (!object) return;  // destroyed since the scene was wired
  if (auto* component = dynamic_cast<engine::Component*>(object)) return detail::ObjectChores::SetEnable(component, on);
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
