// Colour themes and the camera fit; the music, the sound switch; the debug panel's tap
// sequence, the transform reset and the deform test.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/render/RenderSettings.h"
#include "src/menus/BGColorChangeUI.h"
#include "src/menus/BGColorIcon.h"
#include "src/menus/ColorConfigParameter.h"
#include "src/menus/ColorConfigUI.h"
#include "src/menus/ColorPalette.h"
#include "src/menus/ColorParamsFolder.h"
#include "src/menus/DebugTools.h"
#include "src/menus/SoundHandlers.h"
#include "src/menus/StageColorChangeUI.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/level/LevelManager.h"
#include "src/play/level/LevelText.h"
#include "src/scenes/LevelMenus.h"
#include "tests/menus/MenusFixture.h"
#include "tests/menus/TestComponents.h"

namespace menus_test {
namespace {

using namespace ZEB;

// Drives the colour, sound, skin and debug menus through their public handlers and checks what
// they leave in components, materials and engine-wide settings. The themes fixture wires two
// hand-built pages to one palette, so a click travels from an icon through its page to the stage
// materials or to the sky and fog. The sound and menu tests load levels instead and reach the
// components through Ins(), asking again after each load because the scene is built anew. Volume,
// skybox and the Data settings outlast a scene, so tests that depend on them set them first.
// Frames(n) lets start-up code and timers run between an action and its check.
class ThemesTest : public MenusTest {
 protected:
  // A palette of `entries` colours and a page of `buttons` palette buttons.
  void Build(int entries, int buttons) {
    engine::GameObject* root = engine::CreateGameObject("Colors");
    auto* folder = root->AddComponent<ColorParamsFolder>();
    // Entry i has a red channel of 0.1 * i, so five entries run from 0 to 0.4 and no two colours
    // are equal. An icon that shows its neighbour's colour therefore fails the comparison.
    for (int i = 0; i < entries; ++i)
      folder->colorParams.push_back({"c" + std::to_string(i),
                                     engine::Material::Sky("sky" + std::to_string(i), {0, 0, 0, 1}, {1, 1, 1, 1}),
                                     engine::Color(0.1f * static_cast<float>(i), 0.5f, 0.5f, 1)});
    root->AddComponent<ColorConfigParameter>();
    stage = root->AddComponent<StageColorChangeUI>();
    bg = root->AddComponent<BGColorChangeUI>();
    // Two materials, so that a page which recolours just the first is caught.
    stage->stageMaterials = {engine::Material::Shared("ThemeTestA"), engine::Material::Shared("ThemeTestB")};
    // Both pages get the same tree of objects. The casts give the braced list a single element
    // type; inside the loop, page is compared with stage to tell which of the two is being built.
    for (auto* page : {static_cast<engine::Component*>(stage), static_cast<engine::Component*>(bg)}) {
      engine::GameObject* view = engine::CreateGameObject("Page", root);
      auto* list = view->AddComponent<KW::ODButtonList>();
      list->isToggle = true;
      for (int i = 0; i < buttons; ++i) {
        engine::GameObject* slot = engine::CreateGameObject("Slot", view);
        auto* icon = slot->AddComponent<BGColorIcon>();
        // The icon component sits on the slot while its image and button sit on this child. Hiding
        // iconView takes picture and button away together and leaves the slot, with its component,
        // active.
        engine::GameObject* iconView = engine::CreateGameObject("Icon", slot);
        icon->iconView = iconView;
        icon->colorIcon = iconView->AddComponent<engine::ui::Image>();
        auto* b = iconView->AddComponent<KW::ODButton>();
        b->owner = list;
        // Buttons join the list in slot order, in step with the icon vectors below. The selection
        // test relies on this: list[2] is the button of stageIcons[2].
        list->list.emplace_back(b);
        (page == stage ? stageIcons : bgIcons).push_back(icon);
      }
      // view and buttonList belong to each page's own class, so they can't be set through the
      // common Component pointer.
      if (page == stage) {
        stage->view = view;
        stage->buttonList = list;
      } else {
        bg->view = view;
        bg->buttonList = list;
      }
    }
  }
  // Both pages are null until Build has run.
  StageColorChangeUI* stage = nullptr;
  BGColorChangeUI* bg = nullptr;
  // Filled by Build in slot order, so index i is the i-th button of the page.
  std::vector<BGColorIcon*> stageIcons, bgIcons;
};

TEST_F(ThemesTest, ButtonsBeyondThePaletteAreHidden) {
  // Five colours for eight buttons: icons 0 to 4 must be shown and numbered, icons 5 to 7 hidden.
  Build(5, 8);
  // Build sets neither seq nor the icon colours, so the values checked below come from the page's
  // own code.
  stage->ShowUI();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(stageIcons[static_cast<std::size_t>(i)]->iconView->activeSelf(), i < 5) << i;
    if (i < 5) {
      EXPECT_EQ(stageIcons[static_cast<std::size_t>(i)]->seq, i);
      EXPECT_EQ(stageIcons[static_cast<std::size_t>(i)]->colorIcon->color(),
                ColorParamsFolder::Ins()->colorParams[static_cast<std::size_t>(i)].color);
    }
  }
}

TEST_F(ThemesTest, AStageEntryRecoloursTheMaterialsAndIsSelectedNextTime) {
  Build(5, 8);
  stage->ShowUI();
  // The handler is called straight on the icon, with no touch simulated. The page has to be shown
  // first, as that is when the icons are known to carry their palette numbers.
  stageIcons[2]->OnClickStageColorIcon();
  const engine::Color want = ColorParamsFolder::Ins()->colorParams[2].color;
  for (const auto& m : stage->stageMaterials) EXPECT_EQ(m->color, want);
  // Closing and reopening makes the page work out its selection again. Button 0 is checked too,
  // because a list that fell back to its first button would light that one.
  stage->HideUI();
  stage->ShowUI();
  EXPECT_TRUE(stage->buttonList->list[2]->isToggleON);
  EXPECT_FALSE(stage->buttonList->list[0]->isToggleON);
}

TEST_F(ThemesTest, TheBackgroundPageSetsTheSkyAndTheFogOnlyWhenAsked) {
  Build(3, 3);
  // The fog colour is global and may hold anything an earlier test left, so it is compared with
  // this reading and not with a constant.
  const engine::Color fogBefore = engine::RenderSettings::fogColor();
  bg->ShowUI();
  bgIcons[1]->OnClickIcon();
  EXPECT_EQ(engine::RenderSettings::skybox(), ColorParamsFolder::Ins()->colorParams[1].skyBox);
  EXPECT_EQ(engine::RenderSettings::fogColor(), fogBefore);
  // The second click uses another entry than the first. Had both used entry 1, a fog colour set
  // too early would look the same as one set now.
  bg->changeFog = true;
  bgIcons[2]->OnClickIcon();
  EXPECT_EQ(engine::RenderSettings::fogColor(), ColorParamsFolder::Ins()->colorParams[2].color);
}

TEST_F(ThemesTest, ThePaletteAssetHasEnoughEntriesAndABrokenOneIsNamed) {
  // The first half checks the real asset as the game loads it; the second half parses a broken
  // palette from memory, so no damaged file has to be kept.
  const ColorPalette* shipped = engine::Resources::Load<ColorPalette>(ColorPalette::RESOURCE_NAME);
  ASSERT_NE(shipped, nullptr);
  EXPECT_GE(shipped->entries.size(), 6u);
  ColorPalette broken;
  std::string error;
  // A string stands where a colour belongs. The error must hold the path of the bad value, with
  // entries counted from 0; the rest of its wording is left free.
  EXPECT_FALSE(broken.Deserialize(nlohmann::json::parse(R"({"entries":[{"name":"a","color":"red"}]})"), error));
  EXPECT_NE(error.find("entries[0].color"), std::string::npos);
}

class SoundTest : public MenusTest {};

// The sound switch and both colour choices outlast the run: the store is closed and opened
// again, and a new level starts with them.
TEST_F(SoundTest, TheSoundSwitchAndTheColourChoicesLastAcrossARestart) {
  Data::Ins()->BGM = true;
  // The setting is in place before the load, since the new scene's switch takes its state from it
  // when it starts in the following frame.
  LoadLevel();
  Frames(1);
  BGMToggle::Ins()->Toggle();
  ColorParamsFolder& palette = *ColorParamsFolder::Ins();
  // The choices below go up to index 2, so three entries are the least that will do. A shorter
  // palette stops the test here instead of being read past its end.
  ASSERT_GE(palette.colorParams.size(), 3u);
  // The two pages choose different numbers, 2 and 1, so that a sky choice restored as the stage's,
  // or the reverse, shows up.
  BGColorChangeUI::Ins()->OnClickColor(2);
  StageColorChangeUI::Ins()->OnClickColor(1);

  engine::StoreDatabase::CloseShared();  // the run ends
  Data::Ins()->BGM = true;               // a fresh run's configuration
  // The skybox and the materials still hold the choices just made. They are wiped so that the
  // checks after the load pass only if the new level puts the colours back.
  engine::RenderSettings::SetSkybox(nullptr);
  for (const auto& m : StageColorChangeUI::Ins()->stageMaterials) m->color = engine::Color::White();
  LoadLevel();
  Frames(1);
  EXPECT_FALSE(BGMToggle::Ins()->IsOn());
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.f);
  EXPECT_EQ(ColorConfigParameter::Ins()->SelectBGColor(), 2);
  EXPECT_EQ(ColorConfigParameter::Ins()->SelectStageColor(), 1);
  EXPECT_EQ(engine::RenderSettings::skybox(), ColorParamsFolder::Ins()->colorParams[2].skyBox);
  for (const auto& m : StageColorChangeUI::Ins()->stageMaterials)
    EXPECT_EQ(m->color, ColorParamsFolder::Ins()->colorParams[1].color);
  BGMToggle::Ins()->Toggle();  // back on for whatever runs next

