// The home top bar as grants drive it: icons per amount, the bring-to-front window, the
// counters' rolls and instant refreshes, the stepped level bar with its level-up screen, and
// what the arrange screen and the tavern ask of it.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "config/ConstValue.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/ShopManager.h"
#include "engine/panels/UIManager.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/NumberUtil.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/battle/ITopLayer.h"
#include "ui/home/UICommonTips.h"
#include "ui/home/UITopLayer.h"

namespace game::test {
namespace {

// Drives the bar through the item store, the player data and the event bus, then reads the result
// from its texts, slider, icon panels and place among its siblings. Money, gem, pass and honor
// changes go through AddItemNum or DelItemNum, while experience is set first and then announced by
// an event with the gain. Time passes only through Step and Hold, so the checks depend on the
// bar's delays. Screens opened by the bar are recorded in PanelLog, which SetUp clears, and sent
// events in sdk. Tests that loop over cases close all panels and step a frame, so each case gets a
// new bar.
class TopBarTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    ISdkFacade::Register(&sdk);
    PanelLog().clear();
    engine::UIManager::Register<RecordedPanel<20>>(UITopLayer::kLevelUpPanel,
                                                   engine::UILayer::PopUp);
    engine::UIManager::Register<RecordedPanel<21>>(UITopLayer::kPlayerLevelPanel,
                                                   engine::UILayer::PopUp);
  }
  // The cast gives null when nothing opened or the panel is of another type, so callers assert the
  // result before using it.
  static UITopLayer* Open() {
    return dynamic_cast<UITopLayer*>(engine::UIManager::OpenByName(ITopLayer::kName));
  }
  static ItemListData& Items() { return GameDataMgr::Instance().ItemListData(); }
  static PlayerDataInfo& Player() { return GameDataMgr::Instance().PlayerData(); }
  // Looks at direct children and at their own active flag, so an icon counts as shown even when a
  // parent such as the level block is hidden.
  static int ShownIcons(const engine::Transform* panel) {
    int n = 0;
    for (int i = 0; i < panel->childCount(); ++i)
      if (panel->GetChild(i)->gameObject()->activeSelf()) ++n;
    return n;
  }
  static int Raised(const char* name) {
    int n = 0;
    for (const auto& p : PanelLog()) n += p.name == name;
    return n;
  }
  FakeSdk sdk;
};

TEST_F(TopBarTest, EachBurstFliesIconsByItsTable) {
  struct Case {
    std::span<const int> table;
    std::int64_t amount;
    int icons;
  };
  // An amount between two thresholds keeps the lower count: 5 money still flies 2 icons and 6
  // flies 3. Amounts past the end stay at the last entry, so 1 << 30 gives 15 like 300. IconIndex
  // counts from zero, hence the added 1.
  const Case cases[] = {
      {UITopLayer::_CrashCount, 1, 1},        {UITopLayer::_CrashCount, 2, 2},
      {UITopLayer::_CrashCount, 5, 2},        {UITopLayer::_CrashCount, 6, 3},
      {UITopLayer::_CrashCount, 299, 14},     {UITopLayer::_CrashCount, 300, 15},
      {UITopLayer::_CrashCount, 1 << 30, 15}, {UITopLayer::_GemsCount, 1, 1},
      {UITopLayer::_GemsCount, 2, 1},         {UITopLayer::_GemsCount, 3, 2},
      {UITopLayer::_HonorCount, 2, 1},        {UITopLayer::_LevelCount, 12, 3},
      {UITopLayer::_LevelCount, 13, 4},       {UITopLayer::_PassCount, 3, 3},
      {UITopLayer::_PassCount, 4, 4},         {UITopLayer::_PassCount, 50, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UITopLayer::IconIndex(c.table, c.amount) + 1, c.icons) << c.amount;

  // On the bar: the icons of a burst are all out once the last has started.
  UITopLayer* bar = Open();
  ASSERT_TRUE(bar);
  // The item grants start their bursts by themselves, but the experience needs its event after the
  // value is set. By the table above the bursts are 3, 4 and 5 icons, and the gem panel has to
  // stay empty because no gem was granted.
  Items().AddItemNum(ConstValue::ITEM_MONEY, 6);
  Player().SetPlayerExp(13);
  EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerPlayerExpChangeEff,
                                           EventArgs::Of(std::int32_t{13}));
  Items().AddItemNum(ConstValue::ITEM_PASS, 50);
  Hold(0.2f);
  EXPECT_EQ(ShownIcons(bar->PanelCrash.Get()), 3);
  EXPECT_EQ(ShownIcons(bar->PanelLevel.Get()), 4);
  EXPECT_EQ(ShownIcons(bar->PanelPass.Get()), 5);
  EXPECT_EQ(ShownIcons(bar->PanelGems.Get()), 0);
  // Each icon lands, lights its light and is hidden again.
  Hold(4.f);
  EXPECT_EQ(ShownIcons(bar->PanelCrash.Get()), 0);
  for (const auto& light : bar->_EffectCrashLight) EXPECT_FALSE(light->activeSelf());
  // There is one light for each position in _CrashPos.
  EXPECT_EQ(bar->_EffectCrashLight.size(), bar->_CrashPos.size());
}

