#pragma once
// Data assets and templates. Data assets are JSON files under the assets folder, loaded by
// name ("so--Data" reads assets/so--Data.json) into typed records and kept for the run.
// Templates are builders registered by name; a copy of a template runs its builder.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// A typed record read from a JSON data asset.
class Asset : public Object {
 public:
  const std::string& assetName() const { return assetName_; }
  std::string DisplayText() const override { return assetName_; }
  // Reads the record's fields; on a bad field, returns false with a message naming it.
  virtual bool Deserialize(const nlohmann::json& json, std::string& error) = 0;

 private:
  friend class Resources;
  std::string assetName_;
};

class Resources {
 public:
  // The text of assets/<name>, or of assets/<name>.json; none when missing.
  static std::optional<std::string> LoadText(const std::string& name);
  // The path of assets/<name> when it is a regular file inside the assets folder; none otherwise.
  static std::optional<std::string> FilePath(const std::string& name);
  // Parses assets/<name>.json; on a missing file or bad JSON logs one error naming the file
  // (and the position) and returns none.
  static std::optional<nlohmann::json> LoadJson(const std::string& name, std::string* error = nullptr);
  // Names (without ".json") of the assets under a folder, sorted.
  static std::vector<std::string> ListFolder(const std::string& folder);

  // A typed record, loaded once and kept; null when missing or bad, with one error naming the
  // fault logged, or given in `problem` instead when the caller reports it.
  template <class T>
  static T* Load(const std::string& name, std::string* problem = nullptr) {
    if (Asset* a = Find(name, typeid(T))) return static_cast<T*>(a);
    auto record = std::make_unique<T>();
    return static_cast<T*>(LoadInto(name, typeid(T), std::move(record), problem));
  }
  // Registers a record made in code under a name (replacing one of the same name and type).
  static Asset* Add(const std::string& name, std::unique_ptr<Asset> asset);
  template <class T>
  static std::vector<T*> LoadedAssetsOfType() {
    std::vector<T*> out;
    for (Asset* a : AllLoaded())
      if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
    return out;
  }
  static std::vector<Asset*> AllLoaded();
  static void UnloadAll();

 private:
  static Asset* Find(const std::string& name, const std::type_info& type);
  static std::optional<nlohmann::json> ReadJson(const std::string& name, std::string& error);
  static Asset* LoadInto(const std::string& name, const std::type_info& type, std::unique_ptr<Asset> record,
                         std::string* problem);
};

using TemplateBuilder = std::function<GameObject*(Transform* parent)>;

class Templates {
 public:
  static void Register(const std::string& name, TemplateBuilder builder);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
  // A new copy of the template, built as one unit (its components are created together,
  // after the whole copy exists). Null with an error logged for an unknown name.
  static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
  static GameObject* Instantiate(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                                 Transform* parent = nullptr);
  static void Clear();
};

}  // namespace engine