  // The first entry, once chosen, holds in a new scene like any other.
  BGColorChangeUI::Ins()->OnClickColor(0);
  StageColorChangeUI::Ins()->OnClickColor(0);
  engine::StoreDatabase::CloseShared();
  engine::RenderSettings::SetSkybox(nullptr);
  // Zero is the edge case: code that took it for "nothing chosen" would leave the cleared skybox
  // and the black materials as they are.
  for (const auto& m : StageColorChangeUI::Ins()->stageMaterials) m->color = engine::Color::Black();
  LoadLevel();
  Frames(1);
  EXPECT_EQ(engine::RenderSettings::skybox(), ColorParamsFolder::Ins()->colorParams[0].skyBox);
  for (const auto& m : StageColorChangeUI::Ins()->stageMaterials)
    EXPECT_EQ(m->color, ColorParamsFolder::Ins()->colorParams[0].color);
}

TEST_F(SoundTest, TheSwitchMutesAndStaysOffInTheNextScene) {
  Data::Ins()->BGM = true;
  LoadLevel();
  Frames(1);
  ASSERT_NE(BGMToggle::Ins(), nullptr);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.f);
  BGMToggle::Ins()->Toggle();
  EXPECT_FALSE(Data::Ins()->BGM);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.f);
  EXPECT_FALSE(BGMToggle::Ins()->button_ON->activeSelf());
  EXPECT_TRUE(BGMToggle::Ins()->button_OFF->activeSelf());
  // Neither the store nor the setting is touched before this load, so it covers a change of scene
  // within one run, where the restart test covers a new run.
  LoadLevel();
  Frames(1);  // the new switch starts
  EXPECT_FALSE(BGMToggle::Ins()->IsOn());
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.f);
  // Besides checking the way back, this leaves the global volume at 1 for later tests.
  BGMToggle::Ins()->Toggle();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.f);
}

