/*
 * Maps save names to paths under the persistent data directory and moves text between those files
 * and the callers. Saving turns an object into JSON, encrypts it and writes it into the current
 * slot; loading reads the whole file, decrypts it and returns the text, or none. The current slot
 * is one process-wide value that the slot-relative calls read at the moment they run. The Prepare
 * functions create directories as they build a path, and loads go through them as well as saves.
 */
#include "src/framework/save/SaveManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Application.h"
#include "src/framework/save/SaveData.h"
#include "src/framework/save/StringEncryptor.h"

namespace KW::Save {
namespace {

namespace fs = std::filesystem;

int currentSlot = 0;

std::string P() { return engine::Application::persistentDataPath(); }
std::string C() { return engine::Application::temporaryCachePath(); }

// A missing path, a directory or a file that does not open gives none, while an empty file gives
// an empty string.
std::optional<std::string> ReadWhole(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int SaveManager::CurrentSlot() { return currentSlot; }

void SaveManager::SetCurrentSlot(int slot) {
  // With SLOT_COUNT at 1 only 0 passes; -1 or 1 leaves the slot as it was.
  if (slot >= 0 && slot < SLOT_COUNT) currentSlot = slot;
}

std::string SaveManager::GetDirectory() { return P(); }
std::string SaveManager::GetDirectory(int slot) { return P() + "/" + std::to_string(slot); }
std::string SaveManager::GetTempDirectory() { return C(); }
std::string SaveManager::GetTempVideoDirectory() { return PrepareDirectoryAt(C(), "Video"); }
std::string SaveManager::GetScreenshotDirectory(int slot) { return P() + "/Screenshot/" + std::to_string(slot); }
std::string SaveManager::GetScreenshotDirectoryRelative(int slot) { return "Screenshot/" + std::to_string(slot); }

void SaveManager::ClearTempVideoDirectory() {
  std::error_code ec;
  for (fs::directory_iterator it(GetTempVideoDirectory(), ec), end; !ec && it != end; it.increment(ec)) {
    // A symbolic link is removed itself, not the file it points to, and subdirectories are skipped
    // because only files are cleared.
    if (!it->is_regular_file(ec) && !it->is_symlink(ec)) continue;
    if (!fs::remove(it->path(), ec) || ec) break;  // the first failure ends the clean-up
  }
}

std::string SaveManager::PrepareDirectoryAt(const std::string& path, const std::string& name) {
  std::string dir = path + "/" + name;
  engine::EnsureDirectory(dir);
  return dir;
}

// Creates only the directory `path`, not the file, so callers may use the result for reading or
// for writing.
std::string SaveManager::PreparePathAt(const std::string& path, const std::string& name) {
  engine::EnsureDirectory(path);
  return path + "/" + name;
}

std::string SaveManager::PreparePath(const std::string& name) { return PreparePathAt(P(), name); }
std::string SaveManager::PreparePath(int slot, const std::string& name) {
  return PreparePathAt(GetDirectory(slot), name);
}
std::string SaveManager::PrepareScreenshotPath(int slot, const std::string& name) {
  return PreparePathAt(GetScreenshotDirectory(slot), name);
}

void SaveManager::SaveInSlot(const SaveData<>& obj) {
  const std::string name = obj.SaveName();
  // The JSON is built inside the lambda so that an exception from ToJson or dump, such as one for
  // invalid UTF-8, is caught and logged by WriteEncrypted instead of reaching the caller.
  WriteEncrypted([&] { return obj.ToJson().dump(); }, PreparePath(CurrentSlot(), name), SlotLabel(name));
}

std::optional<std::string> SaveManager::ReadAndDecryptJson(const std::string& path, const std::string& name) {
  std::optional<std::string> text = ReadWhole(path);
  if (!text) return std::nullopt;
  try {
    // An empty file also ends in the catch below: it decodes to zero bytes, which Decrypt rejects
    // by length.
    return StringEncryptor::Decrypt(*text);
  } catch (const std::exception& e) {
    engine::Log::Warning("SaveManager: \"" + name + "\" (" + path + ") cannot be read: " + e.what() +
                         "; a default is used");
    KeepDamagedCopy(path, name);
    return std::nullopt;
  }
}

std::optional<std::string> SaveManager::GetDecryptedJsonCommon(const std::string& name) {
  return ReadAndDecryptJson(PreparePath(name), name);
}

std::optional<std::string> SaveManager::GetDecryptedJson(const std::string& name) {
  return ReadAndDecryptJson(PreparePath(CurrentSlot(), name), SlotLabel(name));
}

std::optional<std::string> SaveManager::ReadJson(const std::string& path) { return ReadWhole(path); }
std::optional<std::string> SaveManager::GetJsonCommon(const std::string& name) {
  return ReadJson(PreparePath(name) + ".json");
}
std::optional<std::string> SaveManager::GetJson(const std::string& name) {
  return ReadJson(PreparePath(CurrentSlot(), name) + ".json");
}

std::string SaveManager::SlotLabel(const std::string& name) { return std::to_string(CurrentSlot()) + "/" + name; }

void SaveManager::KeepDamagedCopy(const std::string& path, const std::string& name) {
  std::error_code ec;
  // The original stays in place, and a second damaged file of the same name replaces the earlier
  // copy, so only the latest is kept.
  fs::copy_file(path, path + ".damaged", fs::copy_options::overwrite_existing, ec);
  if (ec)
    engine::Log::Warning("SaveManager: could not keep a copy of the unreadable \"" + name + "\": " + ec.message());
  else engine::Log::Warning("SaveManager: the unreadable \"" + name + "\" is kept as " + path + ".damaged");
}

std::string SaveManager::EncryptText(const std::string& json) { return StringEncryptor::Encrypt(json); }

}  // namespace KW::Save
