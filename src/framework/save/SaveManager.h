#pragma once
// Save files of the common library: objects as JSON, encrypted with StringEncryptor, one
// Base64 line per file under the persistent data directory, in the slot directory P/<slot> or
// at the top level. Nothing here raises to its caller: a missing, damaged or unreadable file
// loads as a fresh default object (text readers give none), with a warning naming the file.
//
// Writes go to a temporary file that replaces the old one only when complete, so a crash
// mid-write leaves the previous save intact. A file that cannot be decrypted is copied to
// "<file>.damaged" before anything can overwrite it (a build with other settings, say).
//
// Objects are serialised through nlohmann::json's to_json/from_json of the class (for example
// NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT), so fields missing from a file keep their defaults.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace KW::Save {

template <class T = void>
class SaveData;

class SaveManager {
 public:
  static constexpr int SLOT_COUNT = 1;

  // Only slot 0 exists; setting any other value is ignored.
  static int CurrentSlot();
  static void SetCurrentSlot(int slot);

  static std::string GetDirectory();                            // P
  static std::string GetDirectory(int slot);                    // P/slot (not created)
  static std::string GetTempDirectory();                        // C
  static std::string GetTempVideoDirectory();                   // C/Video, created when missing
  static void ClearTempVideoDirectory();                        // deletes the files directly in C/Video
  static std::string GetScreenshotDirectory(int slot);          // P/Screenshot/slot (not created)
  static std::string GetScreenshotDirectoryRelative(int slot);  // Screenshot/slot

  // Each of these creates the directory it returns or writes into.
  static std::string PrepareDirectoryAt(const std::string& path, const std::string& name);  // path/name
  static std::string PreparePathAt(const std::string& path, const std::string& name);       // path/ + name
  static std::string PreparePath(const std::string& name);                                  // P/name
  static std::string PreparePath(int slot, const std::string& name);                        // P/slot/name
  static std::string PrepareScreenshotPath(int slot, const std::string& name);

  // Writes the encrypted JSON of `obj` as the whole file at `path`; `name` labels it in logs.
  template <class T>
  static void EncryptAndWriteJson(const T& obj, const std::string& path, const std::string& name) {
    WriteEncrypted([&] { return nlohmann::json(obj).dump(); }, path, name);
  }
  template <class T>
  static void SaveCommon(const T& obj, const std::string& name) {
    EncryptAndWriteJson(obj, PreparePath(name), name);
  }
  template <class T>
  static void SaveCurrentSlot(const T& obj, const std::string& name) {
    EncryptAndWriteJson(obj, PreparePath(CurrentSlot(), name), SlotLabel(name));
  }
  template <class T>
  static void SaveInSlot(const T& obj, const std::string& name) {
    SaveCurrentSlot(obj, name);
  }
  static void SaveInSlot(const SaveData<>& obj);

  // The decrypted text of a file; none when it is missing or cannot be decrypted.
  static std::optional<std::string> ReadAndDecryptJson(const std::string& path, const std::string& name);
  static std::optional<std::string> GetDecryptedJsonCommon(const std::string& name);
  static std::optional<std::string> GetDecryptedJson(const std::string& name);

  // The object read from `json`; a default-constructed T when there is none or it does not parse.
  template <class T>
  static T GetFromJson(const std::optional<std::string>& json, const std::string& name) {
    T obj{};
    if (json && !ParseInto(*json, obj, name)) obj = T{};
    return obj;
  }
  template <class T>
  static T LoadCommon(const std::string& name) {
    return LoadFrom<T>(PreparePath(name), name);
  }
  template <class T>
  static T LoadInSlot() {
    std::string name = engine::ShortTypeName(typeid(T));
    return LoadFrom<T>(PreparePath(CurrentSlot(), name), SlotLabel(name));
  }

  // Plain (unencrypted) JSON files: the text, or none when missing.
  static std::optional<std::string> ReadJson(const std::string& path);
  static std::optional<std::string> GetJsonCommon(const std::string& name);  // P/name.json
  static std::optional<std::string> GetJson(const std::string& name);        // P/slot/name.json

 private:
  static std::string SlotLabel(const std::string& name);
  template <class F>
  static void WriteEncrypted(F&& makeJson, const std::string& path, const std::string& name) {
    try {
      std::string error;
      if (!engine::WriteDataFile(path, EncryptText(makeJson()), error))
        engine::Log::Error("SaveManager: \"" + name + "\" was not saved: " + error);
    } catch (const std::exception& e) {
      engine::Log::Error("SaveManager: \"" + name + "\" was not saved: " + e.what());
    }
  }
  template <class T>
  static bool ParseInto(const std::string& json, T& obj, const std::string& name) {
    try {
      nlohmann::json::parse(json).get_to(obj);
      return true;
    } catch (const std::exception& e) {
      engine::Log::Warning("SaveManager: \"" + name + "\" does not hold a readable object (" + e.what() +
                           "); a default one is used");
      return false;
    }
  }
  // A file that decrypts but no longer fits the class is kept aside too, before a save replaces it.
  template <class T>
  static T LoadFrom(const std::string& path, const std::string& name) {
    T obj{};
    std::optional<std::string> json = ReadAndDecryptJson(path, name);
    if (json && !ParseInto(*json, obj, name)) {
      KeepDamagedCopy(path, name);
      obj = T{};
    }
    return obj;
  }
  static void KeepDamagedCopy(const std::string& path, const std::string& name);
  static std::string EncryptText(const std::string& json);
};

}  // namespace KW::Save