TEST_F(TopBarTest, NothingFliesForNoGainOrAPayloadOfTheWrongType) {
  UITopLayer* bar = Open();
  ASSERT_TRUE(bar);
  auto& bus = EventListenerManager::Instance();
  // The first two events carry a zero gain. The next two carry 50 in the wrong integer width: the
  // experience event is sent elsewhere as 32 bits, so its 64 bit form has to be ignored.
  bus.Trigger(ListenerType::OnTopLayerPlayerExpChangeEff, EventArgs::Of(std::int32_t{0}));
  bus.Trigger(ListenerType::OnTopLayerPassExpChangeEff, EventArgs::Of(std::int64_t{0}));
  bus.Trigger(ListenerType::OnTopLayerGoldChangeEff, EventArgs::Of(std::int32_t{50}));
  bus.Trigger(ListenerType::OnTopLayerPlayerExpChangeEff, EventArgs::Of(std::int64_t{50}));
  Hold(0.3f);
  for (const auto* panel : {bar->PanelCrash.Get(), bar->PanelLevel.Get(), bar->PanelPass.Get()})
    EXPECT_EQ(ShownIcons(panel), 0);
  Hold(2.f);
  // The longer wait gives a wrongly started level roll time to finish, and no level-up screen may
  // have opened.
  EXPECT_EQ(PanelLog().size(), 0u);
}

TEST_F(TopBarTest, ABurstKeepsTheBarInFrontForItsWindow) {
  struct Case {
    std::int64_t amount;
    float window;  // 2 + 0.07 k
  };
  // k is the icon index, one less than the icon count: 300 money flies 15 icons, so k is 14 and
  // the window is 2 + 0.98 = 2.98 seconds.
  for (const Case c : {Case{1, 2.f}, Case{20, 2.28f}, Case{300, 2.98f}}) {
    UITopLayer* bar = Open();
    ASSERT_TRUE(bar);
    // A second panel in the layer is needed to tell front from back; alone, the bar would be first
    // and last at once.
    engine::UIManager::Open<UICommonTips>(engine::UILayer::PopUp);
    bar->transform()->SetAsFirstSibling();
    const int last = bar->transform()->parent()->childCount() - 1;
    Items().AddItemNum(ConstValue::ITEM_MONEY, c.amount);
    EXPECT_EQ(bar->transform()->GetSiblingIndex(), last) << c.amount;
    // The two checks stand 0.05 seconds before and after the end of the window, which leaves room
    // for frame rounding.
    Hold(c.window - 0.05f);
    EXPECT_EQ(bar->transform()->GetSiblingIndex(), last) << c.amount;
    Hold(0.1f);
    EXPECT_EQ(bar->transform()->GetSiblingIndex(), 0) << c.amount;
    engine::UIManager::CloseAll();
    Step();  // closed panels leave their layer
  }

  // A second burst replaces the running window; medals never bring the bar forward.
  UITopLayer* bar = Open();
  ASSERT_TRUE(bar);
  engine::UIManager::Open<UICommonTips>(engine::UILayer::PopUp);
  bar->transform()->SetAsFirstSibling();
  Items().AddItemNum(ConstValue::ITEM_PASS, 3);
  EXPECT_EQ(bar->transform()->GetSiblingIndex(), 0);
  Items().AddItemNum(ConstValue::ITEM_GEM, 1);
  // The first window would end at 2 seconds. The second gem at 1.5 moves the end to 3.5, so the
  // bar is still raised at 2.5 and back at 3.6. It has to return to place 0, so the second burst
  // must not save the raised place as the one to go back to.
  Hold(1.5f);
  Items().AddItemNum(ConstValue::ITEM_GEM, 1);
  Hold(1.f);
  EXPECT_NE(bar->transform()->GetSiblingIndex(), 0);
  Hold(1.1f);
  EXPECT_EQ(bar->transform()->GetSiblingIndex(), 0);
}

