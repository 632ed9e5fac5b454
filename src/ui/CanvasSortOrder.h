#pragma once
// Named drawing orders of the canvases: a project-wide table ("CanvasSortOrderSO") gives each
// canvas its sort order by name. The orders behind the default sit at -10010 and below, the
// ones in front at 10000 and above, in bands of 10 so that ten canvases can share a name.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "src/framework/Bases.h"

namespace KW {

struct NamedSortOrder {
  std::int32_t sortOrder = 0;
  std::string name;
  std::int32_t id = 0;  // a random non-zero key
  static const NamedSortOrder DEFAULT;
};

class CanvasSortOrderSO : public MirafuAsset {
 public:
  static constexpr const char* RESOURCE_NAME = "CanvasSortOrderSO";

  std::vector<NamedSortOrder> listMinus;
  std::vector<NamedSortOrder> listPlus;

  // The project's table, loaded once; null (with an error logged) when the asset is missing.
  static CanvasSortOrderSO* Ins();
  // The entry with that id: listPlus first, then listMinus, else DEFAULT.
  static NamedSortOrder Get(std::int32_t hashId);
  // The authoring choice list: labels and ids.
  static std::vector<std::pair<std::string, std::int32_t>> SortOrderList();

  // Authoring: renumbers both lists and gives new entries an id.
  void OnValueChange();
  std::int32_t DecideId() const;

  bool Deserialize(const nlohmann::json& json, std::string& error) override;

 private:
  static inline engine::Ref<CanvasSortOrderSO> _Ins;
};

// Puts the canvas on its object at a named order (plus 0..9).
class CanvasSortOrder : public MirafuBehaviour {
 public:
  std::int32_t id = 0;
  std::int32_t plus = 0;

  CanvasSortOrderSO* so() const { return CanvasSortOrderSO::Ins(); }
  NamedSortOrder namedSortOrder() const { return CanvasSortOrderSO::Get(id); }
  static std::vector<std::pair<std::string, std::int32_t>> EnId() { return CanvasSortOrderSO::SortOrderList(); }
  // The id of the entry of that name, or 0 (the default) when there is none.
  static std::int32_t IdOf(const std::string& name);

  void SetCanvas();
  void Awake() override { SetCanvas(); }
};

}  // namespace KW
