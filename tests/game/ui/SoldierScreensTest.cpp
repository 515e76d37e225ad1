// The new-soldier screens, driven through their buttons, and the board service that opens them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "data/IBoardService.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Screen.h"
#include "foundation/ListenerType.h"
#include "game/field/FieldTestSupport.h"
#include "ui/battle/BattleScreens.h"
#include "ui/battle/UISoldierGet.h"
#include "ui/battle/UISoliderUnlock.h"

namespace game::test {
namespace {

class SoldierScreensTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    engine::Screen::SetResolution(1080, 1920);
    RegisterBattleScreens();
    exp.OnListener({ListenerType::OnTopLayerPlayerExpChangeEff});
  }
  static UISoldierGet* ShowGet(SoldierGetRequest request) {
    IBoardService::Get()->ShowSoldierGet(request);
    return engine::UIManager::Get<UISoldierGet>();
  }
  // Presses what a player sees: a control that is not shown takes no press.
  static void Tap(const engine::Component* c) {
    ASSERT_TRUE(c);
    engine::InputDriver::TapElement(c->gameObject());
    Step();
  }
  static bool Active(const engine::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
  }
  static bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  static std::string Sounds(const std::string& clip) {
    const auto s = SoundsPlayed();
    return std::to_string(std::count(s.begin(), s.end(), clip));
  }

  EventRecorder exp;
};

// The reveal of each entry, and its timing with and without the box opening.
TEST_F(SoldierScreensTest, EachEntryIsRevealedInTurnAndTheLastConfirmCloses) {
  struct Timing {
    bool box;
    float reveal, card, content;
  };
  for (const Timing& t : {Timing{false, 0.f, 0.17f, 0.66f}, Timing{true, 1.6f, 1.77f, 2.26f}}) {
    SCOPED_TRACE(t.box ? "with the box" : "without the box");
    engine::AudioManager::Reset();
    UISoldierGet* get = ShowGet({t.box, {{1002, 3}, {1005, 1}}, 9});
    ASSERT_TRUE(get);
    EXPECT_EQ(get->layer(), engine::UILayer::PopUp);
    EXPECT_EQ(get->NumText->text(), "x3");
    EXPECT_EQ(Active(get->BoxAnimation.Get()), t.box);
    EXPECT_FALSE(get->BtnSkip->interactable());
    const float start = engine::Time::time();
    auto at = [start] { return engine::Time::time() - start; };
    while (!Active(get->AnimatorItemCard.Get())) Step();
    EXPECT_NEAR(at(), t.reveal, 0.05f);
    EXPECT_TRUE(Active(get->ImgCardBack.Get()));
    while (!Active(get->ItemSoldier.Get())) Step();
    EXPECT_NEAR(at(), t.card, 0.05f);
    // The card cell shows the head entry's soldier at level 1.
    EXPECT_EQ(get->ItemSoldier->txt_name->text(),
              engine::LocalizationManager::GetTranslation("soldier/name/1002"));
    EXPECT_EQ(get->ItemSoldier->txt_starLevel->text(), "1");
    EXPECT_FALSE(Active(get->ImgCardBack.Get()));
    while (!Active(get->ContentUI.Get())) Step();
    EXPECT_NEAR(at(), t.content, 0.05f);
    EXPECT_EQ(Sounds("getCard"), "1");
    EXPECT_FALSE(get->BtnSkip->interactable());  // it never took a press

    Tap(get->BtnConfirm.Get());
    EXPECT_EQ(get->NumText->text(), "x1");
    EXPECT_FALSE(Active(get->ContentUI.Get()));  // the next draw hides it again
    StepReal(0.8f);
    ASSERT_TRUE(Active(get->BtnConfirm.Get()));
    Tap(get->BtnConfirm.Get());
    // The last confirm: the card shrinks, the panel closes 0.2 s later.
    EXPECT_EQ(get->AnimatorItemCard->currentStateName(), "Small");
    EXPECT_FALSE(Active(get->AnimBG.Get()));
    EXPECT_TRUE(engine::UIManager::IsOpen<UISoldierGet>());
    // A second press while it closes finds no entry left and is ignored.
    get->OnConfirm();
    Tap(get->BtnConfirm.Get());
    StepReal(0.25f);
    EXPECT_FALSE(engine::UIManager::IsOpen<UISoldierGet>());
    ASSERT_FALSE(exp.seen.empty());
    EXPECT_EQ(exp.seen.back().value, 9);
    exp.seen.clear();
  }
}

