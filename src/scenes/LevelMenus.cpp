/*
 * Builds the menus of a level scene and wires them to their controllers: the button row, the help
 * for a stuck player, the skin menu, the new-skin screen, the prize gauge, the colour pages and
 * the debug panel. BuildLevelMenus makes the controllers and their closed views, and hands over
 * the bulkier contents as callbacks that fill a view on request; BuildDeferredMenus requests all
 * of them together. Click handlers reach a controller through a Ref or its Ins() accessor and test
 * it first, so a click does nothing once the controller is gone. The frame must arrive with its
 * camera and hint hand set, and leaves with its music, help and new-skin screen filled in.
 */
#include "src/scenes/LevelMenus.h"

#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Localization.h"
#include "src/audio/CustomAudioSourceComponent.h"
#include "src/menus/BGColorChangeUI.h"
#include "src/menus/BGColorIcon.h"
#include "src/menus/ClearPrizeseUI.h"
#include "src/menus/ColorConfigParameter.h"
#include "src/menus/ColorConfigUI.h"
#include "src/menus/ColorPalette.h"
#include "src/menus/ColorParamsFolder.h"
#include "src/menus/DebugTools.h"
#include "src/menus/LevelHelp.h"
#include "src/menus/NewSkinGetUI.h"
#include "src/menus/SkinButtonList.h"
#include "src/menus/SkinButtonUI.h"
#include "src/menus/SkinChangeUI.h"
#include "src/menus/SoundHandlers.h"
#include "src/menus/StageColorChangeUI.h"
#include "src/play/level/Config.h"
#include "src/play/level/LevelManager.h"
#include "src/play/level/LevelText.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/play/skin/ModelResetter.h"
#include "src/records/IronSourceAds.h"
#include "src/records/SaveData.h"
#include "src/records/SkinSaveData.h"
#include "src/records/StSaveData.h"
#include "src/records/TenjinManager.h"
#include "src/scenes/LevelFrame.h"
#include "src/scenes/MenuWidgets.h"
#include "src/scenes/SoundPlayers.h"
#include "src/ui/fit/TouchSize.h"
#include "src/util/AutoRotate.h"

