// The card bag over the board the game builds, driven through the engine's input as a player
// drives it: taps and long presses on its cards, drags onto the trucks and onto other cards,
// its tabs, sort buttons, recall all and merge all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/BagData.h"
#include "data/BagManager.h"
#include "data/DailyQuestData.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ui/ScreenFixture.h"
#include "ui/battle/BattleScreens.h"
#include "ui/battle/SoldierCard.h"
#include "ui/battle/UIBagLayer.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kA = 1001;       // quality 1
constexpr int kB = 1002;       // quality 1
constexpr int kHero1 = 10001;  // drives car 20002

std::vector<SoldierData> List(std::vector<std::pair<int, int>> idLevels) {
  std::vector<SoldierData> out;
  for (auto [id, level] : idLevels) out.push_back(Card(id, level));
  return out;
}

class CardBagTest : public GameScreenTest {
 protected:
  void TearDown() override {
    TeamController::CurrentCard = nullptr;
    TeamController::TabState = 2;
    ISdkFacade::Register(nullptr);
    GameScreenTest::TearDown();
  }

  UIBagLayer* OpenBag() {
    UIBagLayer* bag = engine::UIManager::Open<UIBagLayer>();
    Frame(2);  // the lists are laid out
    writes_ = engine::PlayerPrefs::Store().WriteCount();
    engine::AudioManager::Reset();
    // The analytics the bag sends from here on.
    sdk_ = std::make_unique<FakeSdk>();
    ISdkFacade::Register(sdk_.get());
    return bag;
  }
  static int Squads() {
    return static_cast<int>(
        Board()->transform()->GetComponentsInChildren<SoldierMerge>(true).size());
  }
  static std::vector<SoldierData>& SoldierBag() { return Mgr().BagData().SoldierList; }
  static std::vector<SoldierData>& HeroBag() { return Mgr().BagData().HeroList; }

  // The card that shows entry i of the hero list.
  static SoldierCard* HeroCell(int i) {
    for (SoldierCard* c : Bag()->HeroCards())
      if (c->BagDataIndex() == i) return c;
    return nullptr;
  }
  static void Click(const engine::Component* button) {
    ASSERT_TRUE(engine::InputDriver::TapElement(button->gameObject()));
    Frame();
  }
  std::int32_t UpSoldierProgress() const {
    std::int32_t n = 0;
    for (const auto& [id, q] : Mgr().DailyQuestData().questitemdata)
      if (q.type == QuestType::UpSoldier) n += q.passCount;
    return n;
  }

  std::unique_ptr<FakeSdk> sdk_;
};

