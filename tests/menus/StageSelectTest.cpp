// The stage select's buttons and the looping pager.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/menus/LoopPager.h"
#include "src/menus/StageGrid.h"
#include "src/menus/StageSelect.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/records/SaveData.h"
#include "src/scenes/StageSelectScene.h"
#include "tests/menus/MenusFixture.h"

namespace menus_test {
namespace {

using ZEB::StageButtonList;
using ZEB::StageButtonUI;

class StageSelectTest : public MenusTest {
 protected:
  // The stage select with `stages` stages and the given levels cleared in the store.
  StageButtonList* Open(int stages, const std::vector<int>& cleared) {
    ZEB::Data::Ins()->stageParamsList.clear();
    for (int i = 0; i < stages; ++i)
      ZEB::Data::Ins()->stageParamsList.push_back({"Stage " + std::to_string(i + 1), "Stage/Level0001"});
    auto* records = engine::CreateGameObject("Records")->AddComponent<ZEB::SaveData>();
    for (int id : cleared) records->AddClearLevel(id);
    engine::Destroy(&records->gameObject());
    engine::SceneManager::RegisterUnlisted("TestStageSelect", [](engine::Scene) { ZEB::BuildStageSelectScene(); });
    engine::SceneManager::LoadScene("TestStageSelect");
    Frames(2);
    return StageButtonList::Ins();
  }
  enum class Look { Cleared, Open, Next, Locked };
  static Look LookOf(const StageButtonUI& b) {
    if (b.lockView->activeSelf()) return Look::Locked;
    if (b.nextHighlight->activeSelf()) return Look::Next;
    if (!b.stageText->text().empty() && b.clearedMark->activeSelf() && !b.unknownMark->activeSelf())
      return Look::Cleared;
    return Look::Open;
  }
  // The vertical extent of a UI object on screen: {bottom, top}.
  static std::pair<float, float> Span(engine::GameObject& go) {
    const auto corners = go.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    return {corners[0].y, corners[1].y};
  }
};

TEST_F(StageSelectTest, ExactlyTheClearedLevelsLookClearedAndTheNextOneIsOpen) {
  struct Case {
    std::vector<int> cleared;  // level ids, from 1
    std::string looks;         // per card: C cleared, O open, N next, L locked
  };
  const Case cases[] = {
      {{}, "NLLLLLLLLL"},      {{1, 3, 2}, "CCCNLLLLLL"},  // card 3 (level 4) is next, not cleared
      {{1, 3}, "COCNLLLLLL"},                              // a skipped level stays open
      {{9, 10}, "OOOOOOOOCC"}, {{12}, "OOOOOOOOOO"},       // beyond the stages: nothing locked
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.looks);
    engine::StoreDatabase::CloseShared();
    engine::Application::SetPersistentDataPath(testing_support::FreshTestDir("data" + std::to_string(n++)));
    StageButtonList* list = Open(10, c.cleared);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->list.size(), 10u);
    std::string looks;
    for (int i = 0; i < 10; ++i) {
      const StageButtonUI& b = *list->list[static_cast<std::size_t>(i)];
      EXPECT_EQ(b.seq, i);
      EXPECT_EQ(b.numberText->text(), std::to_string(i + 1));
      const Look look = LookOf(b);
      looks += "CONL"[static_cast<int>(look)];
      EXPECT_EQ(b.isLocked, look == Look::Locked) << i;
    }
    EXPECT_EQ(looks, c.looks);
  }
}