TEST_F(SoundTest, EveryTrackComesUpOverTime) {
  Data::Ins()->backGrounMusic = {"BGM_01", "BGM_02", "BGM_03"};
  LoadLevel();
  std::set<std::string> heard;
  // PlayBGM picks a track on each call. If the pick is random with equal odds, one given track
  // stays unheard in 60 calls with a chance of (2/3)^60, about 3 in 10^11, so the test doesn't
  // fail by bad luck.
  for (int i = 0; i < 60; ++i) {
    BGMHandler::Ins()->PlayBGM();
    heard.insert(BGMHandler::Ins()->audioSource->clip()->name());
  }
  EXPECT_EQ(heard.size(), 3u);
  // A track that ends is followed by another in the next frame.
  BGMHandler::Ins()->StopBGM();
  // StopBGM above stands in for a clip running out, which spares the test from waiting for one to
  // play through.
  Frames(1);
  EXPECT_TRUE(BGMHandler::Ins()->audioSource->isPlaying());
}

class DebugTest : public MenusTest {
 protected:
  // Makes a closed panel with its two tap targets and one object it has to hide while open. The
  // caller destroys both the panel and that object.
  DebugUI* Panel() {
    engine::GameObject* go = engine::CreateGameObject("Debug");
    auto* d = go->AddComponent<DebugUI>();
    d->button1 = engine::CreateGameObject("B1", go);
    d->button2 = engine::CreateGameObject("B2", go);
    d->view = engine::CreateGameObject("View", go);
    d->view->SetActive(false);
    // Made without a parent, so it doesn't go away with the panel and needs a Destroy of its own.
    d->disabledObjects.emplace_back(engine::CreateGameObject("Hud"));
    return d;
  }
  // `taps` taps alternating between the targets, `framesBetween` frames apart.
  static void Tap(DebugUI* d, int i) {
    // Even numbers tap the first target and odd ones the second, so a loop counting from 0
    // alternates, starting with button 1.
    if (i % 2 == 0) {
      d->OnClickButton1();
    } else {
      d->OnClickButton2();
    }
  }
};