// A press shorter than the lift time is a tap: the card goes to the first free grid. A longer
// one lifts a copy (the head greys) and, released in place, only puts the card back. A drag
// begun before the lift scrolls the list and never lifts, however long the press lasts.
TEST_F(CardBagTest, PressTimingTellsTapFromLiftAndScroll) {
  struct Row {
    const char* what;
    float hold;
    bool moveEarly;
    bool lifted, placed;
    std::vector<std::string> sounds;
  };
  const std::vector<Row> rows = {
      {"tap at 0.20 s", 0.20f, false, false, true, {"soldier_on_car", "in_barracks"}},
      {"lift at 0.22 s", 0.22f, false, true, false, {"in_barracks"}},
      {"a drag from 0.05 s scrolls", 0.30f, true, false, false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Fifteen cards: three lines, more than the list shows.
    std::vector<SoldierData> bag(15, Card(kB, 2));
    StartBoard({Card(kA, 1)}, {}, {}, bag);
    OpenBag();
    SoldierCard* card = SoldierCell(0);
    ASSERT_NE(card, nullptr);
    const int squads = Squads();
    const engine::Handle<SoldierCard> held(card);
    engine::RectTransform* content = Bag()->scrollview_soldier->content.Get();
    const float scrolledFrom = content->anchoredPosition().y;
    const Vector2 at = At(card);
    engine::InputDriver::Press(at.x, at.y);
    if (r.moveEarly) {
      Hold(0.05f);
      engine::InputDriver::Move(at.x, at.y + 20.f);  // the drag begins
      Hold(0.05f);
      engine::InputDriver::Move(at.x, at.y + 120.f);
      Hold(r.hold - 0.1f);
    } else {
      Hold(r.hold);
    }
    EXPECT_EQ(static_cast<bool>(card->SCard), r.lifted);
    EXPECT_EQ(card->img_head->color().r < 1.f, r.lifted);
    engine::InputDriver::Release();
    Frame(2);
    EXPECT_EQ(SoldierBag().size(), r.placed ? 14u : 15u);
    EXPECT_EQ(Cards(0)[1], r.placed ? Card(kB, 2) : SoldierData{});
    EXPECT_EQ(Writes(), r.placed ? 1u : 0u);
    EXPECT_EQ(Sounds(), r.sounds);
    if (r.moveEarly) {
      EXPECT_GT(content->anchoredPosition().y, scrolledFrom);
    }
    // Nothing of the press is left (a tap redraws the list, the card goes).
    EXPECT_FALSE(held && held->SCard);
    EXPECT_EQ(Squads(), squads);
    TearDown();
    SetUp();
  }
}

// Lifted cards dragged out over the board: onto an equal squad they merge, onto an empty grid
// they take it, a hero takes a free seat; dropped on an equal card of the bag they merge there,
// on itself nothing happens. Every completed move is one write.
TEST_F(CardBagTest, LiftedCardsDropOntoTheBoardAndOntoEachOther) {
  StartBoard({{}, {}, {}, Card(kA, 3)}, {}, {}, List({{kA, 3}, {kB, 2}, {kB, 4}, {kB, 4}}),
             {Card(kHero1, 1)});
  OpenBag();
  const int squads = Squads();
  ASSERT_EQ(SoldierBag(), List({{kB, 4}, {kB, 4}, {kA, 3}, {kB, 2}}));  // level order

  // Onto the equal squad of grid 3.
  SoldierCard* a3 = SoldierCell(2);
  Lift(a3);
  ASSERT_TRUE(a3->SModel);
  MoveAndRelease(OverMarker(a3, Board()->GridMarker(0, 3)));
  EXPECT_EQ(Cards(0)[3], Card(kA, 4));
  EXPECT_EQ(SoldierBag(), List({{kB, 4}, {kB, 4}, {kB, 2}}));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"in_barracks", "merge", "in_barracks"}));
  EXPECT_EQ(Writes(), 1u);

  // Onto the empty grid 5.
  engine::AudioManager::Reset();
  SoldierCard* b2 = SoldierCell(2);
  ASSERT_EQ(b2->GetSoldierData(), Card(kB, 2));
  Lift(b2);
  MoveAndRelease(OverMarker(b2, Board()->GridMarker(0, 5)));
  EXPECT_EQ(Cards(0)[5], Card(kB, 2));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"in_barracks", "soldier_on_car", "in_barracks"}));
  EXPECT_EQ(Writes(), 2u);

  // On itself: nothing; on the equal card beside it: one card a level up. While one is lifted
  // its partner shows the merge hint.
  SoldierCard* b4 = SoldierCell(0);
  Lift(b4);
  EXPECT_TRUE(SoldierCell(1)->HeChengPrefab->activeSelf());
  EXPECT_FALSE(b4->HeChengPrefab->activeSelf());
  MoveAndRelease(At(b4));
  EXPECT_FALSE(SoldierCell(1)->HeChengPrefab->activeSelf());
  EXPECT_EQ(SoldierBag(), List({{kB, 4}, {kB, 4}}));
  b4 = SoldierCell(0);
  Lift(b4);
  MoveAndRelease(At(SoldierCell(1)));
  EXPECT_EQ(SoldierBag(), List({{kB, 5}}));
  EXPECT_EQ(Writes(), 3u);

  // The hero takes truck 0's seat, with its car.
  Click(Bag()->toggle_hero.Get());
  EXPECT_EQ(TeamController::TabState, 0);
  SoldierCard* hero = HeroCell(0);
  ASSERT_NE(hero, nullptr);
  Lift(hero);
  ASSERT_TRUE(hero->HModel);
  MoveAndRelease(OverMarker(hero, Board()->HeroMarker(0)));
  EXPECT_EQ(Mgr().PlatformData().platformList[0].Hero.soldierId, kHero1);
  EXPECT_TRUE(HeroBag().empty());
  EXPECT_EQ(Writes(), 4u);
  // No copy or model outlives its drag.
  Frame();
  EXPECT_EQ(Squads(), squads);
}

