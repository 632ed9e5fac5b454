#pragma once
// Reading outside data files (levels, replays, assets, settings): the file must be a regular
// file under a size limit, and its JSON must parse strictly. Every failure is one message that
// starts with the file's name; nothing here throws.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Far above any data file the game ships (the largest is a few kilobytes).
inline constexpr std::size_t kMaxDataFileBytes = 4u << 20;
// Objects and lists nest no deeper than this.
inline constexpr int kMaxJsonDepth = 64;

// Reads the whole file at `path`. Refuses what is not a regular file (a directory, a device, a
// FIFO: never blocks on one) and a file over `maxBytes`. `name` is how messages call the file.
bool ReadDataFile(const std::string& path, const std::string& name, std::string& out, std::string& error,
                  std::size_t maxBytes = kMaxDataFileBytes);

// Writes `text` to `path` so that the file holds either its old content or all of the new: a
// temporary file beside it is written, synced and renamed into place. False with `error`
// ("cannot write <path>: <why>") when it fails; the old file is then untouched.
bool WriteDataFile(const std::string& path, const std::string& text, std::string& error);

// Parses JSON text. Refuses broken syntax (naming the byte; a NUL byte and anything after the
// document among it), a number that does not fit a double, a key given twice in one object
// (naming the object) and nesting deeper than kMaxJsonDepth. With
// `quoteText` false the message never repeats any of the text (for files that hold secrets).
bool ParseJson(std::string_view text, const std::string& name, nlohmann::json& out, std::string& error,
               bool quoteText = true);

}  // namespace engine