// A grant while the screen shows another queues behind it, also while it closes.
TEST_F(SoldierScreensTest, ALaterGrantQueuesBehindTheCardsShown) {
  UISoldierGet* get = ShowGet({false, {{1002, 1}}, 2});
  ASSERT_TRUE(get);
  EXPECT_EQ(ShowGet({false, {{1005, 2}}, 3}), get);
  StepReal(0.8f);
  Tap(get->BtnConfirm.Get());
  EXPECT_EQ(get->NumText->text(), "x2");
  StepReal(0.8f);
  Tap(get->BtnConfirm.Get());        // the last card: the panel closes...
  ShowGet({false, {{1001, 4}}, 1});  // ...unless another grant comes first
  EXPECT_EQ(get->NumText->text(), "x4");
  EXPECT_TRUE(Active(get->AnimBG.Get()));
  StepReal(0.8f);
  EXPECT_TRUE(engine::UIManager::IsOpen<UISoldierGet>());
  Tap(get->BtnConfirm.Get());
  StepReal(0.25f);
  EXPECT_FALSE(engine::UIManager::IsOpen<UISoldierGet>());
  ASSERT_EQ(exp.seen.size(), 1u);
  EXPECT_EQ(exp.seen[0].value, 6);
}

TEST_F(SoldierScreensTest, TheSkipButtonJumpsToTheReveal) {
  UISoldierGet* get = ShowGet({true, {{1001, 2}}, 0});
  ASSERT_TRUE(get);
  StepReal(0.2f);
  get->OnSkip();
  Step();
  EXPECT_TRUE(Active(get->AnimatorItemCard.Get()));
  EXPECT_FALSE(Active(get->AnimatorBuyCard.Get()));
  StepReal(0.6f);
  EXPECT_TRUE(Active(get->ItemSoldier.Get()));
  EXPECT_TRUE(Active(get->ContentUI.Get()));
  EXPECT_FLOAT_EQ(get->ContentUI->alpha, 1.f);
}

TEST_F(SoldierScreensTest, ARequestWithNoSoldierOpensNothingButStillShowsTheExperience) {
  EXPECT_FALSE(ShowGet({false, {}, 4}));
  ASSERT_EQ(exp.seen.size(), 1u);
  EXPECT_EQ(exp.seen[0].value, 4);
}

TEST_F(SoldierScreensTest, TheUnlockScreenAnnouncesItsSoldierAndTakesNoPressForHalfASecond) {
  auto data = std::make_shared<UISoliderUnlockData>();
  data->soldierId = 1003;
  auto* unlock = engine::UIManager::Open<UISoliderUnlock>(data);
  ASSERT_TRUE(unlock);
  const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(1003);
  ASSERT_TRUE(row);
  EXPECT_EQ(unlock->TextSoldierName->text(),
            engine::LocalizationManager::GetTranslation(row->NameID));
  EXPECT_EQ(unlock->ImgSoldierHead->sprite().name, "long_" + row->HeadIcon);
  Tap(unlock->BtnConfirm.Get());
  StepReal(0.4f);
  EXPECT_TRUE(Active(unlock->PanelUI.Get()));  // the press was not taken
  StepReal(0.15f);
  Tap(unlock->BtnConfirm.Get());
  EXPECT_FALSE(Active(unlock->PanelUI.Get()));
  EXPECT_EQ(unlock->Effect_CardUnlockGet->currentStateName(), "End");
  StepReal(0.9f);
  EXPECT_TRUE(engine::UIManager::IsOpen<UISoliderUnlock>());
  StepReal(0.15f);
  EXPECT_FALSE(engine::UIManager::IsOpen<UISoliderUnlock>());

  // An empty record announces the first soldier.
  unlock = engine::UIManager::Open<UISoliderUnlock>();
  ASSERT_TRUE(unlock);
  EXPECT_EQ(unlock->GetData<UISoliderUnlockData>()->soldierId, 1001);
}

}  // namespace
}  // namespace game::test