namespace ZEB {
namespace {

using engine::GameObject;
using namespace menu;

// The stage materials that the colour menu recolours: every floor of the level is drawn with
// the shared floor material (bound when the level's objects exist).
class StageMaterialBinder : public ZebComponent {
 public:
  // BuildColorMenu asks for the shared material by this same name. The colour page and the floors
  // therefore work on one material, and a recolouring reaches the floors without a list of them.
  static constexpr const char* FLOOR_MATERIAL = "Stage_Floor";
  void Start() override {
    const engine::MaterialPtr floor = engine::Material::Shared(FLOOR_MATERIAL);
    // This pass runs once, over the sprites that exist at Start. A sprite that already has a
    // material keeps it, and a block drawn with a sprite of another name stays out of the
    // recolouring.
    for (engine::SpriteRenderer* r : engine::FindObjectsOfType<engine::SpriteRenderer>())
      if (!r->sharedMaterial && r->sprite() && r->sprite()->name == "floor") r->sharedMaterial = floor;
  }
};

// The icon on top ignores raycasts, so a touch in the middle of the control lands on the circle,
// which is the object that carries the button.
GameObject* IconButton(const std::string& name, GameObject* parent, glm::vec2 anchor, glm::vec2 pos,
                       const std::string& icon, std::function<void()> action) {
  GameObject* go = UiObject(name, parent, anchor, pos, {170, 170});
  Picture(go, "ui_circle", kOrange);
  Picture(UiObject("Icon", go, {0.5f, 0.5f}, {0, 0}, {110, 110}), icon)->raycastTarget = false;
  Button(go, std::move(action));
  go->AddComponent<KW::TouchSize>();
  return go;
}

// The label is fitted to 40 units less than the button's width, which leaves 20 clear on each
// side: a button 520 wide gives its text 480. Longer translations therefore stay inside the shape.
GameObject* TextButton(const std::string& name, GameObject* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                       const std::string& text, engine::Color fill, std::function<void()> action) {
  GameObject* go = UiObject(name, parent, anchor, pos, size);
  Picture(go, "ui_round_rect", fill);
  FitOnOneLine(*Label(UiObject("Label", go, {0.5f, 0.5f}, {0, 0}, size), 52, text, engine::Color::White()),
               size.x - 40);
  Button(go, std::move(action));
  return go;
}

// A point in front of the camera where menus show a model, as a child of the camera.
engine::Transform* ModelStand(engine::Camera* camera, const char* name, glm::vec2 offset) {
  // Without a camera the stand becomes a root object, and the menus can still be built. As a child
  // of the camera it follows along when BuildLevelContent later moves the camera to the level's
  // own position.
  GameObject* stand = engine::CreateGameObject(name, camera ? &camera->gameObject() : nullptr);
  stand->transform().SetLocalPosition({offset, 10});
  stand->transform().SetLocalScale({3, 3, 1});
  return &stand->transform();
}

// The skin menu's contents: the panel with a button per skin slot.
// The popup pops each time it opens (the marker plays when its object is shown).
void PopOnShow(GameObject* view) {
  // The marker goes on the view that is switched on and off, not on its controller, since it is
  // the showing of its own object that sets off the sound.
  view->AddComponent<KW::MirafuSE01>()->audioSourceKey.keyName = engine::clips::kPopupPop;
}

// Fills the skin view with one slot for each index below kSkinSlots. A slot has a SkinButtonUI for
// its looks and state and a button for its clicks; both are appended in the same pass, so the
// entries at one index of the two lists belong to the same slot.
void BuildSkinPanel(SkinChangeUI& ui, GameObject* view) {
  Picture(Fill("Dim", view), "ui_white", engine::Color(0, 0, 0, 0.25f));
  GameObject* panel = UiObject("Panel", view, {0.5f, 0}, {0, 700}, {1200, 1300});
  Picture(panel, "ui_round_rect", kCream);
  Label(UiObject("Title", panel, {0.5f, 1}, {0, -90}, {900, 110}), 72, T("ui/skins"));
  auto* list = panel->AddComponent<KW::ODButtonList>();
  list->isToggle = true;
  auto* buttons = panel->AddComponent<SkinButtonList>();
  for (int i = 0; i < kSkinSlots; ++i) {
    // Four columns, three rows.
    const int column = i % 4, row = i / 4;
    const glm::vec2 pos{-435.f + 290.f * static_cast<float>(column), 300.f - 300.f * static_cast<float>(row)};
    // Slot 0 stands at (-435, 300), slot 5 (column 1, row 1) at (-145, 0) and slot 11 at (435,
    // -300). A thirteenth slot would start a row at y = -600 and run into the close button, so
    // more than twelve skins need another layout.
    GameObject* slot = UiObject("Skin" + std::to_string(i), panel, {0.5f, 0.5f}, pos, {280, 280});
    auto* b = slot->AddComponent<SkinButtonUI>();
    // The chosen skin's mark: an orange rim round its tile and a tick at its corner.
    GameObject* chosen = UiObject("Chosen", slot, {0.5f, 0.5f}, {0, 0}, {304, 304});
    // The mark is 304 wide behind a tile of 280, so a rim of 12 shows on each side. It has to be
    // made before the tile to lie beneath it.
    Picture(chosen, "ui_round_rect", kOrange)->raycastTarget = false;
    chosen->SetActive(false);
    b->chosenMark = chosen;
    GameObject* iconView = UiObject("IconView", slot, {0.5f, 0.5f}, {0, 0}, {280, 280});
    Picture(iconView, "ui_round_rect", engine::Color::White());
    b->iconImage = Picture(UiObject("Icon", iconView, {0.5f, 0.5f}, {0, 10}, {200, 200}), "");
    // A skin picture that is not square is fitted into the 200 by 200 box without being stretched.
    b->iconImage->preserveAspect = true;
    b->iconImage->raycastTarget = false;
    GameObject* unlockable = UiObject("Unlockable", iconView, {0.5f, 0.5f}, {0, 0}, {280, 280});
    Picture(unlockable, "star", engine::Color(1, 0.83f, 0.3f, 0.55f))->raycastTarget = false;
    unlockable->SetActive(false);
    GameObject* lock = UiObject("Lock", iconView, {0.5f, 0.5f}, {0, 0}, {280, 280});
    Picture(lock, "ui_round_rect", engine::Color(0.2f, 0.2f, 0.25f, 0.6f))->raycastTarget = false;
    Picture(UiObject("LockIcon", lock, {0.5f, 0.5f}, {0, 20}, {110, 110}), "icon_lock")->raycastTarget = false;
    b->unlockLevelText =
        Label(UiObject("UnlockLevel", lock, {0.5f, 0}, {0, 50}, {260, 70}), 48, "", engine::Color::White());
    lock->SetActive(false);
    GameObject* tick = UiObject("Tick", chosen, {1, 1}, {-30, -30}, {96, 96});
    Picture(tick, "ui_circle", kOrange)->raycastTarget = false;
    Picture(UiObject("Icon", tick, {0.5f, 0.5f}, {0, 0}, {64, 64}), "icon_check")->raycastTarget = false;
    // The tick is first placed against the corner of the larger orange mark, then moved to the
    // slot with its place on screen kept. As a later child of the slot it lies over the tile
    // instead of under it. It no longer goes on and off with the mark, so SkinButtonUI receives it
    // separately as chosenTick.
    tick->transform().SetParent(&slot->transform(), true);
    b->chosenTick = tick;
    tick->SetActive(false);
    b->iconView = iconView;
    b->lockView = lock;
    b->unlockableView = unlockable;
    const engine::Ref<SkinButtonUI> self(b);
    auto* button = Button(iconView, [self] {
      if (self) self->OnClickSkinButton();
    });
    // The link is made in both directions: the button knows the list that owns it, and the list
    // holds the button. A new slot needs both.
    button->owner = list;
    b->oDButton = button;
    list->list.emplace_back(button);
    buttons->list.emplace_back(b);
  }
  TextButton("Close", panel, {0.5f, 0}, {0, 110}, {520, 130}, T("ui/close"), kOrange, [] {
    if (SkinChangeUI* s = SkinChangeUI::Ins()) s->OnCloseSkinChangeUI();
  });
  // The controller gets its button list here and not in BuildSkinMenu, so code that uses the list
  // has to come after the contents are filled.
  ui.oDButtonList = list;
}

// The controller sits on an object of its own, and the part that is switched off is the view on
// the popup canvas, so the controller stays active while the menu is closed. The caller still has
// to give it the skin button's object.
SkinChangeUI* BuildSkinMenu(GameObject* canvas, engine::Camera* camera, GameObject* menuButtons) {
  GameObject* root = engine::CreateGameObject("SkinMenu");
  auto* ui = root->AddComponent<SkinChangeUI>();
  root->AddComponent<ModelResetter>();
  // High enough that the preview's feet clear the panel below it on every screen shape.
  ui->charaScale = ModelStand(camera, "SkinPreviewStand", {0, 2.3f});
  ui->hideObjects.emplace_back(menuButtons);
  GameObject* view = Fill("SkinChangeView", canvas);
  PopOnShow(view);
  view->SetActive(false);
  ui->skinChangeView = view;
  const engine::Ref<SkinChangeUI> self(ui);
  // This callback may run long after the menu was built, so it tests both the controller and its
  // view again before it fills the panel.
  ui->viewContents.Set([self] {
    if (self && self->skinChangeView) BuildSkinPanel(*self, self->skinChangeView.get());
  });
  return ui;
}

// The new-skin screen's veil and panel: world sprites in front of the level and behind the
// preview model, so that the model shows on the panel.
void FillNewSkinBackdrop(GameObject* backdrop) {
  GameObject* veil = engine::CreateGameObject("Veil", backdrop);
  veil->transform().SetLocalScale({8000, 8000, 1});  // the 4-pixel white sprite, over any view
  auto* veilSprite = veil->AddComponent<engine::SpriteRenderer>();
  veilSprite->SetSprite("ui_white");
  veilSprite->color = engine::Color(0.04f, 0.04f, 0.08f, 0.82f);
  // The veil is sorted 10 below the panel, and both are below the preview offset itself, which
  // gives the order veil, panel, model.
  veilSprite->sortingOrder = NewSkinGetUI::PREVIEW_SORTING_OFFSET - 20;
  GameObject* panel = engine::CreateGameObject("Panel", backdrop);
  panel->transform().SetLocalPosition({0, 0.2f, 0});
  auto* panelSprite = panel->AddComponent<engine::SpriteRenderer>();
  panelSprite->SetSprite("ui_round_rect");
  panelSprite->drawMode = engine::SpriteDrawMode::Sliced;
  panelSprite->SetSize({4.9f, 7.9f});
  panelSprite->color = kCream;
  panelSprite->sortingOrder = NewSkinGetUI::PREVIEW_SORTING_OFFSET - 10;
}

// The new-skin screen's contents: the touch blocker, the title and the two buttons.
void FillNewSkinView(NewSkinGetUI& ui, GameObject* view) {
  // Takes every touch: nothing beneath the screen reacts while it is open.
  Picture(Fill("Blocker", view), "ui_white", engine::Color(0, 0, 0, 0.01f));
  Label(UiObject("Title", view, {0.5f, 1}, {0, -380}, {1000, 140}), 96, T("ui/new_skin"), kInk);
  TextButton("Claim", view, {0.5f, 0}, {0, 620}, {640, 170}, T("ui/get_skin"), kOrange, [] {
    if (NewSkinGetUI* s = NewSkinGetUI::Ins()) s->OnClickClaimButton();
  });
  // This button is kept by the controller while the claim button is not, so that the controller
  // can show or hide the refusal by itself. The link is empty until the contents are filled.
  ui.noThanksButton = TextButton("NoThanks", view, {0.5f, 0}, {0, 400}, {520, 120}, T("ui/no_thanks"),
                                 engine::Color(0.55f, 0.55f, 0.6f, 1), [] {
                                   if (NewSkinGetUI* s = NewSkinGetUI::Ins()) s->OnClickNoThanksButton();
                                 });
}

NewSkinGetUI* BuildNewSkinScreen(GameObject* canvas, engine::Camera* camera, GameObject* menuButtons) {
  auto* ui = engine::CreateGameObject("NewSkinGetUI")->AddComponent<NewSkinGetUI>();
  ui->charaScale = ModelStand(camera, "NewSkinStand", {0, 1.2f});
  GameObject* backdrop = engine::CreateGameObject("NewSkinBackdrop", camera ? &camera->gameObject() : nullptr);
  // The backdrop is at depth 11 and the model's stand at depth 10 in the camera's space, so the
  // backdrop lies one unit behind the model.
  backdrop->transform().SetLocalPosition({0, 0, 11});
  backdrop->SetActive(false);
  ui->backdrop = backdrop;
  // The list grows after this function: BuildLevelMenus adds the prize gauge and BuildLevelEnd
  // adds the HUD canvas.
  ui->hideObjects.emplace_back(menuButtons);
  GameObject* view = Fill("NewSkinGetView", canvas);
  PopOnShow(view);
  view->SetActive(false);
  ui->newSkinGetView = view;
  const engine::Ref<NewSkinGetUI> self(ui);
  // The screen has two halves, world sprites under the camera and controls on the canvas. Each is
  // tested on its own, so one that is missing does not keep the other from being filled.
  ui->viewContents.Set([self] {
    if (!self) return;
    if (self->backdrop) FillNewSkinBackdrop(self->backdrop.get());
    if (self->newSkinGetView) FillNewSkinView(*self, self->newSkinGetView.get());
  });
  return ui;
}

// Returns the root object, not the inner screen. The new-skin screen puts it on its hide list and
// can so take the whole gauge away without touching the on or off state that the screen has inside
// it.
GameObject* BuildPrizeGauge(GameObject* canvas) {
  // The component stays on an active object; its screen is shown and hidden.
  auto* prize = Fill("ClearPrizeseUI", canvas)->AddComponent<ClearPrizeseUI>();
  GameObject* screen = Fill("Screen", &prize->gameObject());
  prize->bg = Picture(screen, "ui_white", engine::Color(0, 0, 0, 0));
  prize->bg->raycastTarget = false;
  // Narrow enough to clear the menu buttons along the right edge.
  // Its percentage stays above the row of menu buttons.
  GameObject* uiView = UiObject("Gauge", screen, {0.5f, 0.5f}, {0, -690}, {740, 220});
  Label(UiObject("Caption", uiView, {0.5f, 1}, {0, 10}, {740, 80}), 52, T("ui/prize"), engine::Color::White());
  GameObject* frame = UiObject("Frame", uiView, {0.5f, 0.5f}, {0, -20}, {720, 90});
  Picture(frame, "ui_round_rect", engine::Color(1, 1, 1, 0.85f))->raycastTarget = false;
  GameObject* gauge = UiObject("Fill", frame, {0.5f, 0.5f}, {0, 0}, {690, 64});
  prize->gaugeImage = Picture(gauge, "ui_white", kOrange);
  // The fill amount has an effect only on an image of the Filled type; the gauge starts empty at
  // 0.
  prize->gaugeImage->type = engine::ui::Image::Type::Filled;
  prize->gaugeImage->SetFillAmount(0);
  prize->gaugeImage->raycastTarget = false;
  prize->text = Label(UiObject("Percent", uiView, {0.5f, 0}, {0, -40}, {600, 90}), 64, "", engine::Color::White());
  GameObject* fx = UiObject("Effect", uiView, {1, 0.5f}, {-20, -20}, {220, 220});
  Picture(fx, "star")->raycastTarget = false;
  fx->SetActive(false);
  prize->effect = fx;
  // The note is a child of the screen and not of the gauge view, so it can be shown while the
  // gauge is hidden.
  GameObject* note = UiObject("LaterNote", screen, {0.5f, 0.5f}, {0, -480}, {1160, 90});
  FitOnOneLine(*Label(note, 52, T("ui/skin_later"), engine::Color::White()), 1140);
  note->SetActive(false);
  prize->laterNote = note;
  prize->uiView = uiView;
  prize->screenView = screen;
  // No veil of its own: the clear screen's dim already lies under the gauge, and a second layer
  // would grey the clear screen's controls as if they were off.
  prize->targetC = engine::Color(0, 0, 0, 0);
  // Both levels start off: the gauge appears only when the screen and the gauge view are both on,
  // and the note needs the screen and itself.
  uiView->SetActive(false);
  screen->SetActive(false);
  return &prize->gameObject();
}

// A colour page's closed root; FillPalettePage makes what it shows.
GameObject* PaletteRoot(const std::string& name, GameObject* canvas) {
  // A low strip along the bottom, so that the level it recolours stays in view above it; on a
  // portrait screen it is as wide as the row of menu buttons it covers.
  GameObject* view = UiObject(name, canvas, {0.5f, 0}, {0, 250}, {1200, 440});
  PopOnShow(view);
  view->SetActive(false);
  return view;
}

// A colour page's palette icons, close button and switch to the other page (returned).
GameObject* FillPalettePage(GameObject* view, const std::string& title, engine::Ref<KW::ODButtonList>& listOut,
                            bool stagePage, std::function<void()> onClose, std::function<void()> onSwitch,
                            const std::string& switchText) {
  // The view is the page's background as well as the parent of its parts, so hiding this one
  // object hides the whole page.
  Picture(view, "ui_round_rect", kCream);
  Label(UiObject("Title", view, {0.5f, 1}, {0, -60}, {900, 90}), 56, title);
  GameObject* grid = UiObject("Colors", view, {0.5f, 0.5f}, {0, 10}, {1100, 150});
  auto* list = grid->AddComponent<KW::ODButtonList>();
  list->isToggle = true;
  for (int i = 0; i < kPaletteSlots; ++i) {
    // One row of swatches.
    const glm::vec2 pos{-(kPaletteSlots - 1) * 65.f + 130.f * static_cast<float>(i), 0};
    // The row is centred for any number of slots: three would stand at -130, 0 and 130. Swatches
    // 124 wide leave gaps of 6, and the grid's width of 1100 has room for eight (7 * 130 + 124 =
    // 1034).
    GameObject* slot = UiObject("Color" + std::to_string(i), grid, {0.5f, 0.5f}, pos, {124, 124});
    auto* icon = slot->AddComponent<BGColorIcon>();
    // The chosen colour's mark: an orange ring round its swatch.
    GameObject* chosen = UiObject("Chosen", slot, {0.5f, 0.5f}, {0, 0}, {150, 150});
    Picture(chosen, "ui_circle", kOrange)->raycastTarget = false;
    chosen->SetActive(false);
    GameObject* iconView = UiObject("IconView", slot, {0.5f, 0.5f}, {0, 0}, {124, 124});
    Picture(iconView, "ui_circle", engine::Color(0.23f, 0.18f, 0.18f, 1));
    // Three circles lie on top of each other: the ring of 150, the dark edge of 124 and the colour
    // of 102. That leaves 13 of orange and 11 of dark showing around the colour.
    icon->colorIcon = Picture(UiObject("Swatch", iconView, {0.5f, 0.5f}, {0, 0}, {102, 102}), "ui_circle");
    icon->colorIcon->raycastTarget = false;
    icon->iconView = iconView;
    const engine::Ref<BGColorIcon> self(icon);
    // Both pages use the same icon component, and stagePage, fixed when the page is filled,
    // decides whether a click recolours the stage or the sky.
    auto* button = Button(iconView, [self, stagePage] {
      if (!self) return;
      if (stagePage) {
        self->OnClickStageColorIcon();
      } else {
        self->OnClickIcon();
      }
    });
    button->owner = list;
    // The ring is handed to the button's own activator, unlike a skin slot, whose mark is handed
    // to SkinButtonUI.
    button->_ButtonInfoHolder->info.activator.SetActive.emplace_back(chosen);
    list->list.emplace_back(button);
  }
  TextButton("Close", view, {0.5f, 0}, {200, 75}, {380, 110}, T("ui/close"), kOrange, std::move(onClose));
  // The argument refers to the page's own buttonList, so the page receives its list through this
  // assignment.
  listOut = list;
  return TextButton("Switch", view, {0.5f, 0}, {-220, 75}, {380, 110}, switchText, kBlueButton, std::move(onSwitch));
}

// A colour page's contents; its close button closes the colour menu.
GameObject* FillColorPage(ColorChangePage& page, const std::string& title, bool stagePage,
                          std::function<void()> onSwitch, const std::string& switchText) {
  const engine::Ref<ColorChangePage> ref(&page);
  // The page's view must exist at this point, as it is used without a test; the callback in
  // BuildColorMenu checks both views before it calls FillColorPages.
  return FillPalettePage(
      page.view.get(), title, page.buttonList, stagePage,
      [ref] {
        if (!ref) return;
        ColorChangePage::Close();
        ref->HideUI();
      },
      std::move(onSwitch), switchText);
}

// Both colour pages' contents; the switches between them start hidden.
void FillColorPages(ColorConfigUI& config, StageColorChangeUI& stage, BGColorChangeUI& bg) {
  // A page's switch leads to the other page, so the button that the stage page returns is the one
  // to the sky colours, and the reverse holds below.
  GameObject* toBg = FillColorPage(
      stage, T("ui/stage_colors"), true,
      [] {
        if (ColorConfigUI* c = ColorConfigUI::Ins()) c->OnClickButtonToBGColorUI();
      },
      T("ui/sky_colors"));
  GameObject* toStage = FillColorPage(
      bg, T("ui/sky_colors"), false,
      [] {
        if (ColorConfigUI* c = ColorConfigUI::Ins()) c->OnClickButtonToStageColorUI();
      },
      T("ui/stage_colors"));
  config.ButtonToBGColorUI = toBg;
  config.ButtonToStageColorUI = toStage;
  toBg->SetActive(false);
  toStage->SetActive(false);
}

// Puts the palette, the material binder, the configuration and both page controllers on one root
// object, with the two page views closed on the canvas. The given button must already have a
// ButtonInfoHolder, because a listener is added to it without a test.
void BuildColorMenu(GameObject* canvas, GameObject* configButton) {
  GameObject* root = engine::CreateGameObject("ColorConfig");
  auto* folder = root->AddComponent<ColorParamsFolder>();
  // If the palette resource does not load, the folder keeps the colours it was created with and
  // the menu is still built.
  if (const ColorPalette* palette = engine::Resources::Load<ColorPalette>(ColorPalette::RESOURCE_NAME))
    folder->colorParams = palette->entries;
  root->AddComponent<ColorConfigParameter>();
  root->AddComponent<StageMaterialBinder>();
  auto* config = root->AddComponent<ColorConfigUI>();
  config->configButton = configButton;
  auto* bg = root->AddComponent<BGColorChangeUI>();
  bg->changeFog = false;
  auto* stage = root->AddComponent<StageColorChangeUI>();
  stage->stageMaterials = {engine::Material::Shared(StageMaterialBinder::FLOOR_MATERIAL)};
  stage->view = PaletteRoot("StageColorPage", canvas);
  bg->view = PaletteRoot("SkyColorPage", canvas);
  const engine::Ref<ColorConfigUI> configRef(config);
  const engine::Ref<StageColorChangeUI> stageRef(stage);
  const engine::Ref<BGColorChangeUI> bgRef(bg);
  // The two pages are filled together or not at all: their switches refer to each other's page, so
  // both controllers and both views have to be there.
  config->pages.Set([configRef, stageRef, bgRef] {
    if (configRef && stageRef && bgRef && stageRef->view && bgRef->view) FillColorPages(*configRef, *stageRef, *bgRef);
  });
  // The stage page opens with its switch to the background page shown.
  configButton->GetComponent<KW::ButtonInfoHolder>()->info.OnExecute.AddListener([configRef] {
    if (configRef && configRef->ButtonToBGColorUI) configRef->ButtonToBGColorUI->SetActive(true);
  });
}

// The debug panel's tools: the level jump, the record resets, the screenshot, the close button.
void FillDebugView(GameObject* view, DebugUI& debug, CaptureTool& capture, int firstTarget) {
  Picture(view, "ui_round_rect", engine::Color(0.12f, 0.12f, 0.16f, 0.92f));
  Label(UiObject("Title", view, {0.5f, 1}, {0, -80}, {900, 100}), 64, "Debug", engine::Color::White());
  // The level jump: the level to start, chosen with - and +, loaded at once by the jump
  // button when it is a level of the game (StageJump).
  GameObject* jumpRoot = UiObject("StageJump", view, {0.5f, 1}, {0, -200}, {900, 110});
  auto* jump = jumpRoot->AddComponent<StageJump>();
  jump->text = Label(jumpRoot, 40, "", engine::Color::White());
  // The number is held by a shared pointer because the display and both step buttons keep copies
  // of it in their callbacks. With a plain int each would count on its own copy.
  auto target = std::make_shared<int>(firstTarget);
  auto* levelText = Label(UiObject("Level", view, {0.5f, 1}, {0, -330}, {400, 110}), 64, "", engine::Color::White());
  // StageJump has no link to the number itself; this label is what carries the choice to it. That
  // is why show() has to follow each change.
  jump->inputField = levelText;
  const engine::Ref<engine::ui::Text> levelRef(levelText);
  auto show = [levelRef, target] {
    if (levelRef) levelRef->SetText(std::to_string(*target));
  };
  show();
  TextButton("Prev", view, {0.5f, 1}, {-380, -330}, {200, 120}, "-", kBlueButton, [target, show] {
    // Stepping down from 1 wraps to the last level, so with 50 levels 1 becomes 50. With a count
    // of 0 the lower bound keeps the target at 1.
    const int count = Data::Ins() ? Data::Ins()->NumberOfLevel() : 1;
    *target = *target <= 1 ? std::max(count, 1) : *target - 1;
    show();
  });
  TextButton("Next", view, {0.5f, 1}, {380, -330}, {200, 120}, "+", kBlueButton, [target, show] {
    // The count is read again at each click. A target at or beyond it goes back to 1, which also
    // catches a starting level higher than the last one.
    const int count = Data::Ins() ? Data::Ins()->NumberOfLevel() : 1;
    *target = *target >= count ? 1 : *target + 1;
    show();
  });
  const engine::Ref<StageJump> jumpRef(jump);
  TextButton("Go", view, {0.5f, 1}, {0, -480}, {700, 130}, T("debug/jump"), kOrange, [jumpRef] {
    if (jumpRef) jumpRef->OnclickButton();
  });
  // The three red buttons clear three separate stores as soon as they are pressed. The first uses
  // a static call; the other two need their store's instance and do nothing without one.
  TextButton("ResetCounters", view, {0.5f, 1}, {0, -640}, {900, 130}, T("debug/reset_counters"),
             engine::Color(0.8f, 0.35f, 0.3f, 1), [] { StSaveData::TrashAllSaveData(); });
  TextButton("ResetClears", view, {0.5f, 1}, {0, -790}, {900, 130}, T("debug/reset_clears"),
             engine::Color(0.8f, 0.35f, 0.3f, 1), [] {
               if (SaveData* s = SaveData::Ins()) s->FormatSaveData();
             });
  TextButton("ResetSkins", view, {0.5f, 1}, {0, -940}, {900, 130}, T("debug/reset_skins"),
             engine::Color(0.8f, 0.35f, 0.3f, 1), [] {
               if (SkinSaveData* s = SkinSaveData::Ins()) s->FormatSaveData();
             });
  const engine::Ref<CaptureTool> captureRef(&capture);
  TextButton("Screenshot", view, {0.5f, 1}, {0, -1090}, {900, 130}, T("debug/screenshot"), kBlueButton, [captureRef] {
    if (captureRef) captureRef->Caputure();
  });
  const engine::Ref<DebugUI> self(&debug);
  TextButton("CloseDebug", view, {0.5f, 0}, {0, 110}, {520, 130}, T("ui/close"), kOrange, [self] {
    if (self) self->OnCloseDebugUI();
  });
}

void BuildDebugPanel(GameObject* canvas, const std::vector<GameObject*>& disabled) {
  GameObject* root = Fill("DebugUI", canvas);
  auto* debug = root->AddComponent<DebugUI>();
  // The two hidden tap targets along the top edge, shown in turn.
  GameObject* t1 = UiObject("Tap1", root, {0.5f, 1}, {-220, -50}, {160, 100});
  // A fully transparent picture draws nothing but still gives the button an area that can be
  // touched.
  Picture(t1, "ui_white", engine::Color(1, 1, 1, 0));
  GameObject* t2 = UiObject("Tap2", root, {0.5f, 1}, {220, -50}, {160, 100});
  Picture(t2, "ui_white", engine::Color(1, 1, 1, 0));
  const engine::Ref<DebugUI> self(debug);
  Button(t1, [self] {
    if (self) self->OnClickButton1();
  });
  Button(t2, [self] {
    if (self) self->OnClickButton2();
  });
  t2->SetActive(false);
  debug->button1 = t1;
  debug->button2 = t2;

  GameObject* view = UiObject("DebugView", root, {0.5f, 0.5f}, {0, 0}, {1100, 1500});
  view->SetActive(false);
  debug->view = view;
  // These objects come from the caller, which passes the menu button row; the panel keeps them in
  // its list of objects to disable.
  for (GameObject* go : disabled) debug->disabledObjects.emplace_back(go);
  const engine::Ref<CaptureTool> capture(root->AddComponent<CaptureTool>());
  // The level the jump offers first is the one being played as the level loads.
  const int firstTarget = std::max(1, LevelManager::CurrentLevel);
  debug->viewContents.Set([self, capture, firstTarget] {
    if (self && self->view && capture) FillDebugView(self->view.get(), *self, *capture, firstTarget);
  });

  GameObject* lines = UiObject("DebugText", root, {0, 0}, {330, 200}, {600, 240});
  auto* texts = lines->AddComponent<DebugTextManager>();
  // The lines stand at -40, -110 and -180 below the top edge. At 60 high the last one ends at
  // -210, inside the box of 240.
  for (int i = 0; i < 3; ++i) {
    texts->texts.emplace_back(
        Label(UiObject("Line" + std::to_string(i), lines, {0.5f, 1}, {0, -40.f - 70.f * i}, {600, 60}), 36, "",
              engine::Color::White()));
    texts->texts.back()->alignment = engine::ui::TextAnchor::MiddleLeft;
  }
}

// The help for a stuck player: the hint button under retry (top right), with the spinner of a
// hint still being searched for, and the skip button in the bottom left corner, across from the
// menu buttons.
void BuildLevelHelp(GameObject* buttons, LevelFrame& frame) {
  auto* help = engine::CreateGameObject("LevelHelp")->AddComponent<LevelHelp>();
  help->hand = frame.hintHand;
  // GiveHintItsDrags later attaches the source of the hint's drags through this pointer, and does
  // nothing if it is null.
  frame.help = help;
  GameObject* hint = IconButton("HintButton", buttons, {1, 1}, {-150, -370}, "tutorial_hand", [] {
    if (LevelHelp* h = LevelHelp::Ins()) h->OnClickHint();
  });
  engine::ui::Text* caption = Label(UiObject("Caption", hint, {0.5f, 0}, {0, -40}, {260, 70}), 44, T("ui/hint"), kInk);
  // The caption hangs over the lower edge of the button, and with raycasts off it does not take
  // touches meant for the button or for what lies below it.
  caption->raycastTarget = false;
  help->caption = caption;
  GameObject* spinner = UiObject("Spinner", hint, {0.5f, 0.5f}, {0, 0}, {150, 150});
  // The spinner covers nearly the whole button, so it must let touches through for the hint to
  // stay clickable while it turns.
  Picture(spinner, "star", engine::Color(1, 1, 1, 0.9f))->raycastTarget = false;
  spinner->AddComponent<AutoRotate>()->speed = {0, 0, -240};
  spinner->SetActive(false);
  // The hint and skip buttons both start hidden and are handed to LevelHelp below, which can then
  // show each one separately.
  hint->SetActive(false);
  GameObject* skip = TextButton("SkipButton", buttons, {0, 0}, {160, 120}, {240, 130}, T("ui/skip"), kOrange, [] {
    if (LevelHelp* h = LevelHelp::Ins()) h->OnClickSkip();
  });
  skip->SetActive(false);
  help->hintButton = hint;
  help->spinner = spinner;
  help->skipButton = skip;
}

}  // namespace

// Builds the menus in an order that follows their links: services and sound first, then the two
// canvases and the button row, then the screens that hide that row. BuildLevelFrame calls it once
// the camera and the hint hand exist.
void BuildLevelMenus(LevelFrame& frame) {
  GameObject* services = engine::CreateGameObject("MenuServices");
  // The search includes inactive objects. Records that are already present are kept, so that two
  // copies of the same save data do not exist side by side.
  if (!engine::FindObjectOfType<SaveData>(true)) services->AddComponent<SaveData>();
  if (!engine::FindObjectOfType<SkinSaveData>(true)) services->AddComponent<SkinSaveData>();
  services->AddComponent<IronSourceAds>();
  services->AddComponent<TenjinManager>();  // connects the attribution service as the level starts
  frame.music = BuildMusicPlayer();
  BuildEffectsPlayer();

  GameObject* canvas = engine::CreateGameObject("MenuCanvas");
  ScreenCanvas(canvas, 100);
  GameObject* popups = engine::CreateGameObject("PopupCanvas");
  // Popups at 200 lie over the menu buttons at 100, and those over the HUD at 10. The blackout for
  // scene changes, at 1000, covers them all.
  ScreenCanvas(popups, 200);

  // The menu buttons in a row along the bottom right, below the play: skins, colours, sound.
  GameObject* buttons = Fill("MenuButtons", canvas);
  // The row steps left by 200 from -130; controls 170 wide leave 30 between them.
  GameObject* skinButton = IconButton("SkinButton", buttons, {1, 0}, {-130, 120}, "icon_skin", [] {
    if (SkinChangeUI* s = SkinChangeUI::Ins()) s->OnClickSkinChange();
  });
  GameObject* colorButton = IconButton("ColorButton", buttons, {1, 0}, {-330, 120}, "icon_palette", [] {
    if (ColorConfigUI* c = ColorConfigUI::Ins()) c->OnClickConfigButton();
  });
  GameObject* sound = UiObject("SoundToggle", buttons, {1, 0}, {-530, 120}, {170, 170});
  Picture(sound, "ui_circle", kOrange);
  sound->AddComponent<KW::TouchSize>();
  auto* toggle = sound->AddComponent<BGMToggle>();
  GameObject* on = UiObject("On", sound, {0.5f, 0.5f}, {0, 0}, {110, 110});
  Picture(on, "icon_sound_on")->raycastTarget = false;
  GameObject* off = UiObject("Off", sound, {0.5f, 0.5f}, {0, 0}, {110, 110});
  Picture(off, "icon_sound_off")->raycastTarget = false;
  toggle->button_ON = on;
  toggle->button_OFF = off;
  const engine::Ref<BGMToggle> toggleRef(toggle);
  Button(sound, [toggleRef] {
    if (toggleRef) toggleRef->Toggle();
  });

  // The help buttons are placed under the same parent as the row, so a popup that hides the row
  // hides the hint and skip buttons as well.
  BuildLevelHelp(buttons, frame);
  BuildSkinMenu(popups, frame.camera, buttons)->skinChangeButtonView = skinButton;
  NewSkinGetUI* newSkin = BuildNewSkinScreen(popups, frame.camera, buttons);
  frame.newSkinScreen = newSkin;
  newSkin->hideObjects.emplace_back(BuildPrizeGauge(canvas));
  BuildColorMenu(popups, colorButton);
  BuildDebugPanel(popups, {buttons});
}

// Calls for the contents of each deferred menu without waiting for it to be opened. The
// controllers must already have been made by BuildLevelMenus; a menu that has no instance is
// passed over.
void BuildDeferredMenus() {
  if (SkinChangeUI* skins = SkinChangeUI::Ins()) skins->viewContents.Ensure();
  if (NewSkinGetUI* newSkin = NewSkinGetUI::Ins()) newSkin->viewContents.Ensure();
  ColorConfigUI::EnsurePages();
  if (DebugUI* debug = DebugUI::Ins()) debug->viewContents.Ensure();
}

}  // namespace ZEB
