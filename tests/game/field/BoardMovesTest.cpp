// The formation board driven as a player drives it: presses, drags and releases through the
// engine's input at screen points taken from the battle half's main camera, on the board the
// game builds when it switches to battle, with a stand-in for the card bag of the next screens.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/field/BossMerge.h"
#include "battle/field/GameMain.h"
#include "battle/field/GameScene.h"
#include "battle/field/ICardBag.h"
#include "battle/field/MergeKuangController.h"
#include "battle/field/PlayerView.h"
#include "battle/field/SoldierMerge.h"
#include "battle/field/Team.h"
#include "battle/field/TeamController.h"
#include "data/BagData.h"
#include "data/PlatformData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/scene/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "foundation/Follow3DObject.h"
#include "game/data/DataTestSupport.h"
#include "game/field/BoardFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

constexpr int kA = 1001;
constexpr int kB = 1002;
constexpr int kHero1 = 10001;  // drives car 20002
constexpr int kHero2 = 10002;  // drives car 20003

// One card of the stand-in bag: the pointer over it makes it the board's current card. Dragged,
// it does what the bag's cards do: a hidden squad copy follows the pointer over the board, and
// the release drops the card on the board, or on the bag card under the pointer.
class BagCard : public engine::MonoBehaviour,
                public engine::IPointerEnterHandler,
                public engine::IPointerExitHandler,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
 public:
  // The height of the board's plane that the copy follows.
  static constexpr float kBoardHeight = 0.8f;

  SoldierData card;
  std::vector<std::string>* log = nullptr;
  std::function<bool(engine::Vector2)> overBag;
  std::function<std::optional<SoldierData>()> cardUnderPointer;

  SoldierCard* AsCard() { return reinterpret_cast<SoldierCard*>(this); }
  void OnPointerEnter(engine::PointerEventData&) override {
    TeamController::CurrentCard = AsCard();
    log->push_back("enter");
  }
  void OnPointerExit(engine::PointerEventData&) override {
    if (TeamController::CurrentCard == AsCard()) TeamController::CurrentCard = nullptr;
    log->push_back("exit");
  }
  void OnBeginDrag(engine::PointerEventData& e) override {
    copy_ = TeamController::Peek()->TryCreateSoliderById(GridData(card), BoardPoint(e.position));
  }
  void OnDrag(engine::PointerEventData& e) override {
    if (copy_) copy_->transform()->SetPosition(BoardPoint(e.position));
  }
  void OnEndDrag(engine::PointerEventData& e) override {
    TeamController* board = TeamController::Peek();
    GridData dragged(card);
    if (overBag(e.position)) {
      GridData target(cardUnderPointer().value_or(SoldierData{}));
      board->ExchangeSoldierGrid(target, dragged, kBagToBag);
    } else if (copy_) {
      board->DetectionMergKuang(copy_->transform()->position(), dragged, kBagToBoard);
    }
    TeamController::RecycleDragCopy(copy_.Get());
  }

 private:
  // The point of the board's plane under a screen point.
  static Vector3 BoardPoint(engine::Vector2 screen) {
    const engine::Ray ray = engine::Camera::main()->ScreenPointToRay({screen.x, screen.y, 0.f});
    const float d = (kBoardHeight - ray.origin.y) / ray.direction.y;
    return ray.GetPoint(d);
  }
  engine::Handle<SoldierMerge> copy_;
};

