#pragma once
// The background colour page: the chosen entry sets the scene's sky (and, when asked, its fog).
#include "src/framework/Singleton.h"
#include "src/menus/ColorChangePage.h"

namespace ZEB {

class BGColorChangeUI : public KW::detail::RegisteredAtCreation<BGColorChangeUI, ColorChangePage> {
 public:
  bool changeFog = false;

 protected:
  void OnCreate() override {}
  const StoredChoice& Choice() const override;
  std::string PageName() const override { return "BGColorChangeUI"; }
  void Recolour(const ColorParams& entry) override;
};

}  // namespace ZEB
