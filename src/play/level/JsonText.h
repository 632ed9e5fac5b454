#pragma once
// Reads the text of a level or replay file as JSON; a broken text gives one message naming the
// file and the byte where it breaks.
#include <string>

#include <nlohmann/json.hpp>

namespace ZEB {

inline bool ParseJsonText(const std::string& text, const std::string& file, nlohmann::json& out,
                          std::string& error) {
  try {
    out = nlohmann::json::parse(text);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    error = file + ": bad JSON at byte " + std::to_string(e.byte) + ": " + e.what();
    return false;
  }
}

}  // namespace ZEB
