/*
 * Reads files from the assets folder, keeps typed records made from them, and runs registered
 * template builders. A typed load looks in the cache first; on a miss the file is read, parsed and
 * handed to the record's Deserialize, and only a record that succeeds is cached. The cache owns
 * its records and callers get plain pointers. Templates live in the engine state instead, and each
 * copy is built inside a ConstructionScope.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Name and type together form the key, so one file can be held as two record types. Growing the
// vector moves the owning pointers, not the records, so pointers already handed out stay valid.
struct Loaded {
  std::string name;
  std::type_index type;
  std::unique_ptr<Asset> asset;
};

std::vector<Loaded>& Cache() {
  static std::vector<Loaded> cache;
  return cache;
}

// Asset names are relative paths inside the assets folder: no absolute paths, no "..".
bool SafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  // Compares whole path parts, so "a..b" passes while "a/../b" is refused.
  for (const auto& part : fs::path(name))
    if (part == "..") return false;
  return true;
}

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string; none means
// it could not be opened.
std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& name) {
  // The name itself is checked, not only with ".json" added ("..", say, would pass then).
  if (!SafeName(name)) return std::nullopt;
  // The exact name wins over the one with ".json" added.
  if (const std::optional<std::string> path = FilePath(name)) return ReadFile(*path);
  if (const std::optional<std::string> path = FilePath(name + ".json")) return ReadFile(*path);
  return std::nullopt;
}

std::optional<std::string> Resources::FilePath(const std::string& name) {
  if (!SafeName(name)) return std::nullopt;
  const fs::path path = fs::path(Application::assetsPath()) / name;
  // With an error code, a failed lookup counts as no file instead of throwing.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  return path.string();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& name, std::string* error) {
  std::string why;
  auto json = ReadJson(name, why);
  if (!json) {
    Log::Error(why);
    if (error) *error = why;
  }
  return json;
}

// Reports failure only through `error` and logs nothing itself, so LoadJson and LoadInto can each
// decide where the one message goes.
std::optional<nlohmann::json> Resources::ReadJson(const std::string& name, std::string& error) {
  const std::string file = name + ".json";
  auto fail = [&](const std::string& message) -> std::optional<nlohmann::json> {
    error = message;
    return std::nullopt;
  };
  if (!SafeName(file)) return fail("asset '" + name + "': not a name inside the assets folder");
  const fs::path path = fs::path(Application::assetsPath()) / file;
  std::error_code ec;
  if (!fs::exists(path, ec))
    return fail("asset '" + name + "': " + file + " not found in " + Application::assetsPath());
  std::string text, why;
  nlohmann::json json;
  // Parsing runs only if reading succeeded, so `why` holds the message of the step that failed.
  if (!ReadDataFile(path.string(), file, text, why) || !ParseJson(text, file, json, why))
    return fail("asset '" + name + "': " + why);
  return json;
}

// Looks at the folder's direct files only. For "cards" holding b.json it gives "cards/b", a name
// that can be passed back to Load. A refused or missing folder gives an empty list.
std::vector<std::string> Resources::ListFolder(const std::string& folder) {
  std::vector<std::string> out;
  if (!SafeName(folder)) return out;
  const fs::path dir = fs::path(Application::assetsPath()) / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    out.push_back(folder + "/" + e.path().stem().string());
  }
  // Directory iteration has no fixed order, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// The type must match exactly: a record cached as a derived type is not found when asked for by
// its base. Destroyed records are passed over, so Load reads the file again.
Asset* Resources::Find(const std::string& name, const std::type_info& type) {
  for (auto& l : Cache())
    if (l.name == name && l.type == std::type_index(type) && l.asset->IsAlive()) return l.asset.get();
  return nullptr;
}

Asset* Resources::LoadInto(const std::string& name, const std::type_info& type, std::unique_ptr<Asset> record,
                           std::string* problem) {
  std::string error;
  auto json = ReadJson(name, error);
  bool read = false;
  if (json) {
    try {
      read = record->Deserialize(*json, error);
      if (!read) error = "asset '" + name + "': " + error;
    } catch (const nlohmann::json::exception& e) {
      // A reader that let a type error through still gets a named refusal.
      error = "asset '" + name + "': " + e.what();
    }
  }
  // On failure the record is freed on return and nothing is cached, so the next Load tries the
  // file again.
  if (!read) {
    if (problem) *problem = error;
    else Log::Error(error);
    return nullptr;
  }
  // The name is set after Deserialize, which therefore sees assetName() still empty.
  record->assetName_ = name;
  Asset* a = record.get();
  Cache().push_back({name, std::type_index(type), std::move(record)});
  return a;
}

// The record must not be null. Its run-time type becomes the key, so a later Load of that type and
// name returns it without reading a file. A record it replaces is freed here, ending the life of
// plain pointers to it.
Asset* Resources::Add(const std::string& name, std::unique_ptr<Asset> asset) {
  auto& cache = Cache();
  const Asset& added = *asset;
  const std::type_index type(typeid(added));
  cache.erase(std::remove_if(cache.begin(), cache.end(), [&](auto& l) { return l.name == name && l.type == type; }),
              cache.end());
  asset->assetName_ = name;
  Asset* a = asset.get();
  cache.push_back({name, type, std::move(asset)});
  return a;
}

std::vector<Asset*> Resources::AllLoaded() {
  std::vector<Asset*> out;
  for (auto& l : Cache()) out.push_back(l.asset.get());
  return out;
}

// Frees every cached record, so no plain pointer from Load or Add may be used afterwards.
void Resources::UnloadAll() { Cache().clear(); }

// ---- Templates -----------------------------------------------------------------------------

void Templates::Register(const std::string& name, TemplateBuilder builder) {
  // A name registered again takes the new builder; copies already made are not touched.
  EngineState().templates[name] = std::move(builder);
}

bool Templates::Has(const std::string& name) { return EngineState().templates.count(name) != 0; }

std::vector<std::string> Templates::Names() {
  std::vector<std::string> out;
  for (auto& [name, b] : EngineState().templates) out.push_back(name);
  return out;
}

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
  auto& templates = EngineState().templates;
  auto it = templates.find(name);
  if (it == templates.end()) {
    Log::Error("template '" + name + "' is not registered");
    return nullptr;
  }
  // A copy, because a builder that registers or clears templates could otherwise destroy the
  // function while it runs.
  const TemplateBuilder builder = it->second;
  // Stays null unless the builder returns an object.
  GameObject* made = nullptr;
  ConstructionScope scope;
  Engine::Guarded(nullptr, [&] { made = builder(parent); });
  return made;
}

GameObject* Templates::Instantiate(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent) {
  GameObject* made = nullptr;
  {
    // This outer scope stays open across the inner Instantiate and the placement, so the copy is
    // in position before the scope closes.
    ConstructionScope scope;
    made = Instantiate(name, parent);
    if (made) made->transform().SetPositionAndRotation(position, rotation);
  }
  return made;
}

void Templates::Clear() { EngineState().templates.clear(); }

}  // namespace engine