// The card bag as the next screens will have it: a panel over the lower third of the screen,
// one card per bag soldier in a row.
class StandInBag : public ICardBag, public ICardBagMarks {
 public:
  StandInBag() {
    engine::Transform* layer = engine::UIManager::LayerRoot(engine::UILayer::Common);
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    panel_ = engine::UI::CreateElement("UIBagLayer", layer, {}, {w, h});
    bg_ = engine::UI::CreateElement("BG", panel_, {0.f, -h / 3.f}, {w, h / 3.f});
    bg_->gameObject()->AddComponent<engine::Image>();
    template_ = engine::UI::CreateElement("pnl_go", panel_, {}, {100.f, 140.f})->gameObject();
    template_->AddComponent<engine::Image>();
    template_->SetActive(false);
    ICardBag::Register(this);
    ICardBagMarks::Register(this);
  }
  ~StandInBag() override {
    ICardBag::Register(nullptr);
    ICardBagMarks::Register(nullptr);
  }
  // A card of the bag list at x (screen pixels) on the bag's middle line.
  BagCard* AddCard(const SoldierData& card, float x) {
    const float w = static_cast<float>(engine::Screen::width());
    engine::RectTransform* rt =
        engine::UI::CreateElement("card", bg_, {x - w / 2.f, 0.f}, {160.f, 200.f});
    rt->gameObject()->AddComponent<engine::Image>();
    auto* c = rt->gameObject()->AddComponent<BagCard>();
    c->card = card;
    c->log = &cardEvents;
    c->overBag = [this](engine::Vector2 p) {
      return p.y <= engine::UI::ScreenCenter(bg_).y + bg_->sizeDelta().y / 2.f;
    };
    c->cardUnderPointer = [this] { return CardOf(TeamController::CurrentCard); };
    cards_.emplace_back(c);
    return c;
  }
  // Screen point of the middle of the bag, and of a card.
  engine::Vector2 Middle() const { return engine::UI::ScreenCenter(bg_); }
  static engine::Vector2 At(const BagCard* c) {
    return engine::UI::ScreenCenter(dynamic_cast<engine::RectTransform*>(c->transform()));
  }

  bool IsShown() const override { return panel_->gameObject()->activeInHierarchy(); }
  engine::Transform* Panel() const override { return panel_; }
  engine::GameObject* CardTemplate() const override { return template_; }
  void FillCard(engine::GameObject*, const SoldierData& card, bool levelUpMark) override {
    filled.push_back({card, levelUpMark});
  }
  float AreaTop() const override { return bg_->localPosition().y + bg_->sizeDelta().y / 2.f; }
  void UpdateBag(bool heroes) override { shownHeroes = heroes; }
  std::optional<SoldierData> CardOf(const SoldierCard* card) const override {
    for (const auto& c : cards_)
      if (c && reinterpret_cast<const SoldierCard*>(c.Get()) == card) return c->card;
    return std::nullopt;
  }
  void ClearMergeMarks() override { ++marksCleared; }

  void Close() { panel_->gameObject()->SetActive(false); }

  std::vector<std::pair<SoldierData, bool>> filled;
  std::vector<std::string> cardEvents;
  std::optional<bool> shownHeroes;
  int marksCleared = 0;

 private:
  engine::RectTransform* panel_ = nullptr;
  engine::RectTransform* bg_ = nullptr;
  engine::GameObject* template_ = nullptr;
  std::vector<engine::Handle<BagCard>> cards_;
};

class BoardMovesTest : public BoardTest {
 protected:
  void TearDown() override {
    bag_.reset();
    TeamController::CurrentCard = nullptr;
    BoardTest::TearDown();
  }
  void OpenBag() {
    bag_ = std::make_unique<StandInBag>();
    Board()->ShowTrunkCars(true);
    Frame();
  }

  std::unique_ptr<StandInBag> bag_;
};

