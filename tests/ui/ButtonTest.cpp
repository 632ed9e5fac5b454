// Menu buttons: pointer events, long hold, toggle groups, locks, staggered entrances, sounds.
#include <gtest/gtest.h>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "src/audio/GameAudio.h"
#include "src/ui/ButtonAnimator.h"
#include "src/ui/ODButtonList.h"
#include "tests/support/EngineFixture.h"

namespace {

using KW::ODButton;
using KW::ODButtonList;

// Builds complete buttons in code and feeds them pointer events by hand, without an event system.
// Each button's listeners count into a Counts that the test owns, and Trigger reads the animator
// parameters the button has just set.
class ButtonTest : public testing_support::EngineTest {
 protected:
  // The listeners keep a reference to this, so it must live for as long as its button can still
  // raise events.
  struct Counts {
    int execute = 0, longHold = 0, inSelect = 0;
  };

  // Puts the info holder, the animator and the button on one object and links them by hand. The
  // button belongs to the scene; the pointer returned is only borrowed.
  ODButton* MakeButton(const std::string& name, Counts& counts, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine::CreateGameObject(name, parent);
    auto* holder = go->AddComponent<KW::ButtonInfoHolder>();
    holder->info.OnExecute.AddListener([&counts] { ++counts.execute; });
    holder->info.OnLongHold.AddListener([&counts] { ++counts.longHold; });
    holder->info.OnSelectInSelect.AddListener([&counts] { ++counts.inSelect; });
    auto* animator = go->AddComponent<engine::Animator>(KW::ODButtonAnimatorController());
    auto* b = go->AddComponent<ODButton>();
    b->_ButtonInfoHolder = holder;
    b->_Animator = animator;
    return b;
  }
  static KW::ButtonInfo& Info(ODButton* b) { return b->_ButtonInfoHolder->info; }
  // A trigger stays set until the animator takes it in a later frame, so read it before running
  // Frames.
  static bool Trigger(ODButton* b, const char* name) { return b->_Animator->IsParameterSet(name); }

  // A press and release over the button, `heldFrames` apart.
  void Tap(ODButton* b, int heldFrames = 0) {
    // With heldFrames at 0 all three events fall within one frame, so the triggers they set can
    // still be read afterwards.
    b->OnPointerDown(data);
    if (heldFrames > 0) Frames(heldFrames);
    b->OnPointerUp(data);
    b->OnPointerClick(data);
  }

