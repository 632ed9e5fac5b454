/*
 * Builds the stage select in one pass, from the top down: templates and pictures first, then the
 * camera, the services, the fade cover and the menu canvas with its header, cat pager and list of
 * cards. Little is decided here at run time; the parts are wired together and then act on their
 * own. The list gets functions that make its cards and world headers, and StageSelectUI passes the
 * card to play next to the grid, which scrolls to it. StageSelectLayout collects the header, the
 * links, the list and the grid, and is applied last, when all of them are set.
 */
#include "src/scenes/StageSelectScene.h"

#include <algorithm>
#include <string>

#include "engine/core/Resources.h"
#include "engine/services/Localization.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/menus/LoopPager.h"
#include "src/menus/PagerStart.h"
#include "src/menus/SoundHandlers.h"
#include "src/menus/StageGrid.h"
#include "src/menus/StageSelect.h"
#include "src/menus/StageSelectLayout.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/records/SaveData.h"
#include "src/records/SkinSaveData.h"
#include "src/scenes/MenuWidgets.h"
#include "src/scenes/SoundPlayers.h"
#include "src/scenes/StagePictures.h"
#include "src/scenes/WorldScenery.h"
#include "src/scenes/templates/StageSelectTemplates.h"
#include "src/ui/CanvasSortOrder.h"
#include "src/ui/fit/DesignCameraFit.h"
#include "src/ui/fit/TouchSize.h"

