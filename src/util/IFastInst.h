#pragma once
// A fast instance: a copy of a template that remembers its template, so that it can be handed
// back (released) instead of being destroyed. Implemented by components only.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace KW {

class IFastInst {
 public:
  virtual ~IFastInst() = default;
  // The name of the template the instance was copied from.
  virtual const std::string& SourcePf() const = 0;
  virtual void SetSourcePf(const std::string& sourceTemplate) = 0;
  virtual void FastDestroy() = 0;
};

// A weak handle to a fast instance: reads as none once its component is destroyed, and keeps
// telling which instance it was made for.
class FastInstRef {
 public:
  explicit FastInstRef(IFastInst* instance) : instance_(instance), owner_(dynamic_cast<engine::Component*>(instance)) {}

  IFastInst* get() const { return owner_ ? instance_ : nullptr; }
  bool Refers(const IFastInst* instance) const {
    const auto* owner = dynamic_cast<const engine::Component*>(instance);
    return owner != nullptr && owner_.life() == owner->lifeToken();
  }

 private:
  IFastInst* instance_;
  engine::Ref<engine::Component> owner_;
};

}  // namespace KW