// A tap on a soldier card when every grid of the open trucks is taken plays its sound and leaves
// bag and board as they were.
TEST_F(CardBagTest, ATapOnAFullBoardChangesNothing) {
  const std::vector<SoldierData> full(6, Card(kA, 1));
  StartBoard(full, full, {}, {Card(kB, 2)});
  OpenBag();
  const Vector2 at = At(SoldierCell(0));
  engine::InputDriver::Tap(at.x, at.y);
  Frame(2);
  EXPECT_EQ(SoldierBag(), std::vector<SoldierData>{Card(kB, 2)});
  EXPECT_EQ(Cards(0), full);
  EXPECT_EQ(Cards(1), full);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"soldier_on_car", "in_barracks"}));
  EXPECT_EQ(Writes(), 0u);
}

// Merge all, as a table of bags: a binary carry per soldier id, never across ids; the daily
// merge quest advances by the cards merged away; one write.
TEST_F(CardBagTest, MergeAllCarriesLevelsPerSoldier) {
  struct Row {
    std::vector<std::pair<int, int>> bag, after;
    int quest;
  };
  const std::vector<Row> rows = {
      {{{kA, 3}, {kA, 3}, {kA, 3}, {kA, 3}}, {{kA, 5}}, 3},
      {{{kA, 1}, {kA, 1}, {kA, 2}}, {{kA, 3}}, 2},
      {{{kA, 1}, {kA, 2}}, {{kA, 2}, {kA, 1}}, 0},
      {{{kA, 2}, {kB, 2}, {kA, 2}, {kB, 1}}, {{kA, 3}, {kB, 2}, {kB, 1}}, 1},
  };
  for (const Row& r : rows) {
    StartBoard({Card(kA, 1)}, {}, {}, List(r.bag));
    OpenBag();
    const std::int32_t quest = UpSoldierProgress();
    Click(Bag()->btn_merg.Get());
    EXPECT_EQ(SoldierBag(), List(r.after));
    EXPECT_EQ(UpSoldierProgress() - quest, r.quest);
    EXPECT_EQ(sdk_->EventNames(), std::vector<std::string>{"clickRecallAll"});
    EXPECT_EQ(Writes(), 1u);
    EXPECT_EQ(StoredRecord().Soldier_Bag, SoldierBag());
    // The list shows the merged bag.
    EXPECT_EQ(static_cast<int>(Bag()->SoldierCards().size()), static_cast<int>(r.after.size()));
    TearDown();
    SetUp();
  }
}

