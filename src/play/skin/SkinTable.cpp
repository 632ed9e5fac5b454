#include "src/play/skin/SkinTable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/play/level/Data.h"
#include "src/play/skin/ModelParams.h"

namespace ZEB {
namespace {

std::vector<SkinTable::Entry>& Table() {
  static std::vector<SkinTable::Entry> table;
  return table;
}
bool tableRead = false;

// The table is read from the templates of one engine.
[[maybe_unused]] const bool kTableResets = engine::Engine::AddRunStateReset([] { SkinTable::Forget(); });

}  // namespace

const std::vector<SkinTable::Entry>& SkinTable::All() {
  if (tableRead) return Table();
  tableRead = true;
  auto& table = Table();
  table.clear();
  const Data* data = Data::Ins();
  if (!data) return table;
  // Each skin's fields sit on its template's root: the copy is built on an inactive shelf, so
  // that nothing of it wakes, and dropped at once.
  engine::GameObject* shelf = engine::CreateGameObject("SkinTemplateShelf");
  shelf->SetActive(false);
  for (std::size_t i = 0; i < data->modelParams.size(); ++i) {
    Entry e;
    engine::GameObject* copy = engine::Templates::Has(data->modelParams[i])
                                   ? engine::Templates::Instantiate(data->modelParams[i], &shelf->transform())
                                   : nullptr;
    if (const ModelParams* p = copy ? copy->GetComponentInChildren<ModelParams>(true) : nullptr) {
      e = {p->icon, p->unlockLevel, p->catModelPf, p->kittyModelPf};
    } else {
      engine::Log::Error("so--Data.modelParams[" + std::to_string(i) + "]: no skin template '" + data->modelParams[i] +
                         "' with its model parameters");
    }
    table.push_back(e);
  }
  engine::Destroy(shelf);
  return table;
}

const SkinTable::Entry* SkinTable::Get(int index) {
  const auto& all = All();
  if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
  return &all[static_cast<std::size_t>(index)];
}

void SkinTable::Forget() {
  tableRead = false;
  Table().clear();
}

}  // namespace ZEB
