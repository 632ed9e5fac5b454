#include "src/scenes/StageSelectScene.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/services/Localization.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/menus/ColorThemes.h"
#include "src/menus/LoopPager.h"
#include "src/menus/Skins.h"
#include "src/menus/SoundHandlers.h"
#include "src/menus/StageSelect.h"
#include "src/play/NextSceneLoadHandler.h"
#include "src/records/SaveData.h"
#include "src/records/SkinSaveData.h"
#include "src/scenes/MenuWidgets.h"
#include "src/scenes/StagePictures.h"
#include "src/ui/CanvasSortOrder.h"

namespace ZEB {
namespace {

using engine::GameObject;
using namespace menu;
namespace ui = engine::ui;

constexpr glm::vec2 kCell{360, 430};
constexpr int kColumns = 3;

std::string T(const char* term) { return engine::Localization::Translate(term); }

// Lays its children out in rows of three cells, in sibling order, and sizes itself to them.
// Once laid out, it scrolls the list to the card asked for.
class StageGrid : public engine::Component {
 public:
  engine::Ref<ui::ScrollRect> scroll;
  int scrollTo = -1;  // a card to bring into the middle of the view, once

  void LateUpdate() override {
    auto* rect = GetComponent<ui::RectTransform>();
    if (!rect) return;
    int i = 0;
    for (engine::Transform* child : transform().children()) {
      auto* cell = child->gameObject().GetComponent<ui::RectTransform>();
      if (!cell || !child->gameObject().activeSelf()) continue;
      cell->SetAnchors({0.5f, 1}, {0.5f, 1});
      cell->SetAnchoredPosition({(static_cast<float>(i % kColumns) - 1.f) * kCell.x,
                                 -kCell.y * (static_cast<float>(i / kColumns) + 0.5f)});
      ++i;
    }
    const int rows = (i + kColumns - 1) / kColumns;
    const float height = kCell.y * static_cast<float>(rows) + 40;
    rect->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Vertical, height);
    if (scrollTo >= 0 && scroll && scroll->viewport) {
      const float view = scroll->viewport->rect().h;
      const float row = static_cast<float>(scrollTo / kColumns);
      rect->SetAnchoredPosition({0, std::clamp(kCell.y * (row + 0.5f) - view * 0.5f, 0.f, std::max(0.f, height - view))});
      scroll->StopMovement();
      scrollTo = -1;
    }
  }
};

// One page of the cat pager: the skin's cat, its name and how it is unlocked.
class SkinPage : public engine::Component {
 public:
  engine::Ref<ui::Image> picture;
  engine::Ref<ui::Text> title;
  engine::Ref<ui::Text> note;

  void Show(int skin) {
    const SkinTable::Entry* entry = SkinTable::Get(skin);
    if (!entry) return;
    if (picture) picture->SetSprite(entry->icon);
    char key[32];
    std::snprintf(key, sizeof key, "skin/%05d/name", skin);
    if (title) title->SetText(engine::Localization::Translate(key));
    const SkinSaveData* skins = SkinSaveData::Ins();
    const bool unlocked = skin == 0 || (skins && std::count(skins->UnlockedSkinNumList().begin(),
                                                            skins->UnlockedSkinNumList().end(), skin) > 0);
    std::string text = unlocked ? T("ui/unlocked") : T("ui/unlock_at");
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(entry->unlockLevel));
    if (note) note->SetText(text);
    if (picture) picture->SetColor(unlocked ? engine::Color::White() : engine::Color(0.25f, 0.25f, 0.3f, 1));
  }
};

// Starts the pager on the chosen skin once the records are readable.
class PagerStart : public engine::Component {
 public:
  engine::Ref<HorizontalLoop_ScrollRectContent> pager;
  void Start() override {
    int chosen = 0;
    if (SkinSaveData* skins = SkinSaveData::Ins()) {
      skins->LoadSaveData();
      chosen = skins->SelectSkinSeq();
    }
    if (pager) pager->Init(chosen, 0, std::max(0, SkinTable::Count() - 1));
  }
};