// Moves between the grids of the board, as a table: each row drags one squad onto a grid
// marker, from the board left by the rows before it. Every completed move is written once, and
// the record written is the board as it stands, after a restart too.
TEST_F(BoardMovesTest, SquadsMergeSwapAndMoveAndTheFormationIsSavedAfterEveryMove) {
  StartBoard({{}, {}, {}, Card(kA, 3), Card(kA, 3), Card(kB, 3)});
  struct Row {
    const char* what;
    int fromT, fromG, toT, toG;
    std::vector<SoldierData> truck0, truck1;
    std::vector<std::string> sounds;
    std::uint64_t writes;
  };
  const SoldierData E{};
  const std::vector<Row> rows = {
      {"equal squads merge to the next level",
       0,
       3,
       0,
       4,
       {E, E, E, E, Card(kA, 4), Card(kB, 3)},
       {E, E, E, E, E, E},
       {"merge"},
       1},
      {"unequal squads swap",
       0,
       4,
       0,
       5,
       {E, E, E, E, Card(kB, 3), Card(kA, 4)},
       {E, E, E, E, E, E},
       {},
       2},
      {"a squad moves onto an empty grid of another truck",
       0,
       5,
       1,
       3,
       {E, E, E, E, Card(kB, 3), E},
       {E, E, E, Card(kA, 4), E, E},
       {},
       3},
      {"a squad dropped back on its own grid stays",
       0,
       4,
       0,
       4,
       {E, E, E, E, Card(kB, 3), E},
       {E, E, E, Card(kA, 4), E, E},
       {},
       4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    engine::AudioManager::Reset();
    DragSquad(r.fromT, r.fromG, r.toT, r.toG);
    EXPECT_EQ(Cards(0), r.truck0);
    EXPECT_EQ(Cards(1), r.truck1);
    EXPECT_EQ(Sounds(), r.sounds);
    EXPECT_EQ(Writes(), r.writes);
    // The squads show their new cards: a level-4 soldier is two persons.
    for (int t = 0; t < 2; ++t)
      for (int g = 0; g < 6; ++g) EXPECT_TRUE(Settled(t, g)) << t << "/" << g;
  }
  // The moved squad stands on a motorbike grid: its persons ride on the road view only.
  SoldierMerge* moved = Squad(1, 3);
  ASSERT_FALSE(moved->SoliderModel.empty());
  auto* person = dynamic_cast<PlayerView*>(moved->SoliderModel.front().Get());
  ASSERT_NE(person, nullptr);
  EXPECT_TRUE(person->Vehecle->activeSelf());
  Board()->ShowTrunkCars(true);
  EXPECT_FALSE(person->Vehecle->activeSelf());
  Board()->ShowTrunkCars(false);

  // Released far from every marker: nothing moves and nothing is written.
  SoldierMerge* squad = Squad(0, 4);
  const Vector3 rest = squad->transform()->position();
  Drag(PressPoint(squad), ScreenOf({40.f, rest.y, 60.f}));
  EXPECT_EQ(Cards(0)[4], Card(kB, 3));
  EXPECT_EQ(Writes(), 4u);
  EXPECT_EQ(squad->transform()->position(), rest);

  const std::vector<SoldierData> truck0 = Cards(0), truck1 = Cards(1);
  Restart();
  EXPECT_EQ(Cards(0), truck0);
  EXPECT_EQ(Cards(1), truck1);
}

// The bag open: a squad held over it shows a card copy and drops into the bag, merging into the
// bag card under the pointer when the two are equal; the board keeps its last soldier. The
// bag's cards hear the pointer come and go while the board model is dragged over them.
TEST_F(BoardMovesTest, SquadsGoIntoTheOpenBagAndTheLastOneStays) {
  StartBoard({{}, {}, {}, Card(kA, 5), Card(kB, 3), Card(kB, 4)}, {}, {}, {Card(kA, 5)});
  OpenBag();
  BagCard* a5 = bag_->AddCard(Card(kA, 5), 200.f);
  const engine::Vector2 empty = {800.f, bag_->Middle().y};

  // Onto an empty part of the bag: the card goes to the end of the bag.
  SoldierMerge* b3 = Squad(0, 4);
  engine::InputDriver::Press(PressPoint(b3).x, PressPoint(b3).y);
  Frame();
  engine::InputDriver::Move(empty.x, empty.y);
  Frame(3);
  ASSERT_TRUE(b3->SCard);
  EXPECT_TRUE(b3->SCard->activeSelf());
  EXPECT_EQ(bag_->shownHeroes, std::optional<bool>(false));
  ASSERT_FALSE(bag_->filled.empty());
  EXPECT_EQ(bag_->filled.back(), std::make_pair(Card(kB, 3), true));
  engine::InputDriver::Release(empty.x, empty.y);
  Frame(2);
  EXPECT_FALSE(b3->SCard);
  EXPECT_EQ(Cards(0)[4], SoldierData{});
  EXPECT_EQ(Mgr().BagData().SoldierList, (std::vector<SoldierData>{Card(kA, 5), Card(kB, 3)}));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"in_barracks"});
  EXPECT_EQ(Writes(), 1u);

  // Over the equal card: the bag card rises a level and the grid empties.
  engine::AudioManager::Reset();
  SoldierMerge* a = Squad(0, 3);
  const engine::Vector2 onCard = StandInBag::At(a5);
  Drag(PressPoint(a), onCard);
  EXPECT_EQ(bag_->cardEvents, std::vector<std::string>{"enter"});
  EXPECT_EQ(Cards(0)[3], SoldierData{});
  EXPECT_EQ(Mgr().BagData().SoldierList, (std::vector<SoldierData>{Card(kB, 3), Card(kA, 6)}));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"merge"});
  EXPECT_EQ(Writes(), 2u);
  engine::InputDriver::Press(empty.x, empty.y);
  Frame();
  engine::InputDriver::Release(empty.x, empty.y);
  Frame();
  EXPECT_EQ(bag_->cardEvents, (std::vector<std::string>{"enter", "exit"}));

  // The last soldier of the board stays on it.
  SoldierMerge* last = Squad(0, 5);
  Drag(PressPoint(last), empty);
  EXPECT_EQ(Cards(0)[5], Card(kB, 4));
  EXPECT_EQ(Mgr().BagData().SoldierList.size(), 2u);
  EXPECT_EQ(Writes(), 2u);
  EXPECT_NE(engine::GameObject::Find("UIRoot/ToastNode", true), nullptr);
}