TEST_F(StageSelectTest, SixtyStagesScrollToTheNextOne) {
  std::vector<int> cleared;
  for (int id = 1; id <= 40; ++id) cleared.push_back(id);
  StageButtonList* list = Open(60, cleared);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->list.size(), 60u);
  EXPECT_EQ(list->transform().children().back()->gameObject().name(), "ComingSoon");
  Frames(2);
  // Card 40 (level 41) is next, and within the list's view.
  engine::ui::ScrollRect* view = nullptr;  // the stage list scrolls vertically, the cat pager not
  for (auto* s : engine::FindObjectsOfType<engine::ui::ScrollRect>())
    if (s->vertical) view = s;
  ASSERT_NE(view, nullptr);
  const auto box = Span(view->viewport->gameObject());
  const auto card = Span(list->list[40]->gameObject());
  EXPECT_GE(card.first, box.first);
  EXPECT_LE(card.second, box.second);

  // Its group's header shows whole above it.
  const auto& cells = list->transform().children();
  auto at = std::find(cells.begin(), cells.end(), &list->list[40]->transform());
  ASSERT_TRUE(at != cells.end());
  while (at != cells.begin() && !(*at)->gameObject().GetComponent<ZEB::StageGridBand>()) --at;
  engine::GameObject& header = (*at)->gameObject();
  ASSERT_NE(header.GetComponent<ZEB::StageGridBand>(), nullptr);
  EXPECT_LE(Span(header).second, box.second + 1);
  EXPECT_GE(Span(header).first, box.first);

  // The arrow keys scroll by a row; Home goes back to the first row, which shows card 0.
  const float before = Span(list->list[40]->gameObject()).first;
  input.KeyDown(Now(), engine::Key::DownArrow);
  Frames(2);
  const float row = Span(list->list[40]->gameObject()).second - Span(list->list[43]->gameObject()).second;
  EXPECT_GT(row, 0.f);
  EXPECT_NEAR(Span(list->list[40]->gameObject()).first - before, row, 1.f);
  // A notch of the mouse wheel down scrolls by half a row.
  engine::InputEvent wheel = engine::Pointer(engine::InputEventType::Wheel, {0, -1});
  input.Add(Now(), wheel);
  Frames(2);
  EXPECT_NEAR(Span(list->list[40]->gameObject()).first - before, row * 1.5f, 1.f);
  input.KeyDown(Now(), engine::Key::Home);
  Frames(2);
  EXPECT_LE(Span(list->list[0]->gameObject()).second, box.second + 1);
  EXPECT_GE(Span(list->list[0]->gameObject()).first, box.first);
}

TEST_F(StageSelectTest, EscapeAndTheBackControlReturnToTheLevelBeingPlayed) {
  StageButtonList* list = Open(10, {1, 2});
  ASSERT_NE(list, nullptr);
  ZEB::LevelManager::CurrentLevel = 0;  // none played in this run: the next stage
  input.KeyDown(Now(), engine::Key::Escape);
  Frames(1);
  auto* handler = engine::FindObjectOfType<ZEB::NextSceneLoadHandler>();
  ASSERT_NE(handler, nullptr);
  // The target counts from 0: with levels 1 and 2 cleared the next is level 3, index 2. Below,
  // CurrentLevel 2 counts from 1 and gives index 1.
  EXPECT_EQ(handler->target, 2);
  // Stops the pending transition, so that the stage select is still there for the second request.
  ZEB::NextSceneLoadHandler::seq->Kill(false);
  ZEB::LevelManager::CurrentLevel = 2;
  ZEB::StageSelectUI::Ins()->BackToPlay();
  EXPECT_EQ(handler->target, 1);
  ZEB::NextSceneLoadHandler::seq->Kill(false);
}

TEST_F(StageSelectTest, FillersPutTheComingSoonCellLast) {
  // The fillers bring the last cell into the middle of three columns: 30 + 1 + 1 = 32, 31 + 3 + 1
  // = 35 and 32 + 2 + 1 = 35 all leave 2 when divided by 3.
  EXPECT_EQ(StageButtonList::FillerCount(30), 1);
  EXPECT_EQ(StageButtonList::FillerCount(31), 3);
  EXPECT_EQ(StageButtonList::FillerCount(32), 2);
  StageButtonList* list = Open(31, {});
  ASSERT_NE(list, nullptr);
  const auto& children = list->transform().children();
  // Each group of twelve cards has its header before it: 31 cards make three groups.
  ASSERT_EQ(children.size(), 3u + 31u + 3u + 1u);
  // A header and its twelve cards take 13 children, so headers sit at 0, 13 and 26. The last group
  // has 31 - 24 = 7 cards at 27 to 33, which puts the fillers at 34 to 36.
  for (std::size_t i : {0u, 13u, 26u}) EXPECT_EQ(children[i]->gameObject().name(), "WorldHeader") << i;
  for (std::size_t i = 34; i < 37; ++i) EXPECT_EQ(children[i]->gameObject().name(), StageButtonList::FILLER_NAME);
  EXPECT_EQ(children.back()->gameObject().name(), "ComingSoon");
}