GameObject* BuildSkinPage(engine::Transform* parent) {
  // Centred on its page's place in the content, as the pager places pages by their centre.
  GameObject* go = UiObject("SkinPage", parent ? &parent->gameObject() : nullptr, {0.5f, 0.5f}, {0, 0}, {1000, 440});
  auto* rect = go->GetComponent<ui::RectTransform>();
  auto* element = go->AddComponent<ScrollElement>();
  element->templateName = SKIN_PAGE_TEMPLATE;
  element->_rectTransform = rect;
  auto* page = go->AddComponent<SkinPage>();
  page->picture = Picture(UiObject("Cat", go, {0.5f, 0.5f}, {-220, 0}, {340, 340}), "");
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

GameObject* BuildStageButton(engine::Transform* parent) {
  GameObject* go = UiObject("StageButton", parent ? &parent->gameObject() : nullptr, {0.5f, 1}, {0, 0}, {320, 400});
  Picture(go, "ui_round_rect", kCream);
  // The stage to play next: an orange card saying so.
  GameObject* next = Fill("NextHighlight", go);
  Picture(next, "ui_round_rect", kOrange)->raycastTarget = false;
  Label(UiObject("Play", next, {0.5f, 0}, {0, 50}, {310, 70}), 40, T("ui/play_next"), engine::Color::White());
  next->SetActive(false);
  GameObject* icon = UiObject("IconView", go, {0.5f, 0.5f}, {0, 30}, {280, 280});
  auto* b = go->AddComponent<StageButtonUI>();
  Wire(go, b, nullptr, true);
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
  GameObject* cleared = UiObject("ClearedMark", go, {1, 1}, {-40, -40}, {96, 96});
  Picture(cleared, "ui_circle", engine::Color(0.33f, 0.72f, 0.35f, 1))->raycastTarget = false;
  Picture(UiObject("Check", cleared, {0.5f, 0.5f}, {0, 0}, {72, 72}), "icon_check")->raycastTarget = false;
  cleared->SetActive(false);
  b->clearedMark = cleared;
  GameObject* lock = UiObject("Lock", go, {0.5f, 0.5f}, {0, 0}, {320, 400});
  Picture(lock, "ui_round_rect", engine::Color(0.2f, 0.2f, 0.25f, 0.65f))->raycastTarget = false;
  Picture(UiObject("LockIcon", lock, {0.5f, 0.5f}, {0, 20}, {130, 130}), "icon_lock")->raycastTarget = false;
  lock->SetActive(false);
  b->lockView = lock;
  // The level number, on every card, above the lock.
  GameObject* number = UiObject("Number", go, {0, 1}, {40, -40}, {96, 96});
  Picture(number, "ui_circle", kInk)->raycastTarget = false;
  b->numberText = Label(UiObject("Text", number, {0.5f, 0.5f}, {0, 0}, {96, 96}), 44, "", engine::Color::White());
  return go;
}

GameObject* BuildComingSoon(engine::Transform* parent) {
  GameObject* go = UiObject("ComingSoon", parent ? &parent->gameObject() : nullptr, {0.5f, 1}, {0, 0}, {320, 400});
  Picture(go, "ui_round_rect", engine::Color(1, 1, 1, 0.5f))->raycastTarget = false;
  Label(UiObject("Text", go, {0.5f, 0.5f}, {0, 0}, {300, 120}), 44, T("ui/coming_soon"));
  return go;
}

NextSceneLoadHandler* BuildSceneLoadHandler() {
  GameObject* go = engine::CreateGameObject("NextSceneLoadHandler");
  auto* handler = go->AddComponent<NextSceneLoadHandler>();
  GameObject* canvasGo = engine::CreateGameObject("BlackoutCanvas", go);
  handler->canvas = ScreenCanvas(canvasGo, 1000);
  canvasGo->AddComponent<KW::CanvasSortOrder>()->id = KW::CanvasSortOrder::IdOf("Fade");
  GameObject* imageGo = Fill("Blackout", canvasGo);
  handler->blackoutImage = Picture(imageGo, "ui_white", engine::Color(0, 0, 0, 0));
  imageGo->SetActive(false);
  canvasGo->SetActive(false);
  return handler;
}

void BuildPager(GameObject* canvas) {
  GameObject* box = UiObject("CatPager", canvas, {0.5f, 1}, {0, -480}, {1000, 440});
  Picture(box, "ui_round_rect", engine::Color(1, 1, 1, 0.6f));
  auto* scroll = box->AddComponent<ui::ScrollRect>();
  scroll->vertical = false;
  scroll->movementType = ui::ScrollRect::MovementType::Unrestricted;
  GameObject* viewport = Fill("Viewport", box);
  viewport->AddComponent<engine::ui::RectMask2D>();
  GameObject* content = engine::CreateGameObject("Content", viewport);
  auto* contentRect = ui::EnsureRectTransform(*content);
  contentRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  contentRect->SetPivot({0.5f, 0.5f});
  scroll->content = contentRect;
  scroll->viewport = viewport->GetComponent<ui::RectTransform>();

  // The template sits parked under the pager; the pager makes its three copies from it.
  GameObject* shelf = engine::CreateGameObject("TemplateShelf", box);
  GameObject* templ = BuildSkinPage(&shelf->transform());
  shelf->SetActive(false);
  auto* pager = box->AddComponent<HorizontalLoop_ScrollRectContent>();
  pager->owner = scroll;
  pager->viewPort = scroll->viewport;
  pager->rectTransform = contentRect;
  pager->templateScrollElement = templ->GetComponent<ScrollElement>();
  box->AddComponent<PagerStart>()->pager = pager;
}

}  // namespace