TEST_F(DebugTest, SixQuickTapsOpenThePanel) {
  struct Case {
    int taps, framesBetween;
    bool opens;
  };
  // One tap too few, the right sequence, and the right number too slowly. With 30 frames to the
  // second, as the deform test counts them, the gaps of 3 and 12 frames are 0.1 and 0.4 seconds.
  for (const Case& c : {Case{5, 3, false}, Case{6, 3, true}, Case{6, 12, false}}) {
    // Packs both figures into one number for the failure message: 6 taps 12 frames apart read as
    // 612.
    SCOPED_TRACE(c.taps * 100 + c.framesBetween);
    // A new panel for each case, so taps counted in one case can't help the next to open.
    DebugUI* d = Panel();
    Frames(1);
    for (int i = 0; i < c.taps; ++i) {
      Tap(d, i);
      Frames(c.framesBetween);
    }
    Frames(2);
    EXPECT_EQ(d->isOpen, c.opens);
    EXPECT_EQ(d->view->activeSelf(), c.opens);
    EXPECT_EQ(d->disabledObjects[0]->activeSelf(), !c.opens);
    if (c.opens) {
      d->OnCloseDebugUI();
      EXPECT_FALSE(d->view->activeSelf());
      EXPECT_TRUE(d->disabledObjects[0]->activeSelf());
    }
    engine::Destroy(&d->gameObject());
    // The panel is still read here after being handed to Destroy, which relies on destruction
    // taking effect later than the call. The frame that follows gives it the chance to do so
    // before the next panel is made.
    engine::Destroy(d->disabledObjects[0].get());
    Frames(1);
  }
}