// A squad whose last drag ended over the bag is tapped (press and release in one frame, no drag
// step): the tap is a drop on its own grid, never a move into the bag.
TEST_F(BoardMovesTest, AQuickTapNeverSendsASquadToTheBag) {
  StartBoard({{}, {}, {}, Card(kA, 3), Card(kB, 3)});
  OpenBag();
  SoldierMerge* squad = Squad(0, 3);
  Drag(PressPoint(squad), {800.f, bag_->Middle().y});
  ASSERT_EQ(Cards(0)[3], SoldierData{});
  ASSERT_TRUE(squad->IsCard);
  // A card is put on that grid again.
  Grid(0, 3).UpdateSoldierData(Card(kA, 3));
  Board()->UpdateGrid(0, 3);
  Frame(2);
  ASSERT_EQ(Cards(0)[3], Card(kA, 3));
  const std::uint64_t before = Writes();

  const engine::Vector2 at = PressPoint(squad);
  engine::InputDriver::Tap(at.x, at.y);
  Frame(2);
  EXPECT_EQ(Cards(0)[3], Card(kA, 3));
  EXPECT_EQ(Mgr().BagData().SoldierList, std::vector<SoldierData>{Card(kA, 3)});
  EXPECT_FALSE(squad->IsCard);
  EXPECT_EQ(Writes(), before + 1);  // the drop on its own grid
}

// Cards dragged out of the bag: onto an equal squad they merge, onto an empty grid they take it,
// onto an equal bag card they merge in the bag. The hidden squad copy that followed the
// pointer is gone afterwards.
TEST_F(BoardMovesTest, BagCardsDropOntoTheBoardAndOntoEachOther) {
  StartBoard({{}, {}, {}, Card(kA, 3)}, {}, {},
             {Card(kA, 3), Card(kB, 2), Card(kB, 4), Card(kB, 4)});
  OpenBag();
  BagCard* a3 = bag_->AddCard(Card(kA, 3), 150.f);
  BagCard* b2 = bag_->AddCard(Card(kB, 2), 400.f);
  BagCard* b4 = bag_->AddCard(Card(kB, 4), 650.f);
  BagCard* b4b = bag_->AddCard(Card(kB, 4), 900.f);
  auto squadsUnderBoard = [] {
    return static_cast<int>(
        Board()->transform()->GetComponentsInChildren<SoldierMerge>(true).size());
  };
  const int squadsBefore = squadsUnderBoard();
  // The screen point that holds the card's copy over a grid.
  auto onGrid = [](int g) {
    Vector3 p = Board()->GridMarker(0, g)->transform()->position();
    p.y = BagCard::kBoardHeight;
    return ScreenOf(p);
  };

  Drag(StandInBag::At(a3), onGrid(3));
  Frame(2);
  EXPECT_EQ(Cards(0)[3], Card(kA, 4));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"merge"});

  engine::AudioManager::Reset();
  Drag(StandInBag::At(b2), onGrid(5));
  Frame(2);
  EXPECT_EQ(Cards(0)[5], Card(kB, 2));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"soldier_on_car"});

  engine::AudioManager::Reset();
  Drag(StandInBag::At(b4), StandInBag::At(b4b));
  EXPECT_EQ(Mgr().BagData().SoldierList, std::vector<SoldierData>{Card(kB, 5)});
  EXPECT_EQ(Sounds(), std::vector<std::string>{"merge"});
  EXPECT_EQ(Writes(), 3u);
  EXPECT_TRUE(Settled(0, 3) && Settled(0, 5));
  Frame();
  EXPECT_EQ(squadsUnderBoard(), squadsBefore);
}

