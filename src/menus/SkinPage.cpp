/*
 * Fills one page with a skin's icon, name and unlock note: the icon and unlock level come from the
 * skin table, the unlocked state from the save data. A skin missing from the table leaves the page
 * as it was.
 */
#include "src/menus/SkinPage.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/services/Localization.h"
#include "src/play/skin/SkinTable.h"
#include "src/records/SkinSaveData.h"

namespace ZEB {
namespace {

std::string T(const char* term) { return engine::Localization::Translate(term); }

}  // namespace

void SkinPage::Show(int skin) {
  const SkinTable::Entry* entry = SkinTable::Get(skin);
  if (!entry) return;
  if (picture) picture->SetSprite(entry->icon);
  char key[32];
  // The number is padded to five digits: skin 7 gives "skin/00007/name".
  std::snprintf(key, sizeof key, "skin/%05d/name", skin);
  if (title) title->SetText(engine::Localization::Translate(key));
  const SkinSaveData* skins = SkinSaveData::Ins();
  // Skin 0 counts as unlocked without a look at the save data; with no save data, the other skins
  // show as locked.
  const bool unlocked = skin == 0 || (skins && std::count(skins->UnlockedSkinNumList().begin(),
                                                          skins->UnlockedSkinNumList().end(), skin) > 0);
  std::string text = unlocked ? T("ui/unlocked") : T("ui/unlock_at");
  if (const auto at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, std::to_string(entry->unlockLevel));
  if (note) note->SetText(text);
  if (picture) picture->SetColor(unlocked ? engine::Color::White() : engine::Color(0.25f, 0.25f, 0.3f, 1));
}

}  // namespace ZEB