TEST_F(DebugTest, TextLinesAndTheCapturePath) {
  DebugTextManager::SetText(0, "nothing to write to");  // no manager: nothing happens
  engine::GameObject* go = engine::CreateGameObject("Texts");
  auto* label = engine::CreateGameObject("L", go)->AddComponent<engine::ui::Text>();
  // The object is inactive while the component is added and its list filled, so the creation code
  // runs at SetActive(true) and finds the label in place.
  go->SetActive(false);
  auto* texts = go->AddComponent<DebugTextManager>();
  texts->texts.emplace_back(label);
  go->SetActive(true);
  EXPECT_FALSE(go->activeSelf());  // hides itself at creation
  DebugTextManager::SetText(0, "fps 30");
  EXPECT_EQ(texts->Get(0), "fps 30");

  std::tm t{};
  // The tm struct counts years from 1900 and months from 0, so month 4 is May and appears as 05 in
  // the file name.
  t.tm_year = 2024 - 1900;
  t.tm_mon = 4;
  t.tm_mday = 1;
  t.tm_hour = 9;
  t.tm_min = 8;
  t.tm_sec = 7;
  // mktime gives whole seconds, so the milliseconds are added to the time point afterwards. They
  // are padded to three digits: 42 becomes 042.
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&t)) + std::chrono::milliseconds(42);
  EXPECT_EQ(CaptureTool::CapturePath("/data", when), "/data/../Capture/20240501-090807-042.png");
}

TEST_F(DebugTest, ResettingAWorldTransformUndoesTheParentScale) {
  engine::GameObject* parent = engine::CreateGameObject("Parent");
  parent->transform().SetLocalScale({2, 2, 2});
  parent->transform().SetPosition({3, 1, 0});
  engine::GameObject* child = engine::CreateGameObject("Child", parent);
  // Under a parent scaled by 2 at (3, 1, 0), the local position (1, 1, 0) is (5, 3, 0) in the
  // world, so both position and scale have something to undo.
  child->transform().SetLocalPosition({1, 1, 0});
  // False resets in world terms: the local scale must become 0.5, because 0.5 times the parent's 2
  // is 1.
  TransformExtension::Reset(child->transform(), false);
  EXPECT_NEAR(child->transform().localScale().x, 0.5f, 1e-5);
  EXPECT_NEAR(child->transform().lossyScale().x, 1.f, 1e-5);
  EXPECT_NEAR(glm::length(child->transform().position()), 0.f, 1e-5);
  // True resets in local terms and ignores the parent. The values are assigned and not computed,
  // so they are compared exactly.
  TransformExtension::Reset(child->transform(), true);
  EXPECT_EQ(child->transform().localScale(), glm::vec3(1, 1, 1));
  EXPECT_EQ(child->transform().localPosition(), glm::vec3(0, 0, 0));
}

TEST_F(DebugTest, TheDeformTestSwingsItsDeformerFromMinusOneToOne) {
  engine::GameObject* go = engine::CreateGameObject("Deform");
  auto* deformer = go->AddComponent<MeshDeformer>();
  auto* test = go->AddComponent<ED_DeformTest>();
  test->Tick(0);
  EXPECT_FLOAT_EQ(deformer->factor(), -1.f);
  EXPECT_GT(go->transform().localScale().y, 1.f);  // stretched
  test->Tick(1);
  EXPECT_FLOAT_EQ(deformer->factor(), 1.f);
  EXPECT_LT(go->transform().localScale().y, 1.f);  // squashed
  // Triangle climbs to its length and comes back down: 3 is 1 past the peak at 2 and gives 1,
  // while 1.5 is still on the way up and is returned unchanged.
  EXPECT_FLOAT_EQ(ED_AutoMoveTest::Triangle(3.f, 2.f), 1.f);
  EXPECT_FLOAT_EQ(ED_AutoMoveTest::Triangle(1.5f, 2.f), 1.5f);
  // The component's own updates now move the factor away from the 1 left by Tick(1).
  Frames(30);  // one second: a quarter of the way up from -1
  EXPECT_NEAR(deformer->factor(), 0.f, 0.05f);
}