// Heroes: dropped on a grid of another truck the hero takes that truck's seat and the other
// hero takes its old one, each truck's car following its hero; from the seat into the bag, the
// truck drives the empty car. A seat's bar rises while its hero is dragged.
TEST_F(BoardMovesTest, HeroesChangeSeatsAndGoIntoTheBag) {
  StartBoard({Card(kA, 1)}, {}, {Card(kHero1, 1), Card(kHero2, 1)});
  auto& trucks = Mgr().PlatformData().platformList;
  ASSERT_EQ(trucks[0].CarId, 20002);
  BossMerge* seat0 = Seat(0);
  ASSERT_TRUE(seat0->Hero);
  ASSERT_NE(seat0->GetBossHpBar(), nullptr);
  auto* follow = seat0->GetBossHpBar()->GetComponent<Follow3DObject>();
  ASSERT_NE(follow, nullptr);

  const engine::Vector2 from = PressPoint(seat0);
  const engine::Vector2 to = Over(Board()->GridMarker(1, 1), seat0);
  engine::InputDriver::Press(from.x, from.y);
  Frame();
  engine::InputDriver::Move(to.x, to.y);
  Frame(6);
  EXPECT_FLOAT_EQ(follow->offset.y, BossMerge::kBarDragOffset.y);
  // The hero seat markers ring; the grid markers do not.
  EXPECT_TRUE(Board()->HeroMarker(1)->OutRing->activeSelf());
  EXPECT_FALSE(Board()->GridMarker(1, 1)->OutRing->activeSelf());
  engine::InputDriver::Release(to.x, to.y);
  Frame(3);
  EXPECT_EQ(trucks[0].Hero.soldierId, kHero2);
  EXPECT_EQ(trucks[1].Hero.soldierId, kHero1);
  EXPECT_EQ(trucks[0].CarId, 20003);
  EXPECT_EQ(trucks[1].CarId, 20002);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"capo_on_car"});
  EXPECT_EQ(Writes(), 1u);
  // Each seat shows its new hero at its new car's seat, with its bar at rest.
  ASSERT_TRUE(Seat(0)->Hero && Seat(1)->Hero);
  EXPECT_EQ(Seat(0)->HeroData.soldierId, kHero2);
  EXPECT_EQ(Seat(1)->transform()->position(), Truck(1)->HeroSeatPosition());
  ASSERT_NE(Seat(1)->GetBossHpBar(), nullptr);
  EXPECT_FLOAT_EQ(Seat(1)->GetBossHpBar()->GetComponent<Follow3DObject>()->offset.y,
                  BossMerge::kBarRestOffset.y);

  // From its seat into the bag.
  engine::AudioManager::Reset();
  OpenBag();
  Drag(PressPoint(Seat(1)), {800.f, bag_->Middle().y});
  EXPECT_EQ(bag_->shownHeroes, std::optional<bool>(true));
  EXPECT_EQ(trucks[1].Hero.soldierId, 0);
  EXPECT_EQ(trucks[1].CarId, 20000);
  EXPECT_EQ(Mgr().BagData().HeroList, std::vector<SoldierData>{Card(kHero1, 1)});
  EXPECT_EQ(Sounds(), std::vector<std::string>{"in_barracks"});
  EXPECT_EQ(Writes(), 2u);
  EXPECT_FALSE(Seat(1)->Hero);
  EXPECT_EQ(Seat(1)->GetBossHpBar(), nullptr);

  // The copy made for a bag hero card is hidden and has no bar.
  BossMerge* copy = Board()->TryCreateHeroById(GridData(Card(kHero1, 1)), {1.f, 2.f, 3.f});
  ASSERT_NE(copy, nullptr);
  Frame(2);
  EXPECT_FALSE(copy->gameObject()->activeSelf());
  EXPECT_EQ(copy->TeamId(), -1);
  EXPECT_TRUE(copy->Hero);
  EXPECT_EQ(copy->GetBossHpBar(), nullptr);
}