// Recall all keeps the first soldier of the open trucks and sends every other one to the bag,
// in one write; with a single soldier on the board nothing moves.
TEST_F(CardBagTest, RecallAllKeepsTheFirstSoldier) {
  StartBoard({{}, {}, Card(kA, 2), Card(kB, 3)}, {Card(kB, 1), {}, Card(kA, 4)}, {}, {});
  OpenBag();
  Click(Bag()->btn_recovery.Get());
  EXPECT_EQ(Cards(0), (std::vector<SoldierData>{{}, {}, Card(kA, 2), {}, {}, {}}));
  EXPECT_EQ(Cards(1), std::vector<SoldierData>(6));
  EXPECT_EQ(SoldierBag(), List({{kA, 4}, {kB, 3}, {kB, 1}}));
  EXPECT_EQ(sdk_->EventNames(), std::vector<std::string>{"clickCombineAll"});
  EXPECT_EQ(Writes(), 1u);
  EXPECT_EQ(StoredRecord().Soldier_Bag, SoldierBag());
  // The trucks show it.
  Frame(3);
  EXPECT_TRUE(Settled(0, 2) && Settled(0, 3) && Settled(1, 0));

  Click(Bag()->btn_recovery.Get());
  EXPECT_EQ(Cards(0)[2], Card(kA, 2));
  EXPECT_EQ(SoldierBag().size(), 3u);
}

// The tabs and the sort buttons: each button sets the tab state and the order of its list, the
// visible button of a pair is the other mode's, and the bag opened again keeps the tab state.
TEST_F(CardBagTest, TabsAndSortOrdersFollowTheTabState) {
  // Qualities 2 and 3 beside the 1 of kA.
  constexpr int kRare = 1004;
  constexpr int kEpic = 1007;
  StartBoard({Card(kA, 1)}, {}, {}, List({{kA, 5}, {kRare, 2}, {kEpic, 3}, {kRare, 4}}),
             {Card(kHero1, 3), Card(10301, 1)});
  UIBagLayer* bag = OpenBag();
  EXPECT_EQ(TeamController::TabState, 2);
  EXPECT_TRUE(bag->scrollview_soldier->gameObject()->activeSelf());
  EXPECT_FALSE(bag->scrollview_hero->gameObject()->activeSelf());
  EXPECT_EQ(SoldierBag(), List({{kA, 5}, {kRare, 4}, {kEpic, 3}, {kRare, 2}}));
  EXPECT_FALSE(bag->btn_level_selction->gameObject()->activeSelf());

  Click(bag->btn_quality_selction.Get());
  EXPECT_EQ(TeamController::TabState, 3);
  EXPECT_EQ(SoldierBag(), List({{kEpic, 3}, {kRare, 4}, {kRare, 2}, {kA, 5}}));
  EXPECT_EQ(SoldierCell(0)->GetSoldierData(), Card(kEpic, 3));
  EXPECT_TRUE(bag->btn_level_selction->gameObject()->activeSelf());
  EXPECT_FALSE(bag->btn_quality_selction->gameObject()->activeSelf());
  EXPECT_EQ(sdk_->events.back().second, (ISdkFacade::EventParams{{"orderType", "1"}}));

  // The hero tab: by level the higher quality comes first, by quality the higher level.
  Click(bag->toggle_hero.Get());
  EXPECT_EQ(TeamController::TabState, 0);
  EXPECT_TRUE(bag->scrollview_hero->gameObject()->activeSelf());
  EXPECT_FALSE(bag->scrollview_soldier->gameObject()->activeSelf());
  ASSERT_EQ(HeroBag().size(), 2u);
  EXPECT_EQ(HeroBag()[0].soldierId, 10301);
  EXPECT_EQ(HeroCell(0)->GetSoldierData().soldierId, 10301);
  Click(bag->btn_hero_quality_selction.Get());
  EXPECT_EQ(TeamController::TabState, 1);
  EXPECT_EQ(HeroBag()[0].soldierId, kHero1);
  EXPECT_EQ(sdk_->events.back(), (std::pair<std::string, ISdkFacade::EventParams>{
                                     "clickCapoOrder", {{"orderType", "2"}}}));

  // Closed and opened again: the tab state stands.
  Click(bag->btn_close.Get());
  EXPECT_FALSE(bag->IsShown());
  EXPECT_FALSE(Board()->BShowShelter());
  OpenBag();
  EXPECT_EQ(TeamController::TabState, 1);
  EXPECT_EQ(HeroBag()[0].soldierId, kHero1);
  EXPECT_TRUE(Board()->BShowShelter());
}