  engine::ui::PointerEventData data;
};

TEST_F(ButtonTest, LongHoldFiresOnceAndTheReleaseClicksOnlyWhenRepeatable) {
  for (bool repeatable : {true, false}) {
    SCOPED_TRACE(repeatable);
    Counts c;
    ODButton* b = MakeButton("Hold", c);
    Info(b).isLongHold = true;
    Info(b).repeatable = repeatable;
    b->OnPointerDown(data);
    EXPECT_TRUE(b->longHoldPending());
    Frames(45);  // 1.5 s held
    EXPECT_EQ(c.longHold, 1);
    EXPECT_FALSE(b->longHoldPending());
    // The hold itself uses up a button that is not repeatable: it is already off when the pointer
    // is released, so the click that follows does nothing. A repeatable one runs both the hold and
    // the click.
    EXPECT_EQ(b->ButtonInteractable(), repeatable);
    b->OnPointerUp(data);
    b->OnPointerClick(data);
    EXPECT_EQ(c.execute, repeatable ? 1 : 0);
  }
}

TEST_F(ButtonTest, ReleasingBeforeTheHoldTimeOnlyClicks) {
  Counts c;
  ODButton* b = MakeButton("Hold", c);
  Info(b).isLongHold = true;
  Info(b).repeatable = true;
  Tap(b, 15);  // 0.5 s
  EXPECT_TRUE(Trigger(b, "PointerClick"));
  // Two seconds have now passed since the press, more than the 1.5 s that is enough for a hold
  // above, so a wait that the release had failed to cancel would show up as a count.
  Frames(45);
  EXPECT_EQ(c.longHold, 0);
  EXPECT_EQ(c.execute, 1);
}

TEST_F(ButtonTest, SlidingOffAndBackPressesAgainWithoutASecondWait) {
  engine::ClipLibrary::Load();
  KW::AudioManager* audio = KW::CreateAudioManager();
  // Resources takes ownership of the sound table and hands back a pointer to it, which the button
  // borrows through baseSE.
  auto* se =
      static_cast<KW::ODButtonSESO*>(engine::Resources::Add("TestButtonSE", std::make_unique<KW::ODButtonSESO>()));
  se->SE.PointerDownSE.keyName = engine::clips::kPointerDown;
  se->SE.PointerExitSE.keyName = engine::clips::kPointerExit;
  Counts c;
  ODButton* b = MakeButton("Slide", c);
  b->baseSE = se;
  Info(b).isLongHold = true;
  // Set by hand so that the exit and enter below belong to a press already under way on this
  // button.
  data.pointerPress = &b->gameObject();

  b->OnPointerDown(data);
  EXPECT_TRUE(audio->GetAudioSource(engine::clips::kPointerDown)->isPlaying());
  Frames(10);
  // Stopped so that finding it playing after the pointer comes back proves that it was started a
  // second time.
  audio->GetAudioSource(engine::clips::kPointerDown)->Stop();
  b->OnPointerExit(data);
  EXPECT_TRUE(audio->GetAudioSource(engine::clips::kPointerExit)->isPlaying());
  EXPECT_TRUE(Trigger(b, "PointerCancel"));
  EXPECT_TRUE(b->longHoldPending());  // exit keeps the wait
  Frames(10);
  b->OnPointerEnter(data);
  EXPECT_TRUE(audio->GetAudioSource(engine::clips::kPointerDown)->isPlaying());
  EXPECT_TRUE(Trigger(b, "PointerDown"));
  Frames(15);  // 35 frames since the first press: the first wait has ended, no second one runs
  EXPECT_EQ(c.longHold, 1);
  EXPECT_FALSE(b->longHoldPending());
  // This makes 45 frames, or 1.5 s, since the pointer came back, long enough for a second hold to
  // fire if the return had started a new wait.
  Frames(30);
  EXPECT_EQ(c.longHold, 1);
}

TEST_F(ButtonTest, OverrideSoundKeysWinWhereSetAndFallBackWhereEmpty) {
  KW::SE base;
  base.ButtonPushSE.keyName = "push";
  base.PointerDownSE.keyName = "down";
  KW::SE over;
  over.ButtonPushSE.keyName = "push2";
  // GetCAS is called on the base set and takes the override's entry if that has a key, otherwise
  // its own: "push2" replaces "push", while "down" stays because the override leaves it unset.
  EXPECT_EQ(base.GetCAS(KW::SE::Key::ButtonPushSE, over).keyName, "push2");
  EXPECT_EQ(base.GetCAS(KW::SE::Key::PointerDownSE, over).keyName, "down");
  EXPECT_EQ(base.GetCAS(KW::SE::Key::PointerExitSE, over).keyName, "");
  // A number cast to the key type still yields an entry, one without a key name, instead of
  // failing.
  EXPECT_EQ(base.Convert(static_cast<KW::SE::Key>(9)).keyName, "");
}

TEST_F(ButtonTest, ToggleGroupSelectsOneAndFreesTheOthers) {
  engine::GameObject* root = engine::CreateGameObject("List");
  auto* list = root->AddComponent<ODButtonList>();
  list->isToggle = true;
  Counts c[3];
  ODButton* b[3];
  for (int i = 0; i < 3; ++i) {
    b[i] = MakeButton("B" + std::to_string(i), c[i], root);
    // Membership has two sides, the button's owner and the list's own entries, and both are filled
    // in here.
    b[i]->owner = list;
    list->list.emplace_back(b[i]);
  }
  Tap(b[0]);
  EXPECT_TRUE(b[0]->isToggleON);
  EXPECT_FALSE(b[0]->ButtonInteractable());  // not repeatable
  EXPECT_TRUE(Trigger(b[0], "OFF_Disable"));
  EXPECT_TRUE(Trigger(b[0], "Toggled"));
  EXPECT_EQ(c[0].execute, 1);

  Tap(b[2]);
  // Selecting the third button frees the first: it can be pressed again and gets the triggers
  // opposite to those of its own selection.
  EXPECT_FALSE(b[0]->isToggleON);
  EXPECT_TRUE(b[0]->ButtonInteractable());
  EXPECT_TRUE(Trigger(b[0], "ON_Enable"));
  EXPECT_TRUE(Trigger(b[0], "Untoggled"));
  EXPECT_TRUE(b[2]->isToggleON);
  EXPECT_EQ(c[2].execute, 1);

  // A selected member ignores down and click unless it takes clicks in selection.
  b[2]->ForciblyUnlock();
  // Made interactable again, so that when the next tap does nothing the reason is the selection
  // and not a button that is switched off.
  b[2]->buttonInteractable = true;
  Tap(b[2]);
  EXPECT_EQ(c[2].execute, 1);
  EXPECT_EQ(c[2].inSelect, 0);
  // A click on the selected member now goes to OnSelectInSelect, its own event.
  Info(b[2]).canClickInSelect = true;
  Tap(b[2]);
  EXPECT_EQ(c[2].inSelect, 1);
}

TEST_F(ButtonTest, ToggleWithoutAListAboveIsReported) {
  Counts c;
  ODButton* b = MakeButton("Alone", c);
  b->Toggle_選択して他を非選択にする();
  // The message says that a toggle needs an ODButtonList on a parent. Without one the call stops
  // there, and OnExecute is not raised.
  EXPECT_TRUE(engine::Log::Contains("Toggleには親に ODButtonList が必要です。"));
  EXPECT_EQ(c.execute, 0);

  // Found among the ancestors when there is one.
  engine::GameObject* root = engine::CreateGameObject("List");
  auto* list = root->AddComponent<ODButtonList>();
  ODButton* child = MakeButton("Child", c, root);
  list->list.emplace_back(child);
  child->Toggle_選択して他を非選択にする();
  // The owner was not set by hand; the call found the list on the parent and stored it.
  EXPECT_EQ(child->owner.get(), list);
  EXPECT_TRUE(child->isToggleON);
}

TEST_F(ButtonTest, LockReplaysTheEntranceAndUnlockFreezesInteractable) {
  auto* anim =
      static_cast<KW::ODButtonSO*>(engine::Resources::Add("TestButtonAnim", std::make_unique<KW::ODButtonSO>()));
  Counts c;
  ODButton* b = MakeButton("Locked", c);
  b->baseAnim = anim;
  // Cleared first, so that the Enter seen after Lock was set by Lock and not left over from the
  // button's creation.
  b->_Animator->ResetTrigger("Enter");
  b->Lock();
  EXPECT_TRUE(Trigger(b, "Enter"));
  EXPECT_TRUE(Trigger(b, "OFF_Disable"));
  EXPECT_FALSE(b->ButtonInteractable());
  EXPECT_FLOAT_EQ(b->_Animator->GetFloat("Multi_Enter_Exit"), 20.f);
  Tap(b);
  EXPECT_EQ(c.execute, 0);

  // Unlock makes the button interactable but keeps SetButtonInteractable without effect;
  // ForciblyUnlock lifts that, and the same call then works.
  b->Unlock();
  EXPECT_TRUE(b->ButtonInteractable());
  b->SetButtonInteractable(false);
  EXPECT_TRUE(b->ButtonInteractable());  // still frozen
  b->ForciblyUnlock();
  b->SetButtonInteractable(false);
  EXPECT_FALSE(b->ButtonInteractable());
}

TEST_F(ButtonTest, ListDefaultToggleAndStaggeredEntrances) {
  for (int defaultId : {-1, 2}) {
    SCOPED_TRACE(defaultId);
    engine::GameObject* root = engine::CreateGameObject("List");
    // Kept inactive while it is filled, so that the list starts with all its buttons in place once
    // the root is switched on.
    root->SetActive(false);
    auto* list = root->AddComponent<ODButtonList>();
    list->isToggle = true;
    list->defaultToggleId = defaultId;
    Counts c[3];
    ODButton* b[3];
    for (int i = 0; i < 3; ++i) {
      b[i] = MakeButton("B", c[i], root);
      b[i]->owner = list;
      list->list.emplace_back(b[i]);
    }
    root->SetActive(true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b[i]->isToggleON, i == defaultId) << i;
    // Selecting the default also runs that button's OnExecute, as a tap would. With -1 no index
    // matches, so no button is selected.
    EXPECT_EQ(c[2].execute, defaultId == 2 ? 1 : 0);
    if (defaultId >= 0) continue;
    // Entrances at 0, 0.05 and 0.10 s: the first at once, then one per frame and a half.
    EXPECT_TRUE(Trigger(b[0], "Enter"));
    EXPECT_FALSE(Trigger(b[1], "Enter"));
    Frames(2);  // 0.067 s
    // By now the animator may have taken the trigger and moved on, so being in the entrance state
    // counts as well. At 0.067 s the second button is due at 0.05 but the third, at 0.10, is not;
    // two more frames reach 0.133 s.
    EXPECT_TRUE(Trigger(b[1], "Enter") || b[1]->_Animator->GetCurrentAnimatorStateInfo(0).IsName("Life_Enter"));
    EXPECT_FALSE(Trigger(b[2], "Enter"));
    Frames(2);
    EXPECT_TRUE(Trigger(b[2], "Enter") || b[2]->_Animator->GetCurrentAnimatorStateInfo(0).IsName("Life_Enter"));
  }
}

TEST_F(ButtonTest, ActivatorShowsHidesAndReportsWhatItCannotSwitch) {
  engine::GameObject* shown = engine::CreateGameObject("Shown");
  engine::GameObject* hidden = engine::CreateGameObject("Hidden");
  auto* enabled = engine::CreateGameObject("E")->AddComponent<KW::ButtonInfoHolder>();
  auto* disabled = engine::CreateGameObject("D")->AddComponent<KW::ButtonInfoHolder>();
  KW::Activator a;
  a.SetActive.emplace_back(shown);
  a.SetInactive.emplace_back(hidden);
  a.SetEnable.emplace_back(enabled);
  a.SetDisable.emplace_back(disabled);
  // Neither renderer, behaviour nor collider: each reports and stays as it was.
  auto* body = engine::CreateGameObject("Body")->AddComponent<engine::Rigidbody2D>();
  auto* layout = engine::CreateGameObject("Layout")->AddComponent<engine::ui::RectTransform>();
  // Switched off beforehand, so that a wrongly applied SetEnable would be visible as a change.
  body->SetEnabled(false);
  a.SetEnable.emplace_back(&shown->transform());  // not a component
  a.SetEnable.emplace_back(body);
  a.SetEnable.emplace_back(layout);
  // Old entries are dropped so that the count covers just this Execute: one report each for the
  // transform, the body and the layout.
  engine::Log::ClearEntries();
  a.Execute(true);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(enabled->enabled());
  EXPECT_FALSE(disabled->enabled());
  EXPECT_FALSE(body->enabled());
  std::size_t reports = 0;
  for (const auto& e : engine::Log::Entries()) reports += e.text.find("Assertion Error") != std::string::npos;
  EXPECT_EQ(reports, 3u);
  // With false each list does the opposite, so one Activator serves for both showing and hiding.
  a.Execute(false);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_FALSE(enabled->enabled());
  EXPECT_TRUE(disabled->enabled());
}

}  // namespace
