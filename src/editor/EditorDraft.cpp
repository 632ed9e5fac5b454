/*
 * Keeps one draft as a single JSON row under a fixed key. Keep writes the file name and the level,
 * the level as text inside the outer object; Pending unpacks both layers and hands the inner text
 * to LevelFile::Parse. Discard deletes the row, after which Pending has nothing to offer.
 */
#include "src/editor/EditorDraft.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/KeyValueTable.h"
#include "engine/store/StoreDatabase.h"

namespace ZEB::editor {
namespace {

constexpr const char* kKey = "draft";
constexpr const char* kType = "level";

const engine::KeyValueTable& DraftTable() {
  static const engine::KeyValueTable table(EditorDraft::kTable);
  return table;
}

// Named before the store is first opened, so that a damaged store's draft comes back.
[[maybe_unused]] const engine::KeyValueTable& kDraftTableMade = DraftTable();

}  // namespace

bool EditorDraft::Keep(const Draft& draft) {
  // The replace handler swaps invalid UTF-8, say in a file name, for U+FFFD; the default handler
  // would throw and the draft would not be kept.
  const std::string text = nlohmann::json{{"file", draft.file}, {"level", draft.level.ToJson()}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
  return DraftTable().Write(
      kKey, kType, [&](engine::StoreStatement& st) { st.Bind(3, text); }, "keep the level being edited");
}

std::optional<Draft> EditorDraft::Pending() {
  const auto value = DraftTable().Read(kKey, "read the level being edited");
  if (!value) return std::nullopt;
  Draft draft;
  // Logged when the row has the wrong type or shape; a failed Parse puts its own message here.
  std::string error = "not a level kept by the editor";
  // With exceptions off, broken text gives a discarded value, which fails is_object() and so
  // reaches the keep-aside path.
  const nlohmann::json json = nlohmann::json::parse(value->text, nullptr, false);
  if (value->type == kType && json.is_object() && json.contains("file") && json["file"].is_string() &&
      json.contains("level") && json["level"].is_string()) {
    draft.file = json["file"].get<std::string>();
    if (LevelFile::Parse(json["level"].get<std::string>(), "the level being edited", draft.level, error)) return draft;
  }
  engine::Log::Warning("Editor: the kept level does not read (" + error + "); it is kept aside in the store's " +
                       engine::KeyValueTable::kDamagedValuesTable);
  DraftTable().KeepAsideAndReplace(kKey, *value, nullptr);
  return std::nullopt;
}

void EditorDraft::Discard() { DraftTable().Delete(kKey, "forget the level being edited"); }

}  // namespace ZEB::editor