class LevelMenusTest : public MenusTest {};

// A level makes the contents of its closed menus when they first open, in the places they
// would have had if made with the level (a canvas draws, and takes touches, in sibling order).
TEST_F(LevelMenusTest, ClosedMenusAreMadeInTheirPlaceWhenFirstOpened) {
  LoadLevel([](LevelFrame& f) { f.managers->AddComponent<KittyManager>(); });  // the skin preview's
  engine::GameObject* popups = nullptr;
  // The true argument includes inactive objects, so the canvas is found even if it is switched
  // off.
  for (engine::ui::Canvas* c : engine::FindObjectsOfType<engine::ui::Canvas>(true))
    if (c->gameObject().name() == "PopupCanvas") popups = &c->gameObject();
  ASSERT_NE(popups, nullptr);
  std::vector<std::string> order;
  for (const engine::Transform* child : popups->transform().children()) order.push_back(child->gameObject().name());
  // Taken before any menu is opened: the containers exist from the load on, and opening one fills
  // it without moving it among its siblings.
  EXPECT_EQ(order, (std::vector<std::string>{"SkinChangeView", "NewSkinGetView", "StageColorPage", "SkyColorPage",
                                             "DebugUI"}));

  // The colour button opens the stage page, its switch to the sky page shown.
  ColorConfigUI& colors = *ColorConfigUI::Ins();
  // Invokes the action bound to the button instead of calling the page, so the wiring between the
  // two is tested as well.
  colors.configButton->GetComponent<KW::ButtonInfoHolder>()->info.OnExecute.Invoke();
  StageColorChangeUI& stage = *StageColorChangeUI::Ins();
  EXPECT_TRUE(stage.view->activeSelf());
  // Asserted because the list is part of the contents made at first opening, and the next line
  // dereferences it.
  ASSERT_TRUE(stage.buttonList);
  EXPECT_EQ(stage.buttonList->list.size(), static_cast<std::size_t>(kPaletteSlots));
  ASSERT_TRUE(colors.ButtonToBGColorUI && colors.ButtonToStageColorUI);
  EXPECT_TRUE(colors.ButtonToBGColorUI->activeSelf());
  EXPECT_FALSE(colors.ButtonToStageColorUI->activeSelf());
  // Switching pages must do three things together: open the sky page, close the stage page and
  // offer the way back.
  colors.OnClickButtonToBGColorUI();
  EXPECT_TRUE(BGColorChangeUI::Ins()->view->activeSelf());
  EXPECT_FALSE(stage.view->activeSelf());
  EXPECT_TRUE(colors.ButtonToStageColorUI->activeSelf());

  SkinChangeUI::Ins()->OnClickSkinChange();
  ASSERT_NE(SkinButtonList::Ins(), nullptr);
  EXPECT_EQ(SkinButtonList::Ins()->list.size(), static_cast<std::size_t>(kSkinSlots));

  // The debug panel's level jump offers the level that was being played as the level loaded.
  DebugUI& debug = *DebugUI::Ins();
  debug.OpenDebugUI();
  EXPECT_TRUE(debug.view->activeSelf());
  auto* jump = debug.view->GetComponentInChildren<StageJump>();
  ASSERT_NE(jump, nullptr);
  ASSERT_TRUE(jump->inputField);
  // Levels count from 1, so a CurrentLevel of 0 must show as 1 in the field.
  EXPECT_EQ(jump->inputField->text(), std::to_string(std::max(1, LevelManager::CurrentLevel)));
  // Gives the menus just made two frames to start and update, so that an error logged there is
  // counted below.
  Frames(2);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error) + engine::Log::Count(engine::LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace menus_test