void RegisterStageSelectTemplates() {
  engine::Templates::Register(SKIN_PAGE_TEMPLATE, BuildSkinPage);
  engine::Templates::Register(STAGE_BUTTON_TEMPLATE, BuildStageButton);
  engine::Templates::Register(COMING_SOON_TEMPLATE, BuildComingSoon);
}

void BuildStageSelectScene() {
  if (!engine::Templates::Has(STAGE_BUTTON_TEMPLATE)) RegisterStageSelectTemplates();
  EnsureStagePictures();

  GameObject* camera = engine::CreateGameObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 0, -10});
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->orthographicSize = 5;
  cam->clearFlags = engine::CameraClearFlags::Skybox;
  camera->AddComponent<ZEB::CameraResizer>();

  GameObject* services = engine::CreateGameObject("StageSelectServices");
  services->AddComponent<SaveData>();
  services->AddComponent<SkinSaveData>();
  auto* stageSelect = services->AddComponent<StageSelectUI>();
  BuildSceneLoadHandler();
  GameObject* bgm = engine::CreateGameObject("BGMHandler");
  auto* music = bgm->AddComponent<engine::AudioSource>();
  music->SetPlayOnAwake(false);
  music->SetVolume(0.5f);
  bgm->AddComponent<BGMHandler>()->audioSource = music;

  GameObject* canvas = engine::CreateGameObject("StageSelectCanvas");
  ScreenCanvas(canvas, 100);
  canvas->AddComponent<KW::CanvasSortOrder>()->id = KW::CanvasSortOrder::IdOf("Menu");
  Label(UiObject("Title", canvas, {0.5f, 1}, {0, -150}, {800, 160}), 110, T("ui/stage_select"));
  GameObject* back = UiObject("Back", canvas, {0, 1}, {140, -150}, {170, 170});
  Picture(back, "ui_circle", kOrange);
  Picture(UiObject("Icon", back, {0.5f, 0.5f}, {0, 0}, {110, 110}), "icon_back")->raycastTarget = false;
  const engine::Ref<StageSelectUI> selectRef(stageSelect);
  Button(back, [selectRef] {
    if (selectRef) selectRef->BackToPlay();
  });

  BuildPager(canvas);

  GameObject* box = UiObject("Stages", canvas, {0.5f, 0}, {0, 700}, {1140, 1300});
  auto* scroll = box->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  GameObject* viewport = Fill("Viewport", box);
  viewport->AddComponent<engine::ui::RectMask2D>();
  Picture(viewport, "ui_white", engine::Color(1, 1, 1, 0.01f));  // takes the drags between buttons
  GameObject* content = engine::CreateGameObject("Content", viewport);
  auto* contentRect = ui::EnsureRectTransform(*content);
  contentRect->SetAnchors({0, 1}, {1, 1});
  contentRect->SetPivot({0.5f, 1});
  contentRect->SetSizeDelta({0, 400});
  contentRect->SetAnchoredPosition({0, 0});
  auto* grid = content->AddComponent<StageGrid>();
  grid->scroll = scroll;
  auto* list = content->AddComponent<StageButtonList>();
  stageSelect->onNextCard = [grid = engine::Ref<StageGrid>(grid)](StageButtonUI& next) {
    if (grid) grid->scrollTo = next.seq;
  };
  list->pfStageButton = [](engine::Transform* parent) { return engine::Templates::Instantiate(STAGE_BUTTON_TEMPLATE, parent); };
  list->pfComingSoon = [](engine::Transform* parent) { return engine::Templates::Instantiate(COMING_SOON_TEMPLATE, parent); };
  scroll->content = contentRect;
  scroll->viewport = viewport->GetComponent<ui::RectTransform>();
}

}  // namespace ZEB