// A card's face: stars up to three, the level above; the arrow when a merge partner exists on
// the board or in the bag; a quality without a frame shows none.
TEST_F(CardBagTest, CardsShowStarsLevelsArrowsAndFrames) {
  StartBoard({Card(kA, 2)}, {}, {}, List({{kB, 5}, {kA, 2}, {kB, 1}, {kB, 1}}));
  UIBagLayer* bag = OpenBag();
  SoldierCard* card = SoldierCell(0);
  ASSERT_NE(card, nullptr);
  auto stars = [&] {
    int n = 0;
    engine::Transform* row = card->pnl_star->transform();
    for (int i = 0; i < row->childCount(); ++i) n += row->GetChild(i)->gameObject()->activeSelf();
    return card->pnl_star->activeSelf() ? n : -1;
  };
  struct Face {
    SoldierData data;
    int stars;  // -1: the level panel shows
    std::string level;
  };
  const std::vector<Face> faces = {
      {{kHero1, SoldierType::Soldier, 1, 2}, 3, ""},
      {{kHero1, SoldierType::Soldier, 1, 3}, -1, "4"},
      {Card(kB, 5), -1, "5"},
      {Card(kB, 3), 3, ""},
  };
  for (const Face& f : faces) {
    card->UpdateContentById(0, f.data, true, false, false);
    EXPECT_EQ(stars(), f.stars);
    EXPECT_EQ(card->pnl_level->activeSelf(), f.stars < 0);
    if (f.stars < 0) {
      EXPECT_EQ(card->txt_level->text(), f.level);
    }
  }

  // Arrows of the list: A2 has a partner on the board, the two B1 have each other, B5 none.
  for (int i = 0; i < 4; ++i) {
    const SoldierData d = SoldierBag()[static_cast<std::size_t>(i)];
    SoldierCard* c = SoldierCell(i);
    ASSERT_NE(c, nullptr);
    c->UpdateContentById(i, d, true, true, false);
    EXPECT_EQ(c->img_levelup->activeSelf(), d.level != 5) << i;
  }
  // A copy made for the board (not a bag card) needs two partners on the board or one in the bag.
  card->UpdateContentById(-1, Card(kA, 2), false, true, false);
  EXPECT_TRUE(card->img_levelup->activeSelf());
  card->UpdateContentById(-1, Card(kB, 7), false, true, false);
  EXPECT_FALSE(card->img_levelup->activeSelf());

  // Frames by quality; one beyond the list shows none.
  card->UpdateContentById(0, Card(kA, 1), true, false, false);
  ASSERT_EQ(card->spriteList.size(), 4u);
  EXPECT_TRUE(card->spriteList[0].valid());
  EXPECT_EQ(card->img_border->sprite(), card->spriteList[0]);
  card->spriteList.resize(0);
  card->UpdateContentById(0, Card(kA, 1), true, false, false);
  EXPECT_FALSE(card->img_border->sprite().valid());
  (void)bag;
}