TEST_F(StageSelectTest, EachWorldsHeaderTakesARowAboveItsCards) {
  StageButtonList* list = Open(24, {});
  ASSERT_NE(list, nullptr);
  Frames(1);
  const auto y = [](engine::Component* c) {
    return c->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y;
  };
  const auto& children = list->transform().children();
  engine::Component* header = children[13]->gameObject().GetComponent<engine::ui::RectTransform>();
  ASSERT_EQ(children[13]->gameObject().name(), "WorldHeader");
  EXPECT_EQ(header->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x, 0.f);
  // Cards 10 to 12 share the last row of the first world; card 13 starts a row below the header.
  EXPECT_EQ(y(list->list[9].get()), y(list->list[11].get()));
  EXPECT_GT(y(list->list[11].get()), y(header));
  EXPECT_GT(y(header), y(list->list[12].get()));
  EXPECT_EQ(y(list->list[12].get()), y(list->list[14].get()));
}

// Where a UI object is drawn on the screen, in pixels: {left, top, right, bottom} (y down).
glm::vec4 OnScreen(const engine::GameObject& go) {
  const auto* rect = go.GetComponent<engine::ui::RectTransform>();
  const auto* canvas = go.GetComponentInParent<engine::ui::Canvas>();
  const glm::ivec2 screen{engine::Screen::width(), engine::Screen::height()};
  const auto toPixels = canvas ? canvas->ElementToPixels(rect->transform(), screen) : std::nullopt;
  if (!toPixels) return {};
  rect->SyncPosition();
  const engine::RectF r = rect->rect();
  const glm::vec3 a = *toPixels * glm::vec3(r.x, r.y, 1), b = *toPixels * glm::vec3(r.xMax(), r.yMax(), 1);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The one UI object of that name.
const engine::GameObject& Named(const std::string& name) {
  engine::GameObject* found = nullptr;
  for (auto* r : engine::FindObjectsOfType<engine::ui::RectTransform>())
    if (r->gameObject().name() == name) found = &r->gameObject();
  if (!found) ADD_FAILURE() << "no " << name;
  return found ? *found : *engine::CreateGameObject(name);
}

TEST_F(StageSelectTest, ALandscapeScreenPutsTheHeaderBesideAListOfMoreColumnsWithCardsKeptReadable) {
  // The buttons to the editor and the player's levels, as the game has them.
  for (const char* scene :
       {ZEB::NextSceneLoadHandler::EDITOR_SCENE_NAME, ZEB::NextSceneLoadHandler::MY_LEVELS_SCENE_NAME})
    engine::SceneManager::RegisterUnlisted(scene, [](engine::Scene) {});
  // The portrait design's cards at 1280 x 720: the least a landscape screen may show.
  const float least = 400 * std::min(1280.f / 1242, 720.f / 2208);
  struct Case {
    int width, height, columns;
  };
  const Case cases[] = {{540, 960, 3}, {1280, 720, 3}, {1500, 400, 6}, {2400, 1000, 4}};
  glm::vec4 portraitCard{};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetSize(c.width, c.height);
    StageButtonList* list = Open(24, {1});
    ASSERT_NE(list, nullptr);
    Frames(1);
    const auto* grid = list->GetComponent<ZEB::StageGrid>();
    EXPECT_EQ(grid->columns, c.columns);
    const glm::vec4 card = OnScreen(list->list[0]->gameObject());
    if (c.width < c.height) {
      portraitCard = card;
      EXPECT_NEAR(card.w - card.y, 400 * 540.f / 1242, 0.5f);  // the portrait design, as before
    } else {
      EXPECT_GE(card.w - card.y, least);  // and with it the labels drawn on the card
    }
    for (const auto& b : list->list) {
      const glm::vec4 r = OnScreen(b->gameObject());
      EXPECT_GE(r.x, 0.f);
      EXPECT_LE(r.z, static_cast<float>(c.width));
    }
    // The header (pager, Make, My levels) above the list on a portrait screen, beside it on a
    // landscape one, never over it.
    const glm::vec4 view = OnScreen(Named("Stages"));
    for (const char* part : {"CatPager", "Make", "MyLevels"}) {
      const glm::vec4 r = OnScreen(Named(part));
      if (c.width < c.height) EXPECT_LE(r.w, view.y) << part;
      else EXPECT_LE(r.z, view.x) << part;
    }
  }
  // Turned back to portrait, the screen is as one opened in portrait.
  engine::Screen::SetSize(540, 960);
  Frames(2);
  const glm::vec4 card = OnScreen(StageButtonList::Ins()->list[0]->gameObject());
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(card[i], portraitCard[i], 0.5f) << i;
}

