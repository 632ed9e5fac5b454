/*
 * Builds the stage select's pieces as object trees: the stage card, the placeholder after the last
 * stage and a page of the cat pager. The builders fix only layout and wiring; texts and pictures
 * that depend on a stage or skin start empty, and the components keep pointers to the parts they
 * will fill or switch. Input reaches those components through listeners added here: a card's press
 * and a page's new id. Registering stores the builders under their template names.
 */
#include "src/scenes/templates/StageSelectTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "engine/ui/RectTransform.h"
#include "src/menus/LoopPager.h"
#include "src/menus/SkinPage.h"
#include "src/menus/StageGrid.h"
#include "src/menus/StageSelect.h"
#include "src/scenes/MenuWidgets.h"

namespace ZEB {
namespace {

using namespace menu;
namespace ui = engine::ui;

// Builds the card with its state marks laid over it, in the order they are to cover one another,
// so moving a block changes what hides what. A null parent gives a card with no parent.
engine::GameObject* BuildStageButton(engine::Transform* parent) {
  engine::GameObject* go =
      UiObject("StageButton", parent ? &parent->gameObject() : nullptr, {0.5f, 1}, {0, 0}, {320, 400});
  Picture(go, "ui_round_rect", kCream);
  // The stage to play next: an orange card saying so.
  engine::GameObject* next = Fill("NextHighlight", go);
  // The pictures laid over the card give up raycasts, so that they do not take the press meant for
  // the card beneath.
  Picture(next, "ui_round_rect", kOrange)->raycastTarget = false;
  Label(UiObject("Play", next, {0.5f, 0}, {0, 50}, {310, 70}), 40, T("ui/play_next"), engine::Color::White());
  // The highlight, cleared mark, star badge and lock all start hidden while the question mark
  // stays shown, so a fresh card looks open and not yet cleared until its state is set.
  next->SetActive(false);
  engine::GameObject* icon = UiObject("IconView", go, {0.5f, 0.5f}, {0, 30}, {280, 280});
  auto* b = go->AddComponent<StageButtonUI>();
  Wire(go, b, nullptr, true);
  // The listener keeps a Ref and tests it at each press, so a press after the component is gone
  // does nothing.
  const engine::Ref<StageButtonUI> self(b);
  b->_ButtonInfoHolder->info.OnExecute.AddListener([self] {
    if (self) self->OnClickIcon();
  });
  // The template's look: the picture is a question mark until the stage is cleared.
  b->stageImage = Picture(icon, "ui_round_rect", kSky);
  b->stageImage->raycastTarget = false;
  b->unknownMark = UiObject("Mark", icon, {0.5f, 0.5f}, {0, 0}, {200, 200});
  Label(b->unknownMark.get(), 140, "?", engine::Color::White());
  b->iconView = icon;
  b->nextHighlight = next;
  b->stageText = Label(UiObject("Name", go, {0.5f, 0}, {0, 50}, {310, 70}), 34, "");
  engine::GameObject* cleared = UiObject("ClearedMark", go, {1, 1}, {-40, -40}, {96, 96});
  Picture(cleared, "ui_circle", engine::Color(0.33f, 0.72f, 0.35f, 1))->raycastTarget = false;
  Picture(UiObject("Check", cleared, {0.5f, 0.5f}, {0, 0}, {72, 72}), "icon_check")->raycastTarget = false;
  cleared->SetActive(false);
  b->clearedMark = cleared;
  // Every star taken: a gold star under the cleared mark.
  engine::GameObject* stars = UiObject("StarBadge", go, {1, 1}, {-40, -136}, {88, 88});
  // The badge sits 96 lower than the cleared mark, which is that mark's full height, so the two do
  // not overlap.
  Picture(stars, "ui_circle", kInk)->raycastTarget = false;
  Picture(UiObject("Star", stars, {0.5f, 0.5f}, {0, 0}, {130, 130}), "star", kGold)->raycastTarget = false;
  stars->SetActive(false);
  b->starBadge = stars;
  engine::GameObject* lock = UiObject("Lock", go, {0.5f, 0.5f}, {0, 0}, {320, 400});
  Picture(lock, "ui_round_rect", engine::Color(0.2f, 0.2f, 0.25f, 0.65f))->raycastTarget = false;
  Picture(UiObject("LockIcon", lock, {0.5f, 0.5f}, {0, 20}, {130, 130}), "icon_lock")->raycastTarget = false;
  lock->SetActive(false);
  b->lockView = lock;
  // The level number, on every card, above the lock.
  engine::GameObject* number = UiObject("Number", go, {0, 1}, {40, -40}, {96, 96});
  Picture(number, "ui_circle", kInk)->raycastTarget = false;
  b->numberText = Label(UiObject("Text", number, {0.5f, 0.5f}, {0, 0}, {96, 96}), 44, "", engine::Color::White());
  return go;
}

engine::GameObject* BuildComingSoon(engine::Transform* parent) {
  engine::GameObject* go =
      UiObject("ComingSoon", parent ? &parent->gameObject() : nullptr, {0.5f, 1}, {0, 0}, {320, 400});
  Picture(go, "ui_round_rect", engine::Color(1, 1, 1, 0.5f))->raycastTarget = false;
  Label(UiObject("Text", go, {0.5f, 0.5f}, {0, 0}, {300, 120}), 44, T("ui/coming_soon"));
  // A row of its own, in the middle, whatever the list's columns.
  auto* band = go->AddComponent<StageGridBand>();
  // Taken from the grid's own cell, so the band follows when the cell height changes.
  band->height = StageGrid::kCell.y;
  band->spansRow = false;
  return go;
}

}  // namespace

// Builds a page that shows nothing until it gets an id: the scroll element's event passes the id
// to the page, which then shows that skin. The picture spans -390 to -50 across the page and the
// texts -80 to 480, inside its half width of 500.
engine::GameObject* BuildSkinPage(engine::Transform* parent) {
  // Centred on its page's place in the content, as the pager places pages by their centre.
  engine::GameObject* go =
      UiObject("SkinPage", parent ? &parent->gameObject() : nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 440});
  auto* rect = go->GetComponent<ui::RectTransform>();
  auto* element = go->AddComponent<ScrollElement>();
  // The same constant the page is registered under. It is set here because the pager also calls
  // this builder directly, without going through the registry.
  element->templateName = SKIN_PAGE_TEMPLATE;
  element->_rectTransform = rect;
  auto* page = go->AddComponent<SkinPage>();
  page->picture = Picture(UiObject("Cat", go, {0.5f, 0.5f}, {-220, 0}, {340, 340}), "");
  // Cat pictures of other proportions are fitted into the square rather than stretched.
  page->picture->preserveAspect = true;
  page->picture->raycastTarget = false;
  page->title = Label(UiObject("Name", go, {0.5f, 0.5f}, {200, 60}, {560, 100}), 64, "");
  page->note = Label(UiObject("Note", go, {0.5f, 0.5f}, {200, -60}, {560, 80}), 44, "");
  const engine::Ref<SkinPage> self(page);
  element->onSetId.AddListener([self](int id) {
    if (self) self->Show(id);
  });
  return go;
}

void RegisterStageSelectTemplates() {
  engine::Templates::Register(SKIN_PAGE_TEMPLATE, BuildSkinPage);
  engine::Templates::Register(STAGE_BUTTON_TEMPLATE, BuildStageButton);
  engine::Templates::Register(COMING_SOON_TEMPLATE, BuildComingSoon);
}

}  // namespace ZEB