// While a soldier is held, its partners on the board show their merge hint and every grid
// marker its ring (the free ones their inner ring too); at the release the halos come back by
// level and partners.
TEST_F(BoardMovesTest, MergeHintsAndHalosFollowADrag) {
  StartBoard({{}, {}, {}, Card(kA, 5), Card(kA, 5), Card(kB, 6)});
  TeamController* board = Board();
  EXPECT_EQ(board->GridMarker(0, 3)->haloId(), 31005);
  EXPECT_EQ(board->GridMarker(0, 5)->haloId(), 30006);

  SoldierMerge* held = Squad(0, 3);
  const engine::Vector2 to = Over(board->GridMarker(0, 0), held);
  engine::InputDriver::Press(PressPoint(held).x, PressPoint(held).y);
  Frame();
  engine::InputDriver::Move(to.x, to.y);
  Frame(4);
  MergeKuangController* partner = board->GridMarker(0, 4);
  EXPECT_TRUE(partner->canmergetips->activeSelf());
  EXPECT_EQ(partner->hintId(), 31005);
  EXPECT_FALSE(board->GridMarker(0, 3)->canmergetips->activeSelf());
  EXPECT_FALSE(board->GridMarker(0, 5)->canmergetips->activeSelf());
  for (int g = 0; g < 6; ++g) {
    EXPECT_TRUE(board->GridMarker(0, g)->OutRing->activeSelf()) << g;
    EXPECT_EQ(board->GridMarker(0, g)->InRing->activeSelf(), g < 3) << g;
  }
  EXPECT_FALSE(board->HeroMarker(0)->OutRing->activeSelf());
  // The select mark lights the grid under the held squad.
  EXPECT_TRUE(board->GridMarker(0, 0)->selecttips->activeSelf());
  engine::InputDriver::Release(to.x, to.y);
  Frame(2);

  EXPECT_EQ(Cards(0)[0], Card(kA, 5));
  for (int g = 0; g < 6; ++g) {
    EXPECT_FALSE(board->GridMarker(0, g)->OutRing->activeSelf()) << g;
    EXPECT_FALSE(board->GridMarker(0, g)->canmergetips->activeSelf()) << g;
  }
  EXPECT_EQ(board->GridMarker(0, 0)->haloId(), 31005);
  EXPECT_EQ(board->GridMarker(0, 4)->haloId(), 31005);
  EXPECT_FALSE(board->GridMarker(0, 3)->halotips->activeSelf());
  EXPECT_EQ(board->GridMarker(0, 5)->haloId(), 30006);
}

// A press on a UI element that takes the pointer stays with the UI, even over a squad.
TEST_F(BoardMovesTest, APressOnTheUiNeverReachesTheBoard) {
  StartBoard({{}, {}, {}, Card(kA, 3), Card(kB, 3)});
  SoldierMerge* squad = Squad(0, 3);
  const engine::Vector2 at = PressPoint(squad);
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  engine::RectTransform* cover =
      engine::UI::CreateElement("Cover", engine::UIManager::LayerRoot(engine::UILayer::Common),
                                {at.x - w / 2.f, at.y - h / 2.f}, {200.f, 200.f});
  cover->gameObject()->AddComponent<engine::Image>();
  EventRecorder events;
  events.OnMgr({"DeleteEffectStartDrag"});
  Drag(at, Over(Board()->GridMarker(0, 4), squad));
  EXPECT_EQ(Cards(0)[3], Card(kA, 3));
  EXPECT_EQ(Cards(0)[4], Card(kB, 3));
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(Writes(), 0u);
}

// Two refreshes of a grid before its soldier's model has loaded show one squad, not two.
TEST_F(BoardMovesTest, ASquadRefreshedTwiceBeforeItsModelsArriveShowsThemOnce) {
  StartBoard({{}, {}, {}, Card(kA, 1)});
  Grid(0, 4).UpdateSoldierData(Card(1003, 4));  // its model was not preloaded
  Board()->UpdateGrid(0, 4);
  Board()->UpdateGrid(0, 4);
  Frame(5);
  SoldierMerge* squad = Squad(0, 4);
  int n = 0;
  squad->GetSoliderCount(n);
  EXPECT_EQ(n, Grid(0, 4).GetSoldierLevelUpCfg(1));
  EXPECT_EQ(squad->soldierparent->childCount(), n);
}

}  // namespace
}  // namespace game::test