TEST_F(StageSelectTest, LockedButtonsIgnoreTouchesAndOpenOnesStartTheirLevel) {
  StageButtonList* list = Open(10, {1});
  ASSERT_NE(list, nullptr);
  StageButtonUI* locked = list->list[5].get();
  locked->OnClickIcon();
  // Waits long enough for a wrongly started scene change to show up in the name of the active
  // scene.
  Frames(60);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "TestStageSelect");
  // An open button asks the scene-load handler for its level (build index i + 2).
  engine::Log::ClearEntries();
  list->list[1]->OnClickIcon();
  // The log was emptied just before the click, so a refusal found here could only come from this
  // button.
  EXPECT_FALSE(engine::Log::Contains("cannot start"));
}

class PagerTest : public MenusTest {
 protected:
  // A pager of pages 0..max, each page 200 units wide.
  void Build(int index, int max) {
    engine::GameObject* canvas = engine::CreateGameObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* box = engine::CreateGameObject("Pager", canvas);
    auto* boxRect = engine::ui::EnsureRectTransform(*box);
    boxRect->SetSizeDelta({200, 100});
    scroll = box->AddComponent<engine::ui::ScrollRect>();
    // Vertical movement, inertia and the scroll view's own limits are switched off, so that
    // paging, settling and the stop at the ends are the pager's work alone.
    scroll->vertical = false;
    scroll->inertia = false;
    scroll->movementType = engine::ui::ScrollRect::MovementType::Unrestricted;
    engine::GameObject* content = engine::CreateGameObject("Content", box);
    auto* rect = engine::ui::EnsureRectTransform(*content);
    scroll->content = rect;
    scroll->viewport = boxRect;
    engine::Templates::Register("TestPage", [](engine::Transform* parent) {
      engine::GameObject* go = engine::CreateGameObject("Page", parent ? &parent->gameObject() : nullptr);
      auto* r = engine::ui::EnsureRectTransform(*go);
      r->SetSizeDelta({200, 100});
      auto* e = go->AddComponent<ZEB::ScrollElement>();
      e->templateName = "TestPage";
      e->_rectTransform = r;
      return go;
    });
    // The template page lives on a shelf outside the pager, which is switched off below so that
    // the template itself is not shown as a page.
    engine::GameObject* shelf = engine::CreateGameObject("Shelf");
    templ = engine::Templates::Instantiate("TestPage", &shelf->transform())->GetComponent<ZEB::ScrollElement>();
    shelf->SetActive(false);
    pager = box->AddComponent<ZEB::HorizontalLoop_ScrollRectContent>();
    pager->owner = scroll;
    pager->viewPort = boxRect;
    pager->rectTransform = rect;
    pager->templateScrollElement = templ;
    // Comes last because the owner, viewport, content and template must be set before the pager
    // starts. Both bounds are inclusive: a max of 5 makes six pages.
    pager->Init(index, 0, max);
  }
  // The scroll position in pages: page 2 at rest has the normalised position 2.5 and reads as 2.
  float H() { return scroll->horizontalNormalizedPosition() - 0.5f; }
  // Holds the pointer, moves the pager to `h`, releases, and lets it settle.
  void DragTo(float h) {
    input.PointerDown(Now(), {10, 10});
    Frames(1);
    scroll->SetHorizontalNormalizedPosition(h + 0.5f);
    Frames(1);
    input.PointerUp(Now(), {10, 10});
    // Clears the speed that the jump gave the scroll view, so the release counts as a slow one and
    // only the distance decides.
    scroll->StopMovement();
    Frames(120);
  }