namespace ZEB {
namespace {

using engine::GameObject;
using namespace menu;
namespace ui = engine::ui;

// The header of a world's group of cards: the world's backdrop, its name and its levels.
GameObject* BuildWorldHeader(engine::Transform* parent, int group) {
  // Groups count from 0 and levels from 1, so group 0 asks for level 1. The whole band takes the
  // world of its first level, which fits all its levels as long as LEVELS_PER_WORLD is a multiple
  // of STAGES_PER_GROUP.
  const int world = WorldOfLevel(group * StageSelectUI::STAGES_PER_GROUP + 1);
  GameObject* go = UiObject("WorldHeader", parent ? &parent->gameObject() : nullptr, {0.5f, 1}, {0, 0}, {1080, 200});
  go->AddComponent<StageGridBand>()->height = 220;
  Picture(go, "ui_round_rect", WorldBandColor(world))->raycastTarget = false;
  engine::ui::Image* picture =
      Picture(UiObject("Scenery", go, {0, 0.5f}, {250, 0}, {440, 180}), std::string("scenery_") + WorldKey(world));
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  // World 0 looks up "world/meadow". The joined string lives until the end of the statement, so
  // the pointer handed to T stays valid during the call.
  const std::string name = T((std::string("world/") + WorldKey(world)).c_str());
  const int first = group * StageSelectUI::STAGES_PER_GROUP + 1;
  // The ink goes by the same test that picks the band's colour in WorldBandColor, so the two
  // change together: cream on a dark world's band, dark brown on the others.
  const engine::Color ink =
      WorldSkyIsDark(world) ? engine::Color(1, 0.96f, 0.86f, 1) : engine::Color(0.23f, 0.18f, 0.18f, 1);
  // The name and the levels fill the band right of the picture, however wide the row.
  const auto right = [go](const char* part, float y, float height) {
    GameObject* o = UiObject(part, go, {0, 0.5f}, {0, 0}, {0, 0});
    auto* rect = o->GetComponent<ui::RectTransform>();
    // Anchored to both side edges at mid height, so the offsets are insets and the width follows
    // the band. The name, with y 30 and height 100, reaches from 20 below the middle to 80 above
    // it.
    rect->SetAnchors({0, 0.5f}, {1, 0.5f});
    rect->SetOffsetMin({480, y - height / 2});
    rect->SetOffsetMax({-40, y + height / 2});
    return o;
  };
  Label(right("Name", 30, 100), 72, name, ink);
  Label(right("Levels", -50, 70), 48,
        std::to_string(first) + " – " + std::to_string(first + StageSelectUI::STAGES_PER_GROUP - 1), ink);
  return go;
}

// The black cover for scene changes. Its order of 1000 lies over the menu canvas at 100. The
// handler sits on the parent object and not on the canvas, so it stays active while the canvas is
// off and can switch it on.
NextSceneLoadHandler* BuildStageSelectLoadHandler() {
  GameObject* go = engine::CreateGameObject("NextSceneLoadHandler");
  auto* handler = go->AddComponent<NextSceneLoadHandler>();
  GameObject* canvasGo = engine::CreateGameObject("BlackoutCanvas", go);
  handler->canvas = ScreenCanvas(canvasGo, 1000);
  canvasGo->AddComponent<KW::CanvasSortOrder>()->id = KW::CanvasSortOrder::IdOf("Fade");
  GameObject* imageGo = Fill("Blackout", canvasGo);
  handler->blackoutImage = Picture(imageGo, "ui_white", engine::Color(0, 0, 0, 0));
  // The image and its canvas are both off, so both have to be switched on before the cover can
  // show; it then starts fully transparent.
  imageGo->SetActive(false);
  canvasGo->SetActive(false);
  return handler;
}

void BuildPager(GameObject* header) {
  GameObject* box = UiObject("CatPager", header, {0.5f, 1}, {0, -480}, {1000, 440});
  Picture(box, "ui_round_rect", engine::Color(1, 1, 1, 0.6f));
  auto* scroll = box->AddComponent<ui::ScrollRect>();
  scroll->vertical = false;
  // A looping pager has no ends: the content may be dragged on either way without being held or
  // pulled back at an edge.
  scroll->movementType = ui::ScrollRect::MovementType::Unrestricted;
  GameObject* viewport = Fill("Viewport", box);
  viewport->AddComponent<engine::ui::RectMask2D>();
  GameObject* content = engine::CreateGameObject("Content", viewport);
  auto* contentRect = ui::EnsureRectTransform(*content);
  // The content is a bare point in the middle of the viewport, so a page at its origin is a
  // centred page.
  contentRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  contentRect->SetPivot({0.5f, 0.5f});
  scroll->content = contentRect;
  scroll->viewport = viewport->GetComponent<ui::RectTransform>();

  // The template sits parked under the pager; the pager makes its three copies from it.
  GameObject* shelf = engine::CreateGameObject("TemplateShelf", box);
  GameObject* templ = BuildSkinPage(&shelf->transform());
  // Switching off the shelf hides the template beneath it without touching the template's own
  // active flag.
  shelf->SetActive(false);
  auto* pager = box->AddComponent<HorizontalLoop_ScrollRectContent>();
  pager->owner = scroll;
  pager->viewPort = scroll->viewport;
  pager->rectTransform = contentRect;
  pager->templateScrollElement = templ->GetComponent<ScrollElement>();
  box->AddComponent<PagerStart>()->pager = pager;
}

}  // namespace

void BuildStageSelectScene() {
  // The card template stands for the whole set: if it is known, the others are taken as registered
  // too, and coming back to this scene does not register them twice.
  if (!engine::Templates::Has(STAGE_BUTTON_TEMPLATE)) RegisterStageSelectTemplates();
  // Comes before any card is made, so that a card can find its picture in the atlas by name.
  EnsureStagePictures();

  CreateFittedMenuCamera();

  GameObject* services = engine::CreateGameObject("StageSelectServices");
  services->AddComponent<SaveData>();
  services->AddComponent<SkinSaveData>();
  auto* stageSelect = services->AddComponent<StageSelectUI>();
  BuildStageSelectLoadHandler();
  BuildMusicPlayer();

  GameObject* canvas = engine::CreateGameObject("StageSelectCanvas");
  ScreenCanvas(canvas, 100);
  canvas->AddComponent<KW::CanvasSortOrder>()->id = KW::CanvasSortOrder::IdOf("Menu");
  auto* layout = canvas->AddComponent<StageSelectLayout>();
  layout->scaler = canvas->GetComponent<ui::CanvasScaler>();
  layout->portraitReference = kReference;
  // The header: above the list on a portrait screen, beside it on a landscape one.
  GameObject* header = Fill("Header", canvas);
  layout->header = header->GetComponent<ui::RectTransform>();
  Label(UiObject("Title", header, {0.5f, 1}, {0, -150}, {800, 160}), 110, T("ui/stage_select"));
  // A child of the canvas and not of the header, so it keeps to the screen's top left corner
  // wherever the layout puts the header.
  GameObject* back = UiObject("Back", canvas, {0, 1}, {140, -150}, {170, 170});
  Picture(back, "ui_circle", kOrange);
  back->AddComponent<KW::TouchSize>();
  // The icon lets touches through to the circle below it, which carries the button.
  Picture(UiObject("Icon", back, {0.5f, 0.5f}, {0, 0}, {110, 110}), "icon_back")->raycastTarget = false;
  // The button holds a Ref and tests it at each tap, so a tap after the StageSelectUI is gone does
  // nothing.
  const engine::Ref<StageSelectUI> selectRef(stageSelect);
  Button(back, [selectRef] {
    if (selectRef) selectRef->BackToPlay();
  });

  // The level editor and the player's own levels, where the game has them.
  float y = -105;
  for (const char* scene : {NextSceneLoadHandler::EDITOR_SCENE_NAME, NextSceneLoadHandler::MY_LEVELS_SCENE_NAME}) {
    // A scene that is not registered is passed over before y moves, so the links close up: "My
    // levels" sits at -205 below "Make", or at -105 when there is no editor.
    if (!engine::SceneManager::Exists(scene)) continue;
    const bool editor = std::string(scene) == NextSceneLoadHandler::EDITOR_SCENE_NAME;
    GameObject* go = UiObject(editor ? "Make" : "MyLevels", header, {1, 1}, {-115, y}, {200, 86});
    layout->links.emplace_back(go->GetComponent<ui::RectTransform>());
    Picture(go, "ui_round_rect", kOrange);
    ui::Text* label = Label(Fill("Text", go), 40, editor ? "Make" : "My levels", engine::Color::White());
    FitOnOneLine(*label, 180);
    // The handler runs long after this loop, so it keeps its own copy of the scene's name.
    Button(go, [name = std::string(scene)] { engine::SceneManager::LoadScene(name); });
    y -= 100;
  }

  BuildPager(header);

  // The list fills the height below the cat pager, so taller screens show more rows.
  GameObject* box = UiObject("Stages", canvas, {0.5f, 0}, {0, 0}, {1140, 0});
  auto* boxRect = box->GetComponent<ui::RectTransform>();
  // A fixed width of 1140 about the middle, but a height tied to the canvas: from 50 above its
  // bottom to 730 below its top. A canvas 1920 high gives a list of 1140.
  boxRect->SetAnchors({0.5f, 0}, {0.5f, 1});
  boxRect->SetOffsetMin({-570, 50});
  boxRect->SetOffsetMax({570, -730});
  auto* scroll = box->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  GameObject* viewport = Fill("Viewport", box);
  viewport->AddComponent<engine::ui::RectMask2D>();
  Picture(viewport, "ui_white", engine::Color(1, 1, 1, 0.01f));  // takes the drags between buttons
  GameObject* content = engine::CreateGameObject("Content", viewport);
  auto* contentRect = ui::EnsureRectTransform(*content);
  // Anchored and pivoted at the viewport's top edge, so a change of height grows the content
  // downward and the first row keeps its place. The height of 400 is a starting value.
  contentRect->SetAnchors({0, 1}, {1, 1});
  contentRect->SetPivot({0.5f, 1});
  contentRect->SetSizeDelta({0, 400});
  contentRect->SetAnchoredPosition({0, 0});
  auto* grid = content->AddComponent<StageGrid>();
  grid->scroll = scroll;
  auto* list = content->AddComponent<StageButtonList>();
  // The next card is handed over as its seq alone; the grid keeps that number in scrollTo and
  // needs no pointer to the card.
  stageSelect->onNextCard = [grid = engine::Ref<StageGrid>(grid)](StageButtonUI& next) {
    if (grid) grid->scrollTo = next.seq;
  };
  list->pfStageButton = [](engine::Transform* parent) {
    return engine::Templates::Instantiate(STAGE_BUTTON_TEMPLATE, parent);
  };
  list->pfComingSoon = [](engine::Transform* parent) {
    return engine::Templates::Instantiate(COMING_SOON_TEMPLATE, parent);
  };
  list->pfGroupHeader = BuildWorldHeader;
  scroll->content = contentRect;
  scroll->viewport = viewport->GetComponent<ui::RectTransform>();
  layout->list = boxRect;
  layout->grid = grid;
  // Has to stay last: it works on the header, links, list and grid assigned above.
  layout->Apply();
}

}  // namespace ZEB
