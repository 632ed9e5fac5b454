#pragma once
// One logger implementation over a category enumeration; the common library's SDebug and the
// game's EX_Log are two instances of it, each with its own switch.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "src/framework/log/LogText.h"
#include "src/framework/log/LoggerCore.h"

namespace KW::detail {

// Watch entries of the debug console: name -> latest value.
std::map<std::string, std::string>& Watches();

// The table text of a two-dimensional array of texts (array[j][i]: j the first dimension).
std::string TableText(const std::vector<std::vector<std::string>>& array);

template <class Category>
class Logger {
 public:
  static inline bool isLogEnabled = true;
  static inline std::vector<std::string> profile;

  template <class O>
  static void Info(Category type, const O& obj, std::string_view subType = {}) {
    if (!isLogEnabled) return;
    const std::string msg = Message(CategoryName(type), ToLogText(obj), subType);
    engine::Log::Info(msg);
    LoggingToFile(msg);
  }
  template <class O>
  static void Warning(Category type, const O& obj, std::string_view subType = {}) {
    if (!isLogEnabled) return;
    const std::string msg = Message(CategoryName(type), ToLogText(obj), subType);
    engine::Log::Warning(msg);
    LoggingToFile(msg);
  }
  template <class O>
  static void Error(Category type, const O& obj, std::string_view subType = {}) {
    engine::Log::Error(Message(CategoryName(type), ToLogText(obj), subType));
  }
  template <class O>
  static void ForceInfo(Category type, const O& obj, std::string_view subType = {}) {
    engine::Log::Info(Message(CategoryName(type), ToLogText(obj), subType));
  }
  template <class O>
  static void Insist(Category type, const O& obj, std::string_view subType = {}) {
    engine::Log::Info(Message(CategoryName(type), ToLogText(obj), subType));
  }
  template <class O, class V>
  static void Watch(Category type, const O& obj, const V& text) {
    if (!isLogEnabled) return;
    Watches()[std::string(CategoryName(type)) + ": " + ToLogText(obj)] = ToLogText(text);
  }
  // The table form is composed but, like its original, written nowhere.
  static void Info(Category /*type*/, const std::vector<std::vector<std::string>>& array,
                   std::string_view /*subType*/ = {}) {
    if (!isLogEnabled) return;
    (void)TableText(array);
  }
  static void LoggingToFile(std::string_view msg) { AppendToLogFile(msg); }

  template <class O>
  static bool IsNull(const O& obj) {
    if constexpr (std::is_pointer_v<O> && std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<O>>>)
      return engine::IsNone(obj);
    else if constexpr (requires {
                         obj.get();
                         obj.raw();
                       })
      return !obj;
    else if constexpr (std::is_pointer_v<O> || std::is_same_v<O, std::nullptr_t>) return obj == nullptr;
    else return false;
  }
};

}  // namespace KW::detail
