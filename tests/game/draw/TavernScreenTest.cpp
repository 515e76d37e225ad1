// The tavern screen, its odds tips and its experience bar, pressed as a player does.
#include <gtest/gtest.h>

#include "data/PlayerDataInfo.h"
#include "engine/anim/Animator.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Toggle.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/draw/TavernFixture.h"
#include "game/field/FakeGuide.h"
#include "ui/home/UILayout.h"

namespace game::test {
namespace {

// ---- odds tips -----------------------------------------------------------------------------

class OddsTipTest : public TavernTest {
 protected:
  // Builds a tip alone on its own 1000 by 900 node under the UI root, so the odds text can be
  // checked without opening the tavern screen.
  ItemSlotTip* MakeTip() {
    auto* root = engine::UIManager::Root();
    return ItemSlotTip::Build(
        *layout::Node("Tip", root->transform(), {}, {1000.f, 900.f})->gameObject());
  }
  // Takes the weight first but fills the record as card list, weight, hero flag. The weight is a
  // plain share of the pool, not a percentage.
  static TipSoldierData Record(std::int32_t weight, std::vector<std::int32_t> cards, bool hero) {
    return {std::move(cards), weight, hero};
  }
  // Reads the object's own active flag, not that of its parents, so a hidden parent does not make
  // a row count as hidden. Null counts as not shown.
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  // A row that has no line at all counts the same as one whose line is hidden.
  static bool LineShown(const ItemSlotTipRatio* r) {
    return r->line && r->line->gameObject()->activeSelf();
  }
};

// The array index is the rarity and picks the row: 1 is Common, 2 Rare, 3 Epic. A share is the
// weight over the sum of both arrays, here 60 + 30 + 10 = 100, so the hero block shows 10% and not
// 100% of its own weight.
TEST_F(OddsTipTest, EachQualityShowsItsShareOfTheWholePoolAndItsCards) {
  TipDataArray soldiers, heroes;
  // Flags the slots that stay empty as well, so the whole array reads as heroes and not just the
  // slot filled below.
  for (auto& h : heroes) h.isHero = true;
  soldiers[1] = Record(60, {1001, 1002}, false);
  soldiers[2] = Record(30, {1004}, false);
  heroes[3] = Record(10, {10401}, true);
  ItemSlotTip* tip = MakeTip();
  tip->SetData(soldiers, heroes);

  const ItemSlotTipBlock& s = *tip->ItemSlotTipBlockS;
  EXPECT_FALSE(Shown(s.ItemSlotTipRatioR.Get()));
  EXPECT_FALSE(Shown(s.ItemSlotTipRatioE.Get()));
  ASSERT_TRUE(Shown(s.ItemSlotTipRatioL.Get()));
  ASSERT_TRUE(Shown(s.ItemSlotTipRatioN.Get()));
  EXPECT_EQ(s.ItemSlotTipRatioL->TxtTitleRate->text(), "Rare:30%");
  EXPECT_EQ(s.ItemSlotTipRatioN->TxtTitleRate->text(), "Common:60%");
  EXPECT_EQ(s.ItemSlotTipRatioN->TxtItems->text(),
            "Brawler\n" + engine::LocalizationManager::GetTranslation("soldier/name/1002") + "\n");
  // Two cards give two line breaks in the item text; the line's text holds one more, three in all.
  EXPECT_EQ(s.ItemSlotTipRatioN->lineText->text(), "\n\n\n");
  // The line parts a row from the next shown row below it, so the last shown row has none: Common
  // here, and Epic in the hero block, where it stands alone.
  EXPECT_TRUE(LineShown(s.ItemSlotTipRatioL.Get()));
  EXPECT_FALSE(LineShown(s.ItemSlotTipRatioN.Get()));

  const ItemSlotTipBlock& h = *tip->ItemSlotTipBlockH;
  EXPECT_FALSE(Shown(h.ItemSlotTipRatioR.Get()));
  ASSERT_TRUE(Shown(h.ItemSlotTipRatioE.Get()));
  EXPECT_FALSE(Shown(h.ItemSlotTipRatioL.Get()));
  EXPECT_EQ(h.ItemSlotTipRatioE->TxtTitleRate->text(), "Epic:10%");
  EXPECT_EQ(h.ItemSlotTipRatioE->TxtItems->text(), "Darkness\n");
  EXPECT_FALSE(LineShown(h.ItemSlotTipRatioE.Get()));
}

// Three equal weights of 1 make 100 / 3 each, which is cut to 33.33. The hero array keeps its
// default records, so its block has no weight to show.
TEST_F(OddsTipTest, SharesHaveAtMostTwoDecimalsAndABlockWithoutWeightShowsNoRow) {
  TipDataArray soldiers, heroes;
  soldiers[1] = Record(1, {1001}, false);
  soldiers[2] = Record(1, {1001}, false);
  soldiers[3] = Record(1, {1001}, false);
  ItemSlotTip* tip = MakeTip();
  tip->SetData(soldiers, heroes);
  for (auto* row : {tip->ItemSlotTipBlockS->ItemSlotTipRatioE.Get(),
                    tip->ItemSlotTipBlockS->ItemSlotTipRatioL.Get(),
                    tip->ItemSlotTipBlockS->ItemSlotTipRatioN.Get()}) {
    // Compares from the colon on, because the quality name before it differs from row to row.
    const std::string title = row->TxtTitleRate->text();
    EXPECT_EQ(title.substr(title.find(':')), ":33.33%");
  }
  const ItemSlotTipBlock& h = *tip->ItemSlotTipBlockH;
  for (auto* row :
       {h.ItemSlotTipRatioR.Get(), h.ItemSlotTipRatioE.Get(), h.ItemSlotTipRatioL.Get()})
    EXPECT_FALSE(Shown(row));
  // Two decimals are the upper limit, not a fixed width: 12.5 is not padded to 12.50.
  EXPECT_EQ(ItemSlotTipBlock::GetRatioString(4, 12.5f), "Legendary:12.5%");
}

// ---- experience bar ------------------------------------------------------------------------

class EnergyBarTest : public TavernTest {
 protected:
  // A fatal failure in the base set-up only leaves that function, so it is tested for before going
  // on. The milestones are loaded before the tavern opens, and the bar is taken from the opened
  // screen.
  void SetUp() override {
    TavernTest::SetUp();
    if (HasFatalFailure()) return;
    // Chests at 100 and 200; rewards 50 gems, then one soldier box item (shipped rewards).
    LoadShippedConfigWithCell("Constant", "45", "numValues", "100;200");
    UsePools();
    ASSERT_TRUE(OpenTavern());
    bar = Tavern()->ItemDrawEnergy.Get();
    ASSERT_TRUE(bar);
  }
  // Looks the chest up afresh at each call, since opening one moves the bar on to the next. Gives
  // null when the chest or its child is absent, which IsReady reads as not ready.
  engine::GameObject* Ready() const {
    engine::Transform* t = bar->Chest() ? bar->Chest()->transform()->Find("openAction") : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  bool IsReady() const { return Ready() && Ready()->activeSelf(); }
  // A failed assertion here ends only this helper; the calling test runs on.
  void PressChest() {
    ASSERT_TRUE(bar->Chest());
    Tap(bar->Chest()->GetComponent<engine::Button>());
  }
  // Belongs to the open tavern screen, so a test that closes and reopens the screen has to fetch
  // it again.
  ItemDrawEnergy* bar = nullptr;
};

TEST_F(EnergyBarTest, AReadyChestOpensGrantsItsRewardAndKeepsTheLeftover) {
  EXPECT_EQ(bar->TextProgress->text(), "0/100");
  Counters().SetTavernExp(130);
  // 130 of 100 would be 1.3; the fill stops at 1 while the text keeps the real count.
  EXPECT_FLOAT_EQ(bar->ImgProgress->fillAmount(), 1.f);
  EXPECT_EQ(bar->TextProgress->text(), "130/100");
  EXPECT_TRUE(IsReady());
  const std::int64_t gems = Balance(ConstValue::ITEM_GEM);
  // Taken after the experience is set, so that only writes made by the press are counted.
  const std::uint64_t writes = engine::PlayerPrefs::Store().WriteCount();
  PressChest();
  // The reward, the reduced experience and the next chest's index go to the store in a single
  // write.
  EXPECT_EQ(engine::PlayerPrefs::Store().WriteCount() - writes, 1u);
  EXPECT_EQ(Balance(ConstValue::ITEM_GEM) - gems, 50);
  // Opening takes off the milestone and not the whole count: 130 - 100 = 30, which then counts
  // towards the second chest at 200.
  EXPECT_EQ(Counters().TavernExp(), 30);
  EXPECT_EQ(Counters().SelfBoxIdx(), 1);
  EXPECT_EQ(StoredRecord().DrawHero_Times, 30);
  EXPECT_EQ(bar->TextProgress->text(), "30/200");
  EXPECT_FALSE(IsReady());
  const auto* sent = LastSent("claimDrawBox");
  ASSERT_TRUE(sent);
  EXPECT_EQ(*sent, (ISdkFacade::EventParams{{"level", "1"}, {"treasureBox", "200001"}}));

  // Not ready: the press shows the reward tip and grants nothing.
  PressChest();
  EXPECT_TRUE(bar->ItemBoxTip->activeSelf());
  EXPECT_EQ(Counters().TavernExp(), 30);
  // The last chest starts the cycle again at the first, with the leftover.
  Counters().SetTavernExp(230);
  // The second chest is now the current one, so 230 is measured against 200. Opening it leaves 30
  // and takes the index from 1 back to 0.
  EXPECT_TRUE(IsReady());
  PressChest();
  EXPECT_EQ(Counters().SelfBoxIdx(), 0);
  EXPECT_EQ(Counters().TavernExp(), 30);
  EXPECT_EQ(bar->TextProgress->text(), "30/100");
}

TEST_F(EnergyBarTest, TheRewardTipShowsTheCountAndTheItem) {
  bar->ShowBoxTip(0);
  // Reads a text of the tip by its child's name; a renamed child breaks the lookup.
  auto text = [this](const char* name) {
    return bar->ItemBoxTip->transform()
        ->Find(name)
        ->gameObject()
        ->GetComponent<engine::Text>()
        ->text();
  };
  EXPECT_EQ(text("TextCnt"), "x50");
  EXPECT_EQ(text("TextDesc"), engine::LocalizationManager::GetTranslation("item/name/200001"));
}

// With a milestone of 0, any experience would count as enough and the fill would be 10 / 0. The
// bar has to stay empty and the chest shut.
TEST_F(EnergyBarTest, AMilestoneOfNothingFillsNothingAndOpensNothing) {
  // The set-up already opened the tavern with milestones of 100 and 200, so it is closed and
  // opened again on the new ones.
  engine::UIManager::Close<UITavernLayer>();
  Step();
  LoadShippedConfigWithCell("Constant", "45", "numValues", "0;200");
  UsePools();
  ASSERT_TRUE(OpenTavern());
  bar = Tavern()->ItemDrawEnergy.Get();
  Counters().SetTavernExp(10);
  EXPECT_FLOAT_EQ(bar->ImgProgress->fillAmount(), 0.f);
  const std::int64_t gems = Balance(ConstValue::ITEM_GEM);
  // Calls the opening directly instead of pressing the chest, so the refusal is tested in the
  // opening itself.
  bar->openBtnBox(0);
  EXPECT_EQ(Balance(ConstValue::ITEM_GEM), gems);
  EXPECT_EQ(Counters().SelfBoxIdx(), 0);
  EXPECT_EQ(Counters().TavernExp(), 10);
}

// ---- the screen ----------------------------------------------------------------------------

class TavernScreenTest : public TavernTest {};

TEST_F(TavernScreenTest, APressAnywhereHidesEveryTipButTheOneItOpens) {
  ASSERT_TRUE(OpenTavern());
  ItemSlotTip* gemTip = GemSlot()->ItemSlotTip.Get();
  ItemSlotTip* cashTip = CashSlot()->ItemSlotTip.Get();
  EXPECT_TRUE(gemTip->gameObject()->activeSelf());  // filled and shown when bound
  // A raw tap at a screen position, not on a chosen button; the step lets the screen handle it
  // before the tips are checked.
  engine::InputDriver::Tap(540.f, 100.f);
  Step();
  EXPECT_FALSE(gemTip->gameObject()->activeSelf());
  EXPECT_FALSE(cashTip->gameObject()->activeSelf());

  Tap(GemSlot()->BtnTip.Get());
  EXPECT_TRUE(gemTip->gameObject()->activeSelf());
  EXPECT_EQ(gemTip->canvas->sortingOrder, ItemSlotTip::kShownSortingOrder);
  // One press does both jobs: it hides the gem slot's tip and shows the tip of the button pressed.
  Tap(Tavern()->ItemDrawEnergy->LeftCardTipsBtn.Get());
  EXPECT_FALSE(gemTip->gameObject()->activeSelf());
  EXPECT_TRUE(Tavern()->ItemDrawEnergy->LeftCardTips->activeSelf());
  engine::InputDriver::Tap(540.f, 100.f);
  Step();
  EXPECT_FALSE(Tavern()->ItemDrawEnergy->LeftCardTips->activeSelf());

  // The screen's own tips, shown by the event with both record arrays.
  TipDataArray soldiers, heroes;
  // The only weight in either array, so its share is 5 of 5, or 100%.
  heroes[2] = {{10002}, 5, true};
  EventListenerManager::Instance().Trigger(ListenerType::OnShowTavernTips,
                                           EventArgs::Of(soldiers, heroes, true));
  EXPECT_TRUE(Tavern()->itemHeroSlotTip->gameObject()->activeSelf());
  EXPECT_FALSE(Tavern()->itemSoldierSlotTip->gameObject()->activeSelf());
  EXPECT_EQ(Tavern()->itemHeroSlotTip->ItemSlotTipBlockH->ItemSlotTipRatioL->TxtTitleRate->text(),
            "Rare:100%");
}

TEST_F(TavernScreenTest, TheSlotsShowTheirPoolsPricesAndTheTurnOfTheNextHero) {
  // While this flag is set the first single gem draw is free, so it is cleared to have the slot
  // show its ordinary price.
  Counters().SetHeroPoolFirst(false);
  ASSERT_TRUE(OpenTavern());
  EXPECT_EQ(GemSlot()->TextPriceOne->text(), "250");
  // Ten draws cost nine times the single price, for gems (9 x 250) and for cash (9 x 6000) alike.
  EXPECT_EQ(GemSlot()->TextPriceTen->text(), "2250");
  EXPECT_EQ(CashSlot()->TextPriceOne->text(), "6000");
  EXPECT_EQ(CashSlot()->TextPriceTen->text(), "54000");
  EXPECT_TRUE(GemSlot()->isHeroPool);
  EXPECT_FALSE(CashSlot()->isHeroPool);
  EXPECT_EQ(GemSlot()->OneBuyTips->text(), "A capo within 10 draws");
  // Shipped pool 101: soldier groups of rarity 0 to 3 weigh 45, 32, 17 and 6, hero groups of
  // rarity 1 to 3 weigh 70, 24 and 6 (200 in all).
  EXPECT_EQ(GemSlot()->_tipSoldierData[1].weight, 32);
  EXPECT_EQ(GemSlot()->_tipHeroData[3].cardList, (std::vector<std::int32_t>{10401, 10403}));
  // 6 of the 200 is 3%. Measured against the hero groups alone it would be 6%.
  EXPECT_EQ(GemSlot()->ItemSlotTip->ItemSlotTipBlockH->ItemSlotTipRatioE->TxtTitleRate->text(),
            "Epic:3%");
  // The guarantee list holds the same heroes as the pool's rarity 3 group.
  EXPECT_EQ(GemSlot()->heroGuaranteeList, (std::vector<std::int32_t>{10401, 10403}));
}

TEST_F(TavernScreenTest, TheScreenClosesOnTheSwitchHomeAndOnItsCloseEvent) {
  // Each event has to close the screen by itself, so the tavern is opened anew for each.
  for (std::string_view event :
       {ListenerType::OnTopLayerChangeTo, ListenerType::OnCloseTavernLayer}) {
    SCOPED_TRACE(event);
    ASSERT_TRUE(OpenTavern());
    EventListenerManager::Instance().Trigger(event);
    Step();
    EXPECT_FALSE(Tavern());
  }
}

TEST_F(TavernScreenTest, LeavingAtStage21BeforeTheHeroesStepStartsIt) {
  // Puts the fake in place of the guide panel under the same name, so the start arguments and
  // badges can be read back.
  engine::UIManager::Unregister(GuideSteps::kGuidePanel);
  engine::UIManager::Register<FakeGuide>(GuideSteps::kGuidePanel, engine::UILayer::PopUp);
  // The tab bar's heroes tab.
  engine::UIManager::Register<RecordedPanel<40>>(
      "UIMainTab", engine::UILayer::Common, [](engine::GameObject& root, RecordedPanel<40>&) {
        // The toggle sits at TabGroup/TabHero below the panel's root; the names and the nesting
        // stand in for the real tab bar.
        layout::Node("TabHero", layout::Node("TabGroup", root.transform()))
            ->gameObject()
            ->AddComponent<engine::Toggle>();
      });
  // The first case meets both conditions, stage 21 and step 9 not done; each other case breaks
  // just one of them.
  struct Case {
    std::int32_t stage;
    int done;
    bool started;
  };
  for (const Case& c :
       {Case{21, 0, true}, Case{20, 0, false}, Case{22, 0, false}, Case{21, 1, false}}) {
    // Joins both values into one number: stage 21 with the step done traces as 211.
    SCOPED_TRACE(c.stage * 10 + c.done);
    Mgr().PlayerData().SetStage(c.stage);
    engine::PlayerPrefs::SetInt("guide_9", c.done);
    engine::UIManager::Open<RecordedPanel<40>>();
    ASSERT_TRUE(OpenTavern());
    Tap(Tavern()->BtnBack.Get());
    EXPECT_FALSE(Tavern());
    auto* guide = engine::UIManager::Get<FakeGuide>();
    // The guide may never have been opened or may be open with nothing started; both count as not
    // started.
    EXPECT_EQ(guide != nullptr && !guide->started.empty(), c.started);
    if (guide && !guide->started.empty()) {
      const GuideInitArgs& args = guide->started.back();
      EXPECT_EQ(args.guideIndex, 9);
      EXPECT_TRUE(args.fingerToggle);
      EXPECT_FLOAT_EQ(args.time, 0.2f);
      ASSERT_EQ(guide->badges.size(), 1u);
      // The badge's end point lies 20 below the point where it is placed.
      EXPECT_FLOAT_EQ(guide->badges[0].endY, guide->badges[0].at.y - 20.f);
    }
    // Clears the guide and the tab bar, so a guide started in one case is not found by the next.
    engine::UIManager::CloseAll();
    Step();
  }
}

// ---- what the player data opens --------------------------------------------------------------

TEST_F(TavernScreenTest, TheDrawServiceOpensTheHeroRevealAndTheRewardCard) {
  IDrawService* service = IDrawService::Get();
  ASSERT_TRUE(service);
  // Opens the result directly, without a draw; the second argument comes back as the experience
  // shown on the card.
  service->ShowCardResult({true, 10002, 1}, 120, 2);
  auto* card = engine::UIManager::Get<UITavernSoldier>();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->layer(), engine::UILayer::PopUp);
  EXPECT_EQ(card->mresult, (CardResult{true, 10002, 1}));
  EXPECT_EQ(card->addPlayerExp, 120);
  EXPECT_FALSE(card->hasExtraReward);

  Mgr().AddHeroData({10001, SoldierType::Soldier, 1, 0, 0, true});
  // The card result is not closed first. The last argument reaches the reveal as its hero count.
  service->ShowHeroReveal(10001, nullptr, 1);
  auto* reveal = engine::UIManager::Get<UITavernHero>();
  ASSERT_TRUE(reveal);
  EXPECT_EQ(reveal->layer(), engine::UILayer::PopUp);
  EXPECT_EQ(reveal->heroNum, 1);
}

}  // namespace
}  // namespace game::test