TEST_F(TopBarTest, ACounterRollsUpAfterItsDelayAndASpendShowsTheBalanceAtOnce) {
  UITopLayer* bar = Open();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->TextMoney->text(), NumberUtil::UnitFormat(Items().GetMoneyNum()));
  const std::int64_t start = Items().GetMoneyNum();
  Items().AddItemNum(ConstValue::ITEM_MONEY, 1000);
  // The store holds the new balance at once, but after 1.2 seconds the text still shows the old
  // one; by 2.4 seconds the roll has ended.
  Hold(1.2f);
  EXPECT_EQ(bar->TextMoney->text(), NumberUtil::UnitFormat(start));
  Hold(1.2f);
  EXPECT_EQ(bar->TextMoney->text(), NumberUtil::UnitFormat(start + 1000));

  // A spend skips the delay and the roll, and flies no icons.
  Items().DelItemNum(ConstValue::ITEM_MONEY, 400);
  EXPECT_EQ(bar->TextMoney->text(), NumberUtil::UnitFormat(start + 600));
  Hold(0.3f);
  EXPECT_EQ(ShownIcons(bar->PanelCrash.Get()), 0);
}

// Two grants in a row, then a spend before either roll has started: the first roll, no longer
// held, once rolled up to its older (higher) balance.
TEST_F(TopBarTest, ASpendAfterTwoGrantsIsNotUndoneByTheEarlierRoll) {
  struct Case {
    std::int32_t item;
    // A pointer to member lets one body check all three counters.
    engine::Handle<engine::Text> UITopLayer::*text;
  };
  for (const Case c : {Case{ConstValue::ITEM_MONEY, &UITopLayer::TextMoney},
                       Case{ConstValue::ITEM_GEM, &UITopLayer::TextGem},
                       Case{ConstValue::ITEM_HONOR, &UITopLayer::TextHonor}}) {
    UITopLayer* bar = Open();
    ASSERT_TRUE(bar);
    Items().AddItemNum(c.item, 500);
    Hold(0.5f);
    Items().AddItemNum(c.item, 300);
    Hold(0.3f);
    // The grants come at 0 and 0.5 seconds and the spend at 0.8, before either roll starts. The
    // two grants total 800, so 700 can be paid whatever the opening balance, and the text has to
    // stay at start + 100 rather than climb to the first roll's start + 500.
    ASSERT_TRUE(Items().DelItemNum(c.item, 700));
    const std::string balance = NumberUtil::UnitFormat(Items().GetItemNum(c.item));
    EXPECT_EQ(((*bar).*c.text)->text(), balance) << c.item;
    // Three seconds outlast both rolls, so a late one would have overwritten the text by now.
    Hold(3.f);
    EXPECT_EQ(((*bar).*c.text)->text(), balance) << c.item;
    engine::UIManager::CloseAll();
    Step();  // closed panels leave their layer
  }

  // Grants alone still end on the last balance.
  UITopLayer* bar = Open();
  ASSERT_TRUE(bar);
  const std::int64_t start = Items().GetMoneyNum();
  Items().AddItemNum(ConstValue::ITEM_MONEY, 500);
  Hold(0.5f);
  Items().AddItemNum(ConstValue::ITEM_MONEY, 300);
  Hold(3.f);
  EXPECT_EQ(bar->TextMoney->text(), NumberUtil::UnitFormat(start + 800));
}