  engine::ui::ScrollRect* scroll = nullptr;
  ZEB::ScrollElement* templ = nullptr;
  ZEB::HorizontalLoop_ScrollRectContent* pager = nullptr;
};

TEST_F(PagerTest, ASlowReleaseTurnsThePageOnlyBeyondTheThreshold) {
  Build(2, 5);
  EXPECT_NEAR(H(), 2.f, 1e-4);
  // The threshold lies between the two distances tried here: 0.3 of a page turns it, 0.15 springs
  // back.
  DragTo(2.3f);
  EXPECT_EQ(pager->currentIndex(), 3);
  EXPECT_EQ(pager->mode, ZEB::HorizontalLoop_ScrollRectContent::Mode::Centerized);
  EXPECT_NEAR(H(), 3.f, 1e-4);
  DragTo(3.15f);
  EXPECT_EQ(pager->currentIndex(), 3);
  EXPECT_NEAR(H(), 3.f, 1e-4);
  DragTo(2.7f);  // 0.3 page to the left
  EXPECT_EQ(pager->currentIndex(), 2);
}

TEST_F(PagerTest, ThreeElementsShowThePageAndItsNeighboursAndParkAtTheEnds) {
  std::vector<int> changes;
  Build(0, 4);
  pager->onChangeId.AddListener([&](int id) { changes.push_back(id); });
  // Maps a page to one of the three elements that are reused in turn. Adding 3 keeps the index
  // positive: page -1 gives 2, and pages 3, 4 and 5 give 0, 1 and 2.
  auto slot = [&](int page) { return pager->elements[static_cast<std::size_t>(((page % 3) + 3) % 3)]; };
  EXPECT_EQ(slot(0)->id(), 0);
  EXPECT_EQ(slot(1)->id(), 1);
  // There is no page -1, so the third element is parked far away instead of showing a page that
  // does not exist.
  EXPECT_EQ(slot(-1)->rectTransform()->transform().localPosition(), ZEB::HorizontalLoop_ScrollRectContent::FarAwary);
  // Dragging left beyond the first page stops half a page beyond it.
  input.PointerDown(Now(), {10, 10});
  Frames(1);
  scroll->SetHorizontalNormalizedPosition(-2.f + 0.5f);
  Frames(1);
  // The scroll view itself would accept -2, so the stop at -0.5 comes from the pager.
  EXPECT_NEAR(H(), -0.5f, 1e-4);
  input.PointerUp(Now(), {10, 10});
  Frames(120);
  EXPECT_EQ(pager->currentIndex(), 0);

  DragTo(1.4f);
  DragTo(2.4f);
  DragTo(3.4f);
  EXPECT_EQ(pager->currentIndex(), 3);  // 0.4 beyond a new page: the release keeps it
  DragTo(4.0f);
  EXPECT_EQ(pager->currentIndex(), 4);
  EXPECT_EQ(slot(4)->id(), 4);
  EXPECT_EQ(slot(3)->id(), 3);
  EXPECT_EQ(slot(5)->rectTransform()->transform().localPosition(), ZEB::HorizontalLoop_ScrollRectContent::FarAwary);
  // Pages are 200 units wide and placed by their number, so page 4 sits at 4 * 200 = 800.
  EXPECT_FLOAT_EQ(slot(4)->rectTransform()->transform().localPosition().x, 800.f);
  EXPECT_EQ(changes.back(), 4);
}

}  // namespace
}  // namespace menus_test