// The arrange screen's bag button opens the bag over the shelf view. A squad dragged from the
// board over the bag shows the soldiers again and merges into the equal card under the
// pointer; the back button returns to the arrange screen.
TEST_F(CardBagTest, TheBagOpensFromTheArrangeScreenAndTakesSquadsFromTheBoard) {
  StartBoard({{}, {}, {}, Card(kA, 5), Card(kB, 3)}, {}, {}, {Card(kA, 5)}, {Card(kHero1, 1)});
  engine::UIPanel* arrange = engine::UIManager::GetByName("UIBattleArrange");
  ASSERT_NE(arrange, nullptr);
  Click(arrange->FindControl("btn_bag"));
  UIBagLayer* bag = Bag();
  ASSERT_NE(bag, nullptr);
  EXPECT_TRUE(bag->IsShown());
  EXPECT_FALSE(arrange->isShown());
  EXPECT_TRUE(Board()->BShowShelter());
  const Vector2 onCard = At(SoldierCell(0));
  Click(bag->toggle_hero.Get());
  ASSERT_EQ(TeamController::TabState, 0);
  engine::AudioManager::Reset();

  SoldierMerge* squad = Squad(0, 3);
  const Vector2 from = PressPoint(squad);
  engine::InputDriver::Press(from.x, from.y);
  Frame();
  engine::InputDriver::Move(onCard.x, onCard.y);
  Frame(3);
  EXPECT_EQ(TeamController::TabState, 2);
  EXPECT_TRUE(bag->scrollview_soldier->gameObject()->activeSelf());
  engine::InputDriver::Move(onCard.x + 2.f, onCard.y);  // the pointer comes onto the new cells
  Frame(3);
  engine::InputDriver::Release(onCard.x + 2.f, onCard.y);
  Frame(2);
  EXPECT_EQ(Cards(0)[3], SoldierData{});
  EXPECT_EQ(SoldierBag(), std::vector<SoldierData>{Card(kA, 6)});
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"button", "merge"}));  // the tab, the merge

  Click(bag->btn_back.Get());
  EXPECT_FALSE(bag->IsShown());
  EXPECT_TRUE(arrange->isShown());
  EXPECT_FALSE(Board()->BShowShelter());
}

// A recruit that lands in the bag while it is open shows at once, in the order of the tab.
TEST_F(CardBagTest, TheRecruitRefreshRedrawsTheOpenBag) {
  StartBoard({Card(kA, 1)}, {}, {}, {Card(kB, 2)});
  OpenBag();
  SoldierBag().push_back(Card(kA, 7));
  BagManager::Instance().RefreshSoldierCard();
  EXPECT_EQ(SoldierBag(), List({{kA, 7}, {kB, 2}}));
  ASSERT_EQ(Bag()->SoldierCards().size(), 2u);
  EXPECT_EQ(SoldierCell(0)->GetSoldierData(), Card(kA, 7));
}

// The prompt of the first hero drag (the tutorial screens build it).
class DragCapoPrompt : public engine::UIPanel, public IGuideDragCapo {
 public:
  void ShowPanel() override { ++shown; }
  int shown = 0;
};

// A player who owns a hero and has not seen the hero drag prompt gets it with the bag: 0.7 s
// later the bag shows its heroes and the prompt its hand. Once seen, it does not come again.
TEST_F(CardBagTest, TheHeroDragPromptComesOnceAHeroIsOwned) {
  engine::UIManager::Register<DragCapoPrompt>(UIBagLayer::kGuideDragCapo, engine::UILayer::PopUp);
  StartBoard({Card(kA, 1)}, {}, {}, {Card(kB, 2)}, {Card(kHero1, 1)});
  UIBagLayer* bag = OpenBag();
  auto* prompt =
      dynamic_cast<DragCapoPrompt*>(engine::UIManager::GetByName(UIBagLayer::kGuideDragCapo));
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->shown, 0);
  EXPECT_EQ(TeamController::TabState, 2);
  Hold(0.7f);
  EXPECT_EQ(prompt->shown, 1);
  EXPECT_TRUE(bag->toggle_hero->isOn());
  EXPECT_EQ(TeamController::TabState, 0);

  TearDown();
  SetUp();
  engine::UIManager::Register<DragCapoPrompt>(UIBagLayer::kGuideDragCapo, engine::UILayer::PopUp);
  engine::PlayerPrefs::SetInt(UIBagLayer::kGuideDragCapoFlag, 1);
  StartBoard({Card(kA, 1)}, {}, {}, {}, {Card(kHero1, 1)});
  OpenBag();
  EXPECT_EQ(engine::UIManager::GetByName(UIBagLayer::kGuideDragCapo), nullptr);
}

}  // namespace
}  // namespace game::test
