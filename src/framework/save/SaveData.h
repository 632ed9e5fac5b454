#pragma once
// Objects that persist as save files. `SaveData<>` is the abstract persistable record;
// `SaveData<T>`, with T the concrete class itself, adds the static Load(). The file of an
// object is named by its short class name, in the current slot.
//
//   struct Progress : KW::Save::SaveData<Progress> {
//     int level = 0;
//     NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Progress, level)
//   };
//   Progress p = Progress::Load(); p.level = 3; p.Save();
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Object.h"
#include "src/framework/save/SaveManager.h"

namespace KW::Save {

template <>
class SaveData<void> {
 public:
  virtual ~SaveData() = default;
  // Stores this object in the current slot under its class name.
  void Save() const { SaveManager::SaveInSlot(*this); }
  virtual std::string SaveName() const = 0;
  virtual nlohmann::json ToJson() const = 0;

 protected:
  SaveData() = default;
  SaveData(const SaveData&) = default;
  SaveData& operator=(const SaveData&) = default;
};

template <class T>
class SaveData : public SaveData<void> {
 public:
  static T Load() { return SaveManager::LoadInSlot<T>(); }
  std::string SaveName() const override { return engine::ShortTypeName(typeid(T)); }
  nlohmann::json ToJson() const override { return nlohmann::json(static_cast<const T&>(*this)); }
};

}  // namespace KW::Save