// Shipped levels: 2 from 60 experience, 3 from 190, 4 from 390.
TEST_F(TopBarTest, TheLevelBarStepsOncePerFrameAndEndsOnTheNewExperience) {
  struct Case {
    std::int32_t pre;
    std::int32_t gain;
    int steps;
    float by;
  };
  // A step is a twentieth of the gain but at least 1: 45 gives 2.25 and 20 steps, while 7 gives 7
  // steps of 1. The expected count is one higher because the bar first jumps back to the old
  // experience.
  for (const Case c : {Case{70, 45, 21, 2.25f}, Case{70, 7, 8, 1.f}, Case{70, 20, 21, 1.f}}) {
    UITopLayer* bar = Open();
    ASSERT_TRUE(bar);
    Player().SetPlayerExp(c.pre + c.gain);
    // This shows the new experience at once, 115 in the first case, so the jump back to 70 is a
    // visible change and becomes the first recorded value.
    bar->OnShowPlayerLevel();
    EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerPlayerExpChangeEff,
                                             EventArgs::Of(c.gain));
    std::vector<float> shown;
    float last = bar->SliderLevel->value();
    for (int frame = 0; frame < 150; ++frame) {
      Step();
      const float v = bar->SliderLevel->value();
      // Only changes are recorded, so the frames of the delay do not count, and two steps in one
      // frame would make the list too short.
      if (v != last) shown.push_back(v);
      last = v;
    }
    ASSERT_EQ(static_cast<int>(shown.size()), c.steps) << c.gain;
    // Level 2 runs from 60 to 190, a span of 130, so 70 experience fills 10/130 of the bar.
    EXPECT_NEAR(shown.front(), (c.pre - 60) / 130.f, 1e-5f) << c.gain;
    EXPECT_NEAR(shown[1] - shown[0], c.by / 130.f, 1e-5f) << c.gain;
    EXPECT_FLOAT_EQ(shown.back(), (c.pre + c.gain - 60) / 130.f) << c.gain;
    EXPECT_EQ(bar->TextLevel->text(), "Lv 2");
    engine::UIManager::CloseAll();
    Step();  // closed panels leave their layer
  }
  EXPECT_EQ(Raised(UITopLayer::kLevelUpPanel), 0);
}

TEST_F(TopBarTest, CrossingLevelsOpensTheLevelUpScreenOnceAfterTheLastStep) {
  // Opened at level 2 with the level block hidden: a gain inside the level opens nothing.
  Player().SetPlayerExp(70);
  UITopLayer* bar = Open();
  ASSERT_TRUE(bar);
  auto gain = [](std::int32_t exp) {
    const std::int32_t before = Player().PlayerExp();
    Player().SetPlayerExp(exp);
    EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerPlayerExpChangeEff,
                                             EventArgs::Of(exp - before));
  };
  gain(77);
  Hold(2.f);
  EXPECT_EQ(Raised(UITopLayer::kLevelUpPanel), 0);

  // 77 to 400 passes levels 3 (190) and 4 (390) in 21 steps: one level-up screen, at the end.
  bar->OnShowPlayerLevel();
  // The gain of 323 makes steps of 16.15. Level 3 is passed at the seventh step (190.05), yet no
  // screen may open there; level 4 is reached only with the last step, from 383.85 to 400.
  gain(400);
  Hold(1.27f);
  EXPECT_EQ(Raised(UITopLayer::kLevelUpPanel), 0);
  Step(19);
  EXPECT_EQ(Raised(UITopLayer::kLevelUpPanel), 0);
  Step(3);
  EXPECT_EQ(Raised(UITopLayer::kLevelUpPanel), 1);
  EXPECT_EQ(bar->curPlayerLv, 4);
  EXPECT_EQ(bar->TextLevel->text(), "Lv 4");
  Hold(2.f);
  EXPECT_EQ(Raised(UITopLayer::kLevelUpPanel), 1);
}

TEST_F(TopBarTest, TheLevelBlockShowsFullAtTheTopAndTheMarkForUnclaimedRewards) {
  UITopLayer* bar = Open();
  ASSERT_TRUE(bar);
  EXPECT_FALSE(Active(bar->ContentLevel));  // no opener asks for it in the record

  Player().SetPlayerExp(200);
  bar->OnShowPlayerLevel();
  EXPECT_TRUE(Active(bar->ContentLevel));
  EXPECT_EQ(bar->TextLevel->text(), "Lv 3");
  // Level 3 runs from 190 to 390, so 200 experience is 10 of 200.
  EXPECT_NEAR(bar->SliderLevel->value(), 10.f / 200.f, 1e-5f);
  EXPECT_TRUE(Active(bar->GetMark));
  // At level 3 the mark stays until the rewards of levels 1, 2 and 3 are all recorded, and it is
  // read again after the claim event.
  Items().RecordLevelReward(1);
  Items().RecordLevelReward(2);
  EventListenerManager::Instance().Trigger(ListenerType::ClaimLevelReward);
  EXPECT_TRUE(Active(bar->GetMark));
  Items().RecordLevelReward(3);
  EventListenerManager::Instance().Trigger(ListenerType::ClaimLevelReward);
  EXPECT_FALSE(Active(bar->GetMark));

  // Far past the last level there is no next one to measure against, so the slider has to stand at
  // 1.
  Player().SetPlayerExp(100000000);
  bar->OnShowPlayerLevel();
  EXPECT_FLOAT_EQ(bar->SliderLevel->value(), 1.f);
}

