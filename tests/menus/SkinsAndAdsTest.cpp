// Skins in a level: the skin menu, the model reset, the new-skin offer and its rewarded video,
// the prize gauge; and the pacing of interstitials with the music under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/AdProvider.h"
#include "engine/services/RatingPrompt.h"
#include "engine/store/PreferenceStore.h"
#include "src/menus/ColorConfigUI.h"
#include "src/menus/PreviewModel.h"
#include "src/menus/SoundHandlers.h"
#include "src/menus/StageColorChangeUI.h"
#include "src/play/LevelLinks.h"
#include "src/play/animal/StretchAnimal.h"
#include "src/play/input/InputController.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/skin/ModelResetter.h"
#include "src/records/IronSourceAds.h"
#include "src/records/SaveData.h"
#include "src/records/SkinSaveData.h"
#include "src/scenes/templates/SkinTemplates.h"
#include "tests/menus/MenusFixture.h"

namespace menus_test {
namespace {

using namespace ZEB;

class SkinsTest : public MenusTest {
 protected:
  // The list is shortened after the base has copied it, so the base's TearDown brings the full
  // list back.
  void SetUp() override {
    MenusTest::SetUp();
    // Four skins: 0 always unlocked, the others at levels 2, 4 and 6.
    Data::Ins()->modelParams.resize(4);
  }
  // The kitten stands at x = -1, by which a test can tell that a swapped model took its place.
  void LevelWithOneCatAndKitten() {
    LoadLevel([](LevelFrame& f) {
      f.managers->AddComponent<KittyManager>();
      engine::Templates::Instantiate(KITTY_TEMPLATE, {-1, 0, 0}, glm::quat(1, 0, 0, 0), &f.stage->transform());
      engine::Templates::Instantiate(STRETCH_CAT_TEMPLATE, {0, 0, 0}, glm::quat(1, 0, 0, 0), &f.stage->transform());
    });
    Frames(2);
  }
  // Loads the save data before looking, so an unlock counts only if it is still there after a
  // load.
  static bool Unlocked(int skin) {
    SkinSaveData::Ins()->LoadSaveData();
    const auto& list = SkinSaveData::Ins()->UnlockedSkinNumList();
    return std::find(list.begin(), list.end(), skin) != list.end();
  }
  // Rewarded videos of a second, loaded after `loadDelay`, closed only by the test.
  static engine::AdProvider& SecondLongVideos(float loadDelay) {
    // Starts from the current settings and changes three, so the others keep their values.
    engine::AdProvider& ads = engine::AdProvider::Get();
    engine::AdProvider::Settings s = ads.settings();
    s.rewardedSeconds = 1;
    s.loadDelaySeconds = loadDelay;
    s.autoClose = false;
    ads.SetSettings(s);
    return ads;
  }
  static SkinButtonUI& Slot(int i) { return *SkinButtonList::Ins()->list[static_cast<std::size_t>(i)]; }
  // A tap on a tile, through its toggle list as a pointer's click goes.
  void Tap(int i) {
    engine::ui::PointerEventData click;
    Slot(i).oDButton->OnPointerClick(click);
    Frames(1);
  }
  static std::string PreviewCoat() {
    GameObject* m = SkinChangeUI::Ins()->selectedModel.get();
    return m ? m->name() : "";
  }
  using GameObject = engine::GameObject;
};

// Every shipped skin is whole: its cat, its kitten and its preview are made and draw, in its
// own coat, with nothing reported missing.
class SkinModelsTest : public MenusTest {
 protected:
  // How many pixels differ from the empty level's picture while `model` is shown.
  int PixelsDrawn(engine::GameObject* model, const engine::Image& empty) {
    // A model that could not be made counts as 0 pixels, so the caller's check fails instead of
    // the test crashing.
    if (!model) return 0;
    // Each model is shown at the same place, whatever position its template gave it.
    model->transform().SetPosition({0, 0, 0});
    Frames(1);
    const engine::Image shot = engine::RenderSystem::Get().CaptureScreen();
    // The model is destroyed and a frame run before returning, so that it doesn't show in the next
    // model's picture. The caller must not use the pointer afterwards.
    engine::Destroy(model);
    Frames(1);
    // Compares pixel by pixel, so both pictures must have the same size.
    int drawn = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) drawn += !(shot.at(x, y) == empty.at(x, y));
    return drawn;
  }
};

TEST_F(SkinModelsTest, EverySkinMakesItsCatKittenAndPreviewAndEachDraws) {
  // The fixture registers the plain cat and kitten, not the templates of the skins. The table is
  // forgotten again afterwards, so that none made before this point is used.
  ZEB::RegisterSkinTemplates();
  ZEB::SkinTable::Forget();
  LoadLevel([](LevelFrame& f) { f.managers->AddComponent<KittyManager>(); });
  Frames(1);
  // Taken with the frame and menus in place but before any model exists, so a difference later
  // comes from the model.
  const engine::Image empty = engine::RenderSystem::Get().CaptureScreen();
  // The full list of the record; only SkinsTest cuts it to four.
  ASSERT_EQ(ZEB::SkinTable::Count(), 12);
  std::set<std::string> coats;
  for (int skin = 0; skin < ZEB::SkinTable::Count(); ++skin) {
    SCOPED_TRACE("skin " + std::to_string(skin));
    const ZEB::SkinTable::Entry& entry = *ZEB::SkinTable::Get(skin);
    engine::GameObject* cat = engine::Templates::Instantiate(entry.catModelPf, nullptr);
    ASSERT_NE(cat, nullptr);
    EXPECT_NE(cat->GetComponent<StretchAnimal>(), nullptr);
    // The thresholds catch a model that exists but draws nothing or only a few stray pixels.
    EXPECT_GT(PixelsDrawn(cat, empty), 500);
    engine::GameObject* kitty = engine::Templates::Instantiate(entry.kittyModelPf, nullptr);
    ASSERT_NE(kitty, nullptr);
    ASSERT_NE(kitty->GetComponent<Kitty>(), nullptr);
    // Read before PixelsDrawn destroys the kitten. With fewer than six renderers, at() throws and
    // the test fails.
    const engine::SpriteRenderer* body = kitty->GetComponent<Kitty>()->srArray.at(5).get();
    // insert reports false for a name already in the set, so two skins with one coat fail. A
    // missing sprite counts as the empty name, which passes once and fails the second time.
    EXPECT_TRUE(coats.insert(body->sprite() ? body->sprite()->name : "").second) << "a coat of its own";
    EXPECT_GT(PixelsDrawn(kitty, empty), 100);
    EXPECT_GT(PixelsDrawn(ZEB::MakePreviewModel(skin, nullptr), empty), 100);
  }
  // Nothing above Info may be logged during the whole run, so a complaint about a missing part
  // fails the test even if the model still draws.
  for (const auto& e : engine::Log::Entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.text;
}

TEST_F(SkinsTest, AFreshPlayerHasSkinZeroAndSeesTheOthersLocked) {
  LevelWithOneCatAndKitten();
  SkinChangeUI::Ins()->OnClickSkinChange();
  // While the menu is open its button is hidden and the level takes no input.
  EXPECT_FALSE(SkinChangeUI::Ins()->skinChangeButtonView->activeSelf());
  EXPECT_FALSE(InputController::Ins()->isControllable);
  EXPECT_FALSE(Slot(0).isLock);
  EXPECT_TRUE(Slot(0).oDButton->isToggleON);
  for (int i = 1; i < 4; ++i) {
    EXPECT_TRUE(Slot(i).isLock) << i;
    EXPECT_FALSE(Slot(i).unlockable) << i;
    EXPECT_TRUE(Slot(i).lockView->activeSelf()) << i;
    // Slot i names level 5 * i: 5, 10 and 15 for slots 1 to 3.
    EXPECT_EQ(Slot(i).unlockLevelText->text(), std::to_string(5 * i)) << i;
    EXPECT_FALSE(Slot(i).oDButton->ButtonInteractable()) << i;
  }
  // Slots beyond the skins show no icon.
  EXPECT_FALSE(Slot(4).iconView->activeSelf());
  EXPECT_FALSE(Slot(5).iconView->activeSelf());
  // Fatal, because the next line reads through the pointer.
  ASSERT_NE(SkinChangeUI::Ins()->selectedModel.get(), nullptr);
  EXPECT_NE(SkinChangeUI::Ins()->selectedModel->GetComponent<Kitty>(), nullptr);
  // A locked skin that is not unlockable ignores touches.
  Slot(2).OnClickSkinButton();
  // The handler was called directly, past the toggle that can't be clicked, so this tests the
  // handler's own refusal.
  EXPECT_FALSE(Unlocked(2));
}

TEST_F(SkinsTest, AClearedUnlockLevelIsEarnedWithAVideoAndTheModelsChange) {
  // The delay of half a second leaves time for a first tap before any video has loaded.
  engine::AdProvider& ads = SecondLongVideos(0.5f);
  LevelWithOneCatAndKitten();
  // Level 10 is the one slot 2 asks for (5 * 2). Clearing it only makes the skin unlockable; the
  // unlock itself takes a video.
  SaveData::Ins()->AddClearLevel(10);
  SkinChangeUI::Ins()->OnClickSkinChange();
  ASSERT_TRUE(Slot(2).unlockable);
  EXPECT_TRUE(Slot(2).unlockableView->activeSelf());
  // No video ready yet: the tap gives nothing.
  Tap(2);
  EXPECT_FALSE(ads.isShowing());
  EXPECT_FALSE(Unlocked(2));
  Frames(30);
  ASSERT_TRUE(ads.isRewardedVideoAvailable());
  // The tap that gave nothing must not move the choice either: slot 0 keeps its mark and its
  // toggle.
  EXPECT_TRUE(Slot(0).chosenMark->activeSelf());
  EXPECT_TRUE(Slot(0).oDButton->isToggleON);
  // The video closed before its end: still locked, still offered.
  Tap(2);
  EXPECT_TRUE(engine::Log::Contains("広告再生!!"));
  Frames(10);
  ASSERT_TRUE(ads.isShowing());
  // Ten frames are short of the video's one second, so closing here ends it without a reward.
  ads.CloseOverlay();
  Frames(2);
  EXPECT_FALSE(Unlocked(2));
  EXPECT_TRUE(Slot(2).isLock && Slot(2).unlockable);
  EXPECT_EQ(SkinSaveData::Ins()->SelectSkinSeq(), 0);
  // Watched to its end: unlocked, chosen and marked.
  Frames(30);
  // The frames before this tap let the next video load, as the last one has been used.
  Tap(2);
  ASSERT_TRUE(ads.isShowing());
  // Long enough for the video to reach its end. It doesn't close by itself in this setup, so the
  // test closes it.
  Frames(45);
  ads.CloseOverlay();
  Frames(2);
  EXPECT_TRUE(Unlocked(2));
  EXPECT_FALSE(Slot(2).isLock);
  // A skin earned in this menu is chosen at once, unlike one from the new-skin screen, which is
  // only unlocked.
  EXPECT_EQ(SkinSaveData::Ins()->SelectSkinSeq(), 2);
  EXPECT_TRUE(Slot(2).oDButton->isToggleON);
  EXPECT_FALSE(Slot(0).oDButton->isToggleON);
  EXPECT_TRUE(Slot(2).chosenMark->activeSelf());
  EXPECT_FALSE(Slot(0).chosenMark->activeSelf());

  SkinChangeUI::Ins()->OnCloseSkinChangeUI();
  Frames(2);
  EXPECT_TRUE(InputController::Ins()->isControllable);
  // Closing the menu brings the chosen skin into the level: still one kitten and one cat, now skin
  // models, with the kitten where the old one stood.
  ASSERT_EQ(ModelResetter::Ins()->kitties.size(), 1u);
  ASSERT_EQ(ModelResetter::Ins()->cats.size(), 1u);
  Kitty* kitty = ModelResetter::Ins()->kitties[0].get();
  EXPECT_TRUE(kitty->isSkin);
  EXPECT_NEAR(kitty->transform().position().x, -1.f, 1e-4);
  EXPECT_TRUE(ModelResetter::Ins()->cats[0]->isSkin);

  // A second reset replaces the skin models in turn.
  ModelResetter::Ins()->ResetModel(1);
  ASSERT_EQ(ModelResetter::Ins()->kitties.size(), 1u);
  // No frame runs between the reset and these checks, so the old kitten must already be inactive,
  // and its pointer is not used after a later frame.
  EXPECT_NE(ModelResetter::Ins()->kitties[0].get(), kitty);
  EXPECT_FALSE(kitty->gameObject().activeSelf());
}

// The level's own models are skin 0's: they take the depths that any other skin's models get.
TEST_F(SkinsTest, SkinZerosModelsGetTheSkinDepthsAsEveryOtherSkinsDo) {
  LevelWithOneCatAndKitten();
  Frames(2);  // the reset runs in a later update
  ASSERT_EQ(ModelResetter::Ins()->kitties.size(), 1u);
  ASSERT_EQ(ModelResetter::Ins()->cats.size(), 1u);
  // These are still the level's own models, not replacements, yet they must have the depths
  // checked below.
  EXPECT_FALSE(ModelResetter::Ins()->kitties[0]->isSkin);
  EXPECT_FLOAT_EQ(ModelResetter::Ins()->kitties[0]->transform().localPosition().z, -0.1f);
  EXPECT_FLOAT_EQ(ModelResetter::Ins()->cats[0]->transform().localPosition().z, 0.01f);

  // Now the models are replaced by those of skin 1: isSkin turns true while both depths keep the
  // same numbers, -0.1 for the kitten and 0.01 for the cat.
  ModelResetter::MarkPlaceholders();
  ModelResetter::Ins()->ResetModel(1);
  Frames(1);
  ASSERT_EQ(ModelResetter::Ins()->kitties.size(), 1u);
  EXPECT_TRUE(ModelResetter::Ins()->kitties[0]->isSkin);
  EXPECT_FLOAT_EQ(ModelResetter::Ins()->kitties[0]->transform().localPosition().z, -0.1f);
  EXPECT_FLOAT_EQ(ModelResetter::Ins()->cats[0]->transform().localPosition().z, 0.01f);
}

TEST_F(SkinsTest, OnePanelIsOpenAtATimeAndTheColourPageMarksTheChosenColour) {
  LevelWithOneCatAndKitten();
  // A page that doesn't exist, or has no view, counts as closed, so the check can be made at any
  // point.
  auto stagePageOpen = [] {
    const StageColorChangeUI* page = StageColorChangeUI::Ins();
    return page && page->view && page->view->activeSelf();
  };
  ColorConfigUI::Ins()->OnClickConfigButton();
  ASSERT_TRUE(stagePageOpen());
  // The chosen colour (the first) is marked, and only it.
  const auto& swatches = StageColorChangeUI::Ins()->buttonList->list;
  ASSERT_GE(swatches.size(), 2u);
  // The mark is found through the button's parent, under the name "Chosen".
  EXPECT_TRUE(swatches[0]->transform().parent()->Find("Chosen")->gameObject().activeSelf());
  EXPECT_FALSE(swatches[1]->transform().parent()->Find("Chosen")->gameObject().activeSelf());
  // The colour page is not closed by the test: opening the skin menu has to do that, and the other
  // way round below.
  SkinChangeUI::Ins()->OnClickSkinChange();
  EXPECT_TRUE(SkinChangeUI::Ins()->IsOpen());
  EXPECT_FALSE(stagePageOpen());
  ColorConfigUI::Ins()->OnClickConfigButton();
  EXPECT_TRUE(stagePageOpen());
  EXPECT_FALSE(SkinChangeUI::Ins()->IsOpen());
  // The skin menu had taken the controls away; being closed by another panel must give them back,
  // as its own close button does.
  EXPECT_TRUE(InputController::Ins()->isControllable);
}

TEST_F(SkinsTest, FullScreenOverlaysOwnThePointerAndTheKeys) {
  LevelWithOneCatAndKitten();
  engine::AdProvider& ads = engine::AdProvider::Get();
  // With autoClose off, the ads stay up until the test closes them, so the drag is sure to meet an
  // open overlay.
  engine::AdProvider::Settings s = ads.settings();
  s.loadDelaySeconds = 0.1f;
  s.autoClose = false;
  ads.SetSettings(s);
  // With both rules at zero the rating prompt can open on the first request.
  engine::RatingPrompt::SetRules({0, 0});
  engine::Application::SetDebugRun(true);  // even the developer's N key stays with the overlay
  Frames(40);
  ASSERT_TRUE(ads.isInterstitialReady());
  ASSERT_TRUE(ads.isRewardedVideoAvailable());
  struct Overlay {
    const char* name;
    std::function<void()> open, close;
  };
  // Each overlay comes with its own way to open and close, so that one loop puts them all through
  // the same drag.
  const Overlay overlays[] = {
      {"interstitial", [&] { ads.showInterstitial(); }, [&] { ads.CloseOverlay(); }},
      {"rewarded video", [&] { ads.showRewardedVideo("Test"); }, [&] { ads.CloseOverlay(); }},
      {"rating prompt", [] { engine::RatingPrompt::RequestReview(); },
       [] { engine::RatingPrompt::Respond(engine::RatingPrompt::Answer::Later); }},
      {"new skin", [] { NewSkinGetUI::Ins()->Activate(1); }, [] { NewSkinGetUI::Ins()->Close(); }},
  };
  auto* cat = engine::FindObjectOfType<StretchAnimal>();
  ASSERT_NE(cat, nullptr);
  // Kept to show that the N key, pressed under an overlay, doesn't lead to another scene.
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  for (const Overlay& o : overlays) {
    SCOPED_TRACE(o.name);
    o.open();
    Frames(2);
    // Fatal, since without an overlay the drag below would start the level and spoil the rounds
    // that follow.
    ASSERT_TRUE(LevelLinks::IsCoveredByOverlay());
    // A drag that is still held when the overlay closes stays ignored until it is let go.
    const auto t = Now();
    // The press, the move and the N key are timed for the next three frames, all of them under the
    // overlay.
    input.PointerDown(t, {100, 300});
    input.PointerMove(t + 1, {300, 500});
    input.KeyDown(t + 1, engine::Key::N);
    input.KeyUp(t + 2, engine::Key::N);
    Frames(3);
    o.close();
    // The pointer moves again after the overlay has gone, without having been released. A drag
    // picked up halfway would move the cat here.
    input.PointerMove(Now(), {350, 550});
    Frames(60);
    // `first` stays true until a drag starts the level, as the end of this test shows.
    EXPECT_TRUE(InputController::Ins()->first);
    EXPECT_FALSE(InputController::Ins()->isHolding());
    EXPECT_EQ(cat->actualPosition, glm::vec2(0));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
    // Let go, so that the next overlay meets a fresh press.
    input.PointerUp(Now(), {350, 550});
    Frames(1);
  }
  // The debug run and the rating rules are set through static calls and outlive the level, so they
  // are put back for later tests.
  engine::Application::SetDebugRun(false);
  engine::RatingPrompt::SetRules({});
  engine::RatingPrompt::ResetState();
  // Uncovered, the same drag starts the level.
  const auto t = Now();
  input.PointerDown(t, {100, 300});
  input.PointerMove(t + 1, {300, 500});
  Frames(2);
  EXPECT_FALSE(InputController::Ins()->first);
  EXPECT_NE(cat->actualPosition, glm::vec2(0));
}

TEST_F(SkinsTest, ANewSkinIsUnlockedOnlyByAVideoWatchedToItsEnd) {
  LevelWithOneCatAndKitten();
  engine::AdProvider& ads = SecondLongVideos(0.1f);
  Frames(40);
  ASSERT_TRUE(ads.isRewardedVideoAvailable());
  // Counted before the screen opens: a preview that is itself a kitten and stayed registered would
  // make the count one higher.
  const int kitties = KittyManager::Ins()->Count();
  // However the screen closes, its preview model goes, and the kitten manager forgets it.
  auto expectClosed = [&] {
    Frames(1);
    NewSkinGetUI& ui = *NewSkinGetUI::Ins();
    EXPECT_EQ(ui.shownModel(), nullptr);
    EXPECT_EQ(KittyManager::Ins()->Count(), kitties);
    // The level's own kitten is not a skin model, so a kitten with isSkin set can only be a
    // preview left behind.
    for (Kitty* k : engine::FindObjectsOfType<Kitty>(true)) EXPECT_FALSE(k->isSkin) << k->gameObject().name();
    EXPECT_FALSE(ui.backdrop->activeSelf());
    for (const auto& hidden : ui.hideObjects) EXPECT_TRUE(hidden->activeSelf()) << hidden->name();
  };

  // Declined: the skin stays locked.
  NewSkinGetUI::Ins()->Activate(1);
  Frames(1);
  ASSERT_NE(NewSkinGetUI::Ins()->shownModel(), nullptr);
  EXPECT_TRUE(NewSkinGetUI::Ins()->backdrop->activeSelf());
  for (const auto& hidden : NewSkinGetUI::Ins()->hideObjects) EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
  EXPECT_TRUE(NewSkinGetUI::Ins()->newSkinGetView->activeSelf());
  // The button to decline is held back at first and has appeared once 61 more frames have run.
  EXPECT_FALSE(NewSkinGetUI::Ins()->noThanksButton->activeSelf());
  Frames(61);
  EXPECT_TRUE(NewSkinGetUI::Ins()->noThanksButton->activeSelf());
  NewSkinGetUI::Ins()->OnClickNoThanksButton();
  EXPECT_FALSE(NewSkinGetUI::Ins()->newSkinGetView->activeSelf());
  EXPECT_FALSE(Unlocked(1));
  expectClosed();

  // Claimed, then the video closed before its end: still locked.
  NewSkinGetUI::Ins()->Activate(1);
  // Claimed with no frame run since Activate, so closing must also work for a screen that has only
  // just opened.
  NewSkinGetUI::Ins()->OnClickClaimButton();
  EXPECT_TRUE(engine::Log::Contains("Pushed Claim"));
  // The screen closes on the claim itself, before the video ends. The reward therefore has to
  // reach the save data without the screen being open.
  EXPECT_FALSE(NewSkinGetUI::Ins()->newSkinGetView->activeSelf());
  expectClosed();
  Frames(10);
  ASSERT_TRUE(ads.isShowing());
  ads.CloseOverlay();
  Frames(2);
  EXPECT_FALSE(Unlocked(1));
  // Checked again after the video, since its closing must not bring the screen or its preview
  // back.
  expectClosed();

  // Watched to the end: unlocked once, though the screen closed long before.
  Frames(20);
  NewSkinGetUI::Ins()->Activate(1);
  NewSkinGetUI::Ins()->OnClickClaimButton();
  // The video has run to its end but is still on screen; the reward is logged here, before
  // CloseOverlay.
  Frames(45);
  EXPECT_TRUE(engine::Log::Contains("RewardedVideoAdRewardedEvent, amount = 1 name = Skin"));
  ads.CloseOverlay();
  Frames(1);
  EXPECT_TRUE(Unlocked(1));
  // The flag is cleared once the reward is given, so it can't carry over to a later video.
  EXPECT_FALSE(NewSkinGetUI::Ins()->isObtainSkin);
  EXPECT_EQ(SkinSaveData::Ins()->SelectSkinSeq(), 0);  // unlocked, not chosen
}

// However an offered skin is left locked, the clear screen says once where it waits; a skin
// earned says nothing.
TEST_F(SkinsTest, ASkinLeftLockedIsToldOnceWhereItWaits) {
  LevelWithOneCatAndKitten();
  engine::AdProvider& ads = SecondLongVideos(0.1f);
  Frames(40);
  ASSERT_TRUE(ads.isRewardedVideoAvailable());
  NewSkinGetUI& ui = *NewSkinGetUI::Ins();
  // The note belongs to the clear screen, though the new-skin screen decides the outcome; the test
  // watches the one while driving the other.
  engine::GameObject* note = ClearPrizeseUI::Ins()->laterNote.get();
  ASSERT_NE(note, nullptr);
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  const Way ways[] = {
      {"declined", [&] { ui.OnClickNoThanksButton(); }},
      {"video closed early",
       [&] {
         ui.OnClickClaimButton();
         Frames(10);
         // In a lambda, a failed ASSERT leaves the lambda only; the loop below still goes on to
         // its checks.
         ASSERT_TRUE(ads.isShowing());
         ads.CloseOverlay();
         Frames(2);
       }},
      // Claimed again at once, before the next video has loaded.
      {"no video to show",
       [&] {
         ui.OnClickClaimButton();
         Frames(10);
         ads.CloseOverlay();
         ui.Activate(1);
         // This second claim follows directly on the closed video, so it finds none loaded. The
         // skin must stay locked and the outcome for the note must be the same as in the other
         // ways.
         ui.OnClickClaimButton();
         Frames(2);
       }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    // The key remembers that the note was shown. Setting it to 0 gives each way a fresh start, so
    // each must bring up the note by itself.
    engine::PreferenceStore::SetInt(ClearPrizeseUI::LATER_NOTE_SHOWN_KEY, 0);
    // Two rounds with the same key: the first must show the note, the second must leave it hidden.
    for (const bool first : {true, false}) {
      Frames(20);  // the next video loads
      // Switched off by hand, so that afterwards its state tells whether this round showed it.
      note->SetActive(false);
      ui.Activate(1);
      w.leave();
      EXPECT_FALSE(Unlocked(1));
      EXPECT_EQ(note->activeSelf(), first);
    }
  }
  // Watched to the end: unlocked, and no note.
  Frames(20);
  // Reset so that the note could appear: if it stays hidden, that is because the skin was earned,
  // not because the note was shown before.
  engine::PreferenceStore::SetInt(ClearPrizeseUI::LATER_NOTE_SHOWN_KEY, 0);
  note->SetActive(false);
  ui.Activate(1);
  ui.OnClickClaimButton();
  Frames(45);
  ads.CloseOverlay();
  Frames(2);
  EXPECT_TRUE(Unlocked(1));
  EXPECT_FALSE(note->activeSelf());
}

TEST_F(SkinsTest, ThePrizeGaugeRunsFromTheLastClearToThisOne) {
  LevelWithOneCatAndKitten();
  ClearPrizeseUI* prize = ClearPrizeseUI::Ins();
  struct Case {
    float p, from;
  };
  // Case{40, 20} is a gauge that runs from 20 to 40; the last case starts from empty.
  for (const Case& c : {Case{40, 20}, Case{100, 80}, Case{20, 0}}) {
    SCOPED_TRACE(c.p);
    // At time 0 the gauge still stands at its starting value.
    EXPECT_FLOAT_EQ(ClearPrizeseUI::ValueAt(c.from, c.p, 0), c.from);
    prize->Show(c.from, c.p);
    EXPECT_TRUE(prize->screenView->activeSelf());
    Frames(31);  // the background fade
    EXPECT_TRUE(prize->uiView->activeSelf());
    Frames(10);
    // fillAmount goes from 0 to 1, so it is scaled to percent. Both strict bounds together show
    // the gauge in motion: for the first case, between 20 and 40.
    const float shown = prize->gaugeImage->fillAmount() * 100;
    EXPECT_GT(shown, c.from);
    EXPECT_LT(shown, c.p);
    Frames(30);
    EXPECT_EQ(prize->text->text(), std::to_string(static_cast<int>(c.p)) + " %");
    EXPECT_FLOAT_EQ(prize->gaugeImage->fillAmount(), c.p / 100);
    EXPECT_TRUE(prize->effect->activeSelf());
    prize->Hide();
    // Switched off here so that the next round's check of uiView sees it come on again after its
    // own fade.
    prize->uiView->SetActive(false);
  }
}

class AdPacingTest : public MenusTest {
 protected:
  // A counter that was never written reads as 0, the same as one that stands at 0.
  int Stored(const char* name) { return engine::PreferenceStore::GetInt(std::string("Pawbridge_") + name, 0); }
  // Counts the stored attribution events by name. The fixture clears them before each test, so
  // only this test's events are found.
  int ShowInterstitialEvents() {
    auto events = engine::AttributionService::StoredEvents();
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [](const auto& e) { return e.name == "ShowInterstitial"; }));
  }
};

TEST_F(AdPacingTest, NothingIsCountedWhileNoInterstitialIsReady) {
  engine::AdProvider::Settings s;
  // With a fill rate of 0 no ad loads, however many frames run.
  s.fillRate = 0;
  engine::AdProvider::Get().SetSettings(s);
  LoadLevel();
  Frames(60);
  // Refused for want of an ad, not because of pacing. Such a call must not use up a chance, so
  // both counters stay at 0 and no event is stored.
  EXPECT_FALSE(IronSourceAds::Ins()->ShowInterstitialVideo());
  EXPECT_TRUE(engine::Log::Contains("kovel-script: IronSource.Agent.isInterstitialReady - False"));
  EXPECT_EQ(Stored("IgnoreAdCount"), 0);
  EXPECT_EQ(Stored("WatchedAdCount"), 0);
  EXPECT_EQ(ShowInterstitialEvents(), 0);
}

TEST_F(AdPacingTest, TheFifthReadyChanceShowsTheAdAndTheMusicPausesUnderIt) {
  // The limit is 3, yet four chances are passed over: the stored count goes 1, 2, 3, 4, and the ad
  // comes on the chance after it has passed 3.
  Data::Ins()->ignoreAdCount = 3;
  Data::Ins()->backGrounMusic = {"BGM_02"};
  engine::AdProvider::Settings s;
  s.loadDelaySeconds = 0.1f;
  s.interstitialSeconds = 1;
  s.autoClose = true;
  engine::AdProvider::Get().SetSettings(s);
  // Loaded after the track list and the ad settings are in place, so that the level starts with
  // them.
  LoadLevel();
  Frames(10);
  // Fatal, because chances count only while an ad is ready; without one, the numbers below would
  // mean nothing.
  ASSERT_TRUE(engine::AdProvider::Get().isInterstitialReady());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(IronSourceAds::Ins()->ShowInterstitialVideo()) << i;
  EXPECT_EQ(Stored("IgnoreAdCount"), 4);
  EXPECT_EQ(ShowInterstitialEvents(), 0);

  BGMHandler* music = BGMHandler::Ins();
  ASSERT_TRUE(music->audioSource->isPlaying());
  EXPECT_EQ(music->audioSource->clip()->name(), "BGM_02");  // the only track
  EXPECT_TRUE(IronSourceAds::Ins()->ShowInterstitialVideo());
  EXPECT_EQ(ShowInterstitialEvents(), 1);
  EXPECT_EQ(Stored("WatchedAdCount"), 1);
  Frames(2);
  EXPECT_TRUE(IronSourceAds::Ins()->isShowInterstitial);
  // The pause is set on the listener, so the music source itself still reports that it is playing.
  EXPECT_TRUE(engine::AudioListener::pause());
  EXPECT_TRUE(music->audioSource->isPlaying());  // paused where it was, not stopped
  Frames(40);                                    // closes by itself after its countdown (headless)
  EXPECT_FALSE(IronSourceAds::Ins()->isShowInterstitial);
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_TRUE(music->audioSource->isPlaying());
  EXPECT_TRUE(engine::Log::Contains("kovel-script: I got InterstitialAdOpenedEvent"));
  EXPECT_TRUE(engine::Log::Contains("kovel-script: I got InterstitialAdClosedEvent"));
}

TEST_F(AdPacingTest, EventsAreLoggedWithTheirExactSeparators) {
  LoadLevel();
  IronSourceAds* ads = IronSourceAds::Ins();
  // The handlers are called directly with invented errors, so no ad is needed and only the text
  // they log is tested.
  ads->RewardedVideoAdShowFailedEvent({7, "x"});
  ads->InterstitialAdLoadFailedEvent({5, "y"});
  ads->InterstitialAdLoadFailedDemandOnlyEvent("id1", {2, "z"});
  ads->InterstitialAdShowFailedDemandOnlyEvent("id2", {3, "w"});
  ads->OfferwallAdCreditedEvent({{"credits", "3"}, {"totalCredits", "9"}});
  ads->RewardedVideoAvailabilityChangedEvent(false);
  // Booleans are logged with a capital, as True and False, not as 1 and 0.
  ads->OnApplicationPause(true);
  // Spaces and colons differ from one handler to the next, such as "code :  7" and "code: 5". A
  // shared format for them would break these lines.
  for (const char* line : {"kovel-script: I got RewardedVideoAdShowFailedEvent, code :  7, description : x",
                           "kovel-script: I got InterstitialAdLoadFailedEvent, code: 5, description : y",
                           "kovel-script: I got InterstitialAdLoadFailedDemandOnlyEvent for instance: id1, error code: "
                           "2,error description : z",
                           "kovel-script: I got InterstitialAdShowFailedDemandOnlyEvent for instance: id2, error code "
                           ":  3,error description : w",
                           "I got OfferwallAdCreditedEvent, current credits = 3 totalCredits = 9",
                           "kovel-script: I got RewardedVideoAvailabilityChangedEvent, value = False",
                           "kovel-script: OnApplicationPause = True"})
    EXPECT_TRUE(engine::Log::Contains(line)) << line;
  // The Space key flips the interstitial flag: a tester's shortcut, only in a debug run.
  input.KeyDown(Now(), engine::Key::Space);
  // Outside a debug run the key press must leave the flag as it was.
  Frames(1);
  EXPECT_FALSE(ads->isShowInterstitial);
  input.KeyUp(Now(), engine::Key::Space);
  engine::Application::SetDebugRun(true);
  // The release is timed for the next frame and this press for the one after, so it counts as a
  // new press. That is why two frames run.
  input.KeyDown(Now() + 1, engine::Key::Space);
  Frames(2);
  engine::Application::SetDebugRun(false);
  EXPECT_TRUE(ads->isShowInterstitial);
}

}  // namespace
}  // namespace menus_test
