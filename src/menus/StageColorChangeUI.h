#pragma once
// The stage colour page: the chosen entry recolours a list of shared stage materials.
#include <vector>

#include "engine/render/Material.h"
#include "src/framework/Singleton.h"
#include "src/menus/ColorChangePage.h"

namespace ZEB {

class StageColorChangeUI : public KW::detail::RegisteredAtCreation<StageColorChangeUI, ColorChangePage> {
 public:
  std::vector<engine::MaterialPtr> stageMaterials;

 protected:
  void OnCreate() override {}
  const StoredChoice& Choice() const override;
  std::string PageName() const override { return "StageColorChangeUI"; }
  void Recolour(const ColorParams& entry) override;
};

}  // namespace ZEB