// What the arrange screen and the tavern use: opened by name on either layer, the level block
// hidden and shown again, and closing leaves no listener behind.
TEST_F(TopBarTest, TheArrangeScreensUseOfTheBar) {
  engine::UIPanel* panel = engine::UIManager::OpenByName(ITopLayer::kName, engine::UILayer::Common);
  auto* top = dynamic_cast<ITopLayer*>(panel);
  ASSERT_TRUE(top);
  auto* bar = dynamic_cast<UITopLayer*>(panel);
  top->OnShowPlayerLevel();
  EXPECT_TRUE(Active(bar->ContentLevel));
  top->OnHidePlayerLevel();
  EXPECT_FALSE(Active(bar->ContentLevel));
  EXPECT_TRUE(Active(bar->TextMoney));

  auto& bus = EventListenerManager::Instance();
  // The count of 1 shows that the bar is the sole listener, so the zeros after closing prove that
  // it removed its own.
  EXPECT_EQ(bus.ListenerCount(ListenerType::OnTopLayerGoldChangeEff), 1u);
  engine::UIManager::CloseByName(ITopLayer::kName);
  for (std::string_view e :
       {ListenerType::OnTopLayerGoldChangeEff, ListenerType::OnTopLayerPlayerExpChangeEff,
        ListenerType::ClaimLevelReward, ListenerType::OnTopLayerUpTop})
    EXPECT_EQ(bus.ListenerCount(e), 0u) << e;
  // A grant with no bar open has nothing to check; it has to pass without reaching the closed
  // panel.
  Items().AddItemNum(ConstValue::ITEM_MONEY, 100);
  Hold(2.f);
}

TEST_F(TopBarTest, TheButtonsOpenTheShopSectionsAndThePlayerLevelScreen) {
  UITopLayer* bar = Open();
  ASSERT_TRUE(bar);
  Tap(bar->BtnAddGem.Get());
  EXPECT_EQ(ShopManager::Instance().evenid, 2);
  Tap(bar->BtnAddMoney.Get());
  EXPECT_EQ(ShopManager::Instance().evenid, 3);

  // The level block is hidden when the bar opens, so it is shown before the tap.
  bar->OnShowPlayerLevel();
  Tap(bar->ContentLevel.Get());
  EXPECT_EQ(Raised(UITopLayer::kPlayerLevelPanel), 1);
  // The list covers the whole test, so this also shows that the gem and money buttons sent no
  // event.
  ASSERT_EQ(sdk.EventNames(), std::vector<std::string>{"playerClickEntrance"});
  EXPECT_EQ(sdk.events[0].second, (ISdkFacade::EventParams{{"entrance", "1"}}));
}

TEST_F(TopBarTest, BringingUpAndResettingTheBarsPlace) {
  UITopLayer* bar = Open();
  ASSERT_TRUE(bar);
  engine::UIManager::Open<UICommonTips>(engine::UILayer::PopUp);
  bar->transform()->SetAsFirstSibling();
  auto& bus = EventListenerManager::Instance();
  bus.Trigger(ListenerType::OnTopLayerUpTop);
  // With two panels in the layer the front place is 1. Both index fields keep the place the bar
  // came from, 0, and the reset returns it there and sets them to -1, which stands for no saved
  // place.
  EXPECT_EQ(bar->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(bar->curTransformIndex, 0);
  EXPECT_EQ(bar->lastTransformIndex, 0);
  bus.Trigger(ListenerType::OnTopLayerResetTop);
  EXPECT_EQ(bar->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(bar->curTransformIndex, -1);
  EXPECT_EQ(bar->lastTransformIndex, -1);
}

}  // namespace
}  // namespace game::test
