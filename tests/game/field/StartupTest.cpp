// The start-up's preload list and loading text, the stage and convoy rows it reads, and the
// tutorial steps the two switches open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/GameMain.h"
#include "battle/field/GameScene.h"
#include "battle/field/GuideSteps.h"
#include "battle/field/StageRows.h"
#include "battle/field/UILoading.h"
#include "config/ConfigRecords.h"
#include "data/BoxSlotData.h"
#include "data/ItemListData.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataTestSupport.h"
#include "game/field/FakeGuide.h"
#include "game/foundation/LogCapture.h"
#include "platform/ServerUtil.h"
#include "support/LoopbackServer.h"

namespace game::test {
namespace {

// Follows the start-up from the list of models to preload, through the loading panel, to the
// tutorial steps opened when home or battle is shown. The list is built from the trucks, their
// soldiers and the convoy of the current stage, so tests set those before they ask for it. The
// full run steps the player loop over real content; the later fixtures call an inactive start-up
// object directly and read what a fake guide, the stored prefs or a local server received.
class StartupTest : public DataTest {
 protected:
  // One car for all trucks and no soldiers, so the trucks add a single name to the preload list
  // until a test places someone.
  static void EmptyTrucksOfCar(std::int32_t carId) {
    for (TeamGroup& truck : Mgr().PlatformData().platformList) {
      truck.CarId = carId;
      for (GridData& grid : truck.TeamList) grid.ClearSoldierData();
    }
  }
  // Read from the table, so the expected names follow the config. The id must have a row there.
  static std::string CarModel(std::int32_t id) {
    return EntityData_CarCfgMgr::Instance().GetDataByID(id)->Model;
  }
  // A soldier has separate models for the two sides, so a convoy soldier is looked up in a
  // different column from one on our trucks.
  static std::string EnemyModel(std::int32_t soldierId) {
    return EntityData_SoldierCfgMgr::Instance().GetDataByID(soldierId)->EnemyModel;
  }
};

TEST_F(StartupTest, TrucksSharingOneEmptyCarPreloadOneCarModelThenTheConvoys) {
  EmptyTrucksOfCar(20000);
  Mgr().PlayerData().SetStage(1);
  // Stage 1 has convoy 10: the enemy truck with soldier 1002 twice and four empty parts ("0;0").
  const std::vector<std::string> names = GameMain::GatherPreloadNames();
  // The order is part of the check: first the trucks' car, then the convoy's car 20001, then its
  // soldier. Soldier 1002 stands there twice but is listed once, and the empty parts add nothing.
  EXPECT_EQ(names, (std::vector<std::string>{CarModel(20000), CarModel(20001), EnemyModel(1002)}));
}

TEST_F(StartupTest, SoldiersOfTheTrucksFollowTheirCarWithoutRepeats) {
  EmptyTrucksOfCar(20000);
  auto& trucks = Mgr().PlatformData().platformList;
  // Soldier 1001 stands on two trucks. The list is expected to run car, 1001, 1002, in grid order,
  // and the second 1001 on the next truck adds nothing.
  trucks[0].TeamList[0].UpdateSoldierData({1001, SoldierType::Soldier, 1});
  trucks[0].TeamList[3].UpdateSoldierData({1002, SoldierType::Soldier, 2});
  trucks[1].TeamList[1].UpdateSoldierData({1001, SoldierType::Soldier, 1});
  const auto& soldiers = EntityData_SoldierCfgMgr::Instance();
  const std::vector<std::string> names = GameMain::GatherPreloadNames();
  // Only the first three names are fixed here, since those of the stage's convoy may follow them.
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], CarModel(20000));
  EXPECT_EQ(names[1], soldiers.GetDataByID(1001)->Model);
  EXPECT_EQ(names[2], soldiers.GetDataByID(1002)->Model);
  // Compares each pair, so a convoy model that repeats one of the trucks' would be found too.
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
}

TEST_F(StartupTest, AStageBeyondTheTableUsesTheLastRowAndSaysSo) {
  const auto& dict = EntityData_StageCfgMgr::Instance().Dict();
  const auto& last = dict.at_index(dict.size() - 1).second;
  // The capture has to stand before the lookup, or the warning would be missed.
  LogCapture log;
  // One past the last id: the row returned must be the last one and not null.
  const EntityData_StageCfg* row = StageRows::ForStage(last.ID + 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->ID, last.ID);
  EXPECT_EQ(log.CountContaining(LogKind::Warning, "no row for stage"), 1u);
  EXPECT_EQ(StageRows::ForStage(1)->ID, 1);
}

TEST(ConvoyRowsTest, EmptyNullAndUnreadableSoldierCellsReadAsZero) {
  // Cells are split at "|" and the id stands before ";". The text " 1001 ; 2 |NULL|" has three
  // cells: 1001 with its spaces dropped, a NULL and an empty one at the end, so it gives 1001, 0,
  // 0. A text with nothing in it gives no ids at all, not a single 0.
  struct Case {
    const char* enemy;
    std::vector<std::int32_t> ids;
  } cases[] = {
      {"1002;1|1002;1|0;0", {1002, 1002, 0}},
      {" 1001 ; 2 |NULL|", {1001, 0, 0}},
      {"NULL;1|;3|x;1", {0, 0, 0}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(StageRows::ConvoySoldierIds(c.enemy), c.ids) << c.enemy;
}

TEST_F(StartupTest, LoadingTextWritesThePercentWithSevenSignificantDigits) {
  // Fixes the words before the number, trailing space included, so the results do not depend on
  // the shipped translation.
  engine::LocalizationManager::SetTranslation(engine::LocalizationManager::CurrentLanguage(),
                                              "UILoading/Loading", "Loading ");
  // The last digit shows single precision: a third times 100 is about 33.333336 as a float, which
  // rounds to 33.33334 at seven digits, where exact arithmetic would end in 3. Whole and short
  // values carry no trailing zeros, as in 100 and 12.5.
  EXPECT_EQ(GameMain::LoadingText(1, 3), "Loading 33.33334%");
  EXPECT_EQ(GameMain::LoadingText(2, 3), "Loading 66.66667%");
  EXPECT_EQ(GameMain::LoadingText(3, 3), "Loading 100%");
  EXPECT_EQ(GameMain::LoadingText(1, 8), "Loading 12.5%");
}

TEST_F(StartupTest, TheLoadingPanelSendsItsTwoEventsAndClosesAfterTheLastModel) {
  engine::Application::SetDataPath(CONVOY_CONTENT_DIR);
  GameMain* main = GameScene::Build();
  engine::Handle<GameMain> handle(main);
  // -1 stands for a moment not seen yet; both are set once, at the first step where the condition
  // holds.
  float allLoaded = -1.f, closed = -1.f;
  std::vector<float> progress;
  // At most 600 steps of a thirtieth of a second, so a start-up that hangs ends in a failed assert
  // after 20 game seconds.
  for (int i = 0; i < 600 && !handle->started(); ++i) {
    engine::PlayerLoop::Step(1.f / 30.f);
    // The first step without the panel is taken as its closing, so the panel has to be up from the
    // first step on.
    if (UILoading* loading = engine::UIManager::Get<UILoading>()) {
      // Keeps a value only when the bar moved, so the front and back of the list are its first and
      // last positions.
      if (progress.empty() || progress.back() != loading->Progress->value())
        progress.push_back(loading->Progress->value());
      // Both counters are 0 until the list is gathered, and 0 equals 0; the test for more than 0
      // keeps that from counting as loaded.
      if (allLoaded < 0 && main->preloadNum() > 0 && main->preloadCount() == main->preloadNum()) {
        allLoaded = engine::Time::time();
        EXPECT_EQ(loading->ProgressText->text(),
                  engine::LocalizationManager::GetTranslation("UILoading/Complete"));
      }
    } else if (closed < 0) {
      closed = engine::Time::time();
    }
  }
  ASSERT_TRUE(handle->started()) << handle->StartupError();
  // Gathering again gives the same list, because trucks and stage have not changed since the run.
  EXPECT_EQ(main->preloadNum(), static_cast<int>(GameMain::GatherPreloadNames().size()));
  // Every model reported once; the bar went from 0 to 1.
  EXPECT_EQ(main->preloadCount(), main->preloadNum());
  EXPECT_FLOAT_EQ(progress.front(), 0.f);
  EXPECT_FLOAT_EQ(progress.back(), 1.f);
  ASSERT_GE(allLoaded, 0.f);
  // The panel stays open 0.4 seconds after the last model. Times are read once a step, hence the
  // tolerance of one step plus a little for rounding.
  EXPECT_NEAR(closed - allLoaded, 0.4f, 1.f / 30.f + 1e-4f);
  // The anchors of both sides stand in the battle half.
  EXPECT_NE(GameScene::SelfTeamAnchor(5), nullptr);
  EXPECT_NE(GameScene::EnemyTeamAnchor(0), nullptr);
  // Index 5 is the last anchor on our side, and one past it gives null.
  EXPECT_EQ(GameScene::SelfTeamAnchor(6), nullptr);
  // The home half shows.
  EXPECT_FALSE(engine::GameObject::Find(GameMain::kBattleScene, true)->activeSelf());
  EXPECT_TRUE(engine::GameObject::Find(GameMain::kHomeScene, true)->activeSelf());
}

TEST_F(StartupTest, TheLoadingPanelReportsItsOpeningAndClosing) {
  FakeSdk sdk;
  ISdkFacade::Register(&sdk);
  // No scene is built here, so the panel has to be registered before it can be opened.
  UILoading::Register();
  engine::UIManager::Open<UILoading>();
  EXPECT_EQ(sdk.EventNames(), std::vector<std::string>{"enterLoginPage"});
  engine::UIManager::Close<UILoading>();
  EXPECT_EQ(sdk.EventNames(), (std::vector<std::string>{"enterLoginPage", "LoginSuccess"}));
  // The fake lives on this test's stack and must be unregistered before it goes out of scope.
  ISdkFacade::Register(nullptr);
}

// ---- tutorial steps ----

template <int N>
class FakeScreen : public engine::UIPanel {};

// Walks the path one name at a time, using a child that exists and creating one that does not,
// then puts a button at the last. "UIMainRightBtn/BtnTavern" gives a holder with the button under
// it, and only the button gets the position.
void AddControl(engine::GameObject& root, const std::string& path, engine::Vector3 pos) {
  engine::Transform* parent = root.transform();
  std::size_t at = 0;
  for (;;) {
    const std::size_t slash = path.find('/', at);
    // For the last name slash is npos, so the length is larger than what is left and substr takes
    // the rest of the path.
    const std::string name = path.substr(at, slash - at);
    engine::Transform* found = parent->Find(name);
    if (!found) found = engine::GameObject::Create(name, parent)->transform();
    parent = found;
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  parent->SetPosition(pos);
  parent->gameObject()->AddComponent<engine::Button>();
}

class GuideStepTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // The fake guide records the arguments of each step it is asked to start. Its "Point" child is
    // the anchor that step 3 moves to place the tip.
    engine::UIManager::Register<FakeGuide>(
        GuideSteps::kGuidePanel, engine::UILayer::PopUp,
        [](engine::GameObject& root, FakeGuide& g) {
          g.point = engine::Handle<engine::Transform>(
              engine::GameObject::Create("Point", root.transform())->transform());
        });
    engine::UIManager::Register<FakeScreen<1>>(
        GuideSteps::kMainMap, engine::UILayer::Common, [](engine::GameObject& root, auto&) {
          // Each control has its own position, so the end point of a guide tells which button it
          // found.
          AddControl(root, "BtnBattle", {10, 20, 0});
          AddControl(root, "UIMainRightBtn/BtnTavern", {30, 40, 0});
          AddControl(root, "BtnBoxSlot", {50, 60, 0});
        });
    engine::UIManager::Register<FakeScreen<2>>(GuideSteps::kArrange, engine::UILayer::Common,
                                               [](engine::GameObject& root, auto&) {
                                                 AddControl(root, "btn_fight", {1, 2, 0});
                                                 AddControl(root, "btn_buy", {3, 4, 0});
                                                 AddControl(root, "btn_bag", {5, 6, 0});
                                               });
    // Registered but left closed: whether it gets opened is what the home test asks.
    engine::UIManager::Register<FakeScreen<3>>(GuideSteps::kScorePanel, engine::UILayer::PopUp);
    engine::UIManager::Open<FakeScreen<1>>();
    engine::UIManager::Open<FakeScreen<2>>();
    // A start-up object that never starts: only its switches are asked.
    host_ = engine::GameObject::Create("GameMainHost");
    // Set inactive before the component is added, so the start-up does not begin when the
    // component arrives.
    host_->SetActive(false);
    main_ = host_->AddComponent<GameMain>();
  }

  // The list lives in the guide panel. A panel that is not open counts as no steps, and closing it
  // between cases begins a new list.
  std::vector<int> Started() const {
    std::vector<int> ids;
    if (auto* g = engine::UIManager::Get<FakeGuide>())
      for (const auto& a : g->started) ids.push_back(a.guideIndex);
    return ids;
  }
  // Needs an open guide with at least one started step, so tests check Started() first.
  const GuideInitArgs& Last() const { return engine::UIManager::Get<FakeGuide>()->started.back(); }
  // Reaches the exact amount by adding or removing the difference: from 300 to 1000 it adds 700,
  // from 300 to 0 it removes 300. An equal amount changes nothing. The removal takes a 32-bit
  // count, so the surplus has to fit in one.
  static void SetCash(std::int64_t cash) {
    auto& items = Mgr().ItemListData();
    const std::int64_t have = items.GetItemNum(100001);
    if (cash > have) items.AddItemNum(100001, cash - have);
    if (cash < have) items.DelItemNum(100001, static_cast<std::int32_t>(have - cash));
  }
  static void Flag(const std::string& key, int value) { engine::PlayerPrefs::SetInt(key, value); }

  engine::GameObject* host_ = nullptr;
  GameMain* main_ = nullptr;
};

// Home starts all the steps that are due, not just the first: stage 1 with a box waiting gives 1
// and then 13. The score panel is due at stage 20 alone, until "guide_score" is set.
TEST_F(GuideStepTest, HomeStepsAreCheckedOneAfterTheOther) {
  struct Case {
    const char* what;
    std::int32_t stage;
    bool box;
    std::vector<std::string> done;
    std::vector<int> steps;
    bool score;
  } cases[] = {
      {"stage 1 with a box waiting", 1, true, {}, {1, 13}, false},
      {"stage 1, step 1 done", 1, false, {"guide_1"}, {}, false},
      {"stage 20", 20, false, {}, {}, true},
      {"stage 20, rated", 20, false, {"guide_score"}, {}, false},
      {"stage 21", 21, false, {}, {5}, false},
      {"a box, step 13 done", 3, true, {"guide_13"}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::UIManager::CloseByName(GuideSteps::kGuidePanel);
    engine::UIManager::CloseByName(GuideSteps::kScorePanel);
    // Drops the "guide_" marks of the case before, which would otherwise keep its steps closed.
    engine::PlayerPrefs::DeleteAll();
    Mgr().PlayerData().SetStage(c.stage);
    // Uses up one kind of box until none is left or a deduction fails. The second condition
    // matters when only the other kind remains: HaveBox stays true then and the loop would not
    // end.
    while (Mgr().BoxSlotData().HaveBox() && Mgr().BoxSlotData().DeductTroopNum(1)) {
    }
    // The same for the other kind, so each case starts without a box and adds one only if it asks
    // for it.
    while (Mgr().BoxSlotData().HaveBox() && Mgr().BoxSlotData().DeductCapoNum(1)) {
    }
    if (c.box) Mgr().BoxSlotData().AddSoldierBox(1);
    for (const std::string& key : c.done) Flag(key, 1);
    main_->ShowGuideHome();
    EXPECT_EQ(Started(), c.steps);
    EXPECT_EQ(engine::UIManager::GetByName(GuideSteps::kScorePanel) != nullptr, c.score);
  }
}

TEST_F(GuideStepTest, StepOnePointsFromTheOffsetToTheBattleButton) {
  Mgr().PlayerData().SetStage(1);
  main_->ShowGuideHome();
  ASSERT_EQ(Started(), std::vector<int>{1});
  const GuideInitArgs& a = Last();
  EXPECT_EQ(a.initPos, engine::Vector2(180.f, -50.f));
  // The x and y that SetUp gave BtnBattle.
  EXPECT_EQ(a.endPos, engine::Vector2(10.f, 20.f));
  EXPECT_FLOAT_EQ(a.time, 0.28f);
  EXPECT_FALSE(a.reverse);
  EXPECT_TRUE(a.interactable);
  EXPECT_NE(a.fingerBtn, nullptr);
}

TEST_F(GuideStepTest, BattleOpensOnlyTheFirstDueStep) {
  // The first hero of the table, so the test does not depend on a fixed id.
  const std::int32_t hero = EntityData_HeroCfgMgr::Instance().Dict().at_index(0).first;
  // Several steps can be due at once, and the cases show which wins. At stage 2 with cash and a
  // hero, 3 goes before 12; at the stage of the first defeat, 4 goes before 12. Without cash 3 and
  // 4 drop out and 12 is left.
  struct Case {
    const char* what;
    std::int32_t stage;
    bool cash;
    bool ownsHero;
    int firstFail;
    std::vector<std::string> done;
    std::vector<int> steps;
  } cases[] = {
      {"stage 1", 1, true, true, 0, {}, {2}},
      {"stage 2 with cash", 2, true, true, 0, {}, {3}},
      {"stage 2 without cash: 3 and 4 need cash", 2, false, true, 2, {}, {12}},
      {"the stage of the first defeat", 5, true, true, 5, {}, {4}},
      {"a hero owned", 5, true, true, 0, {}, {12}},
      {"no hero", 5, true, false, 0, {}, {}},
      {"stage 2, step 3 and 12 done", 2, true, true, 0, {"guide_3", "guide_12"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::UIManager::CloseByName(GuideSteps::kGuidePanel);
    engine::PlayerPrefs::DeleteAll();
    // The prefs are emptied and the game restarted before the case sets its own data. The case
    // without a hero comes after cases that add one and relies on this.
    Restart();
    Mgr().PlayerData().SetStage(c.stage);
    SetCash(c.cash ? 1000000 : 0);
    if (c.ownsHero) Mgr().AddHeroData({hero, SoldierType::Soldier, 1});
    // Zero leaves the key unset, as it is before any defeat.
    if (c.firstFail) Flag("first_fail", c.firstFail);
    for (const std::string& key : c.done) Flag(key, 1);
    main_->ShowGuideBattle();
    EXPECT_EQ(Started(), c.steps);
  }
}

TEST_F(GuideStepTest, StepThreePlacesTheTipAndItsCancelOpensTheMergeTutorialOnce) {
  // Registered for this test alone and not opened, so finding it later means that the cancel event
  // opened it.
  engine::UIManager::Register<FakeScreen<4>>(GuideSteps::kComposeGuide, engine::UILayer::PopUp);
  Mgr().PlayerData().SetStage(2);
  SetCash(1000000);
  main_->ShowGuideBattle();
  ASSERT_EQ(Started(), std::vector<int>{3});
  // Refers into the guide panel's own list, so the panel has to stay open while it is used.
  const GuideInitArgs& a = Last();
  EXPECT_EQ(a.tips, engine::LocalizationManager::GetTranslation("UIGuide/BuySoldier",
                                                                "Click to get more soldiers"));
  // The tip anchor sits 300 above the buy button (world 3, 4).
  EXPECT_FLOAT_EQ(engine::UIManager::Get<FakeGuide>()->point->position().y, 304.f);
  ASSERT_TRUE(a.cancelEvent);
  // With the flag at 1 the cancel must open nothing; with it back at 0 the same event opens the
  // merge tutorial.
  Flag("show_ui_compose_guide", 1);
  a.cancelEvent();
  EXPECT_EQ(engine::UIManager::Get<FakeScreen<4>>(), nullptr);
  Flag("show_ui_compose_guide", 0);
  a.cancelEvent();
  EXPECT_NE(engine::UIManager::Get<FakeScreen<4>>(), nullptr);
}

TEST_F(GuideStepTest, ClosingStepFourShowsTheHintOnlyOnce) {
  Mgr().PlayerData().SetStage(4);
  SetCash(1000000);
  // Step 4 is due when the stored stage of the first defeat equals the current stage, here 4, and
  // there is cash.
  Flag("first_fail", 4);
  main_->ShowGuideBattle();
  ASSERT_EQ(Started(), std::vector<int>{4});
  ASSERT_TRUE(Last().closeCallback);
  Last().closeCallback();
  // -1 equals no stage, so the step does not come due again; the defeat cases of the stage test
  // show that a later defeat leaves -1 in place.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("first_fail"), -1);
}

TEST_F(GuideStepTest, EachSwitchShowsOneHalfAndOpensItsDueSteps) {
  // The catalogue's sounds and the sound player, as the start-up object's creation has them.
  engine::Application::SetDataPath(CONVOY_CONTENT_DIR);
  // The catalogue has to be read again from the path just set, and before the sound player starts.
  engine::AssetCatalogue::ReloadMainOnNextUse();
  engine::AudioManager::Init();
  // The two halves are bare objects under the names the switches look for, enough to see which one
  // is shown.
  engine::GameObject* home = engine::GameObject::Create(GameMain::kHomeScene);
  engine::GameObject* battle = engine::GameObject::Create(GameMain::kBattleScene);
  Mgr().PlayerData().SetStage(1);
  main_->ChangeToBattle();
  EXPECT_TRUE(battle->activeSelf());
  EXPECT_FALSE(home->activeSelf());
  EXPECT_FALSE(main_->isFirstBattle());
  EXPECT_EQ(Started(), std::vector<int>{2});
  main_->ChangeToHome(false);
  EXPECT_FALSE(battle->activeSelf());
  EXPECT_TRUE(home->activeSelf());
  // The guide stays open across the switch, so home's step 1 is added behind battle's step 2.
  EXPECT_EQ(Started(), (std::vector<int>{2, 1}));
  EXPECT_EQ(engine::AudioManager::CurrentMusic(), "bgm");
}

TEST_F(GuideStepTest, AStepWithoutItsScreenStartsNothing) {
  // Step 1 is due at stage 1 but points at a button of this screen. Without the screen not even
  // the guide panel may open.
  engine::UIManager::CloseByName(GuideSteps::kMainMap);
  Mgr().PlayerData().SetStage(1);
  main_->ShowGuideHome();
  EXPECT_EQ(engine::UIManager::GetByName(GuideSteps::kGuidePanel), nullptr);
}

// ---- leaving and the log hook ----

class StartupHooksTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    host_ = engine::GameObject::Create("GameMainHost");
    // Kept inactive so the start-up does not run; the tests call its handlers themselves.
    host_->SetActive(false);
    main_ = host_->AddComponent<GameMain>();
  }
  void TearDown() override {
    // The server settings outlive the test, and the local server they point to does not.
    ServerUtil::Configure("", "");
    StartupTest::TearDown();
  }
  engine::GameObject* host_ = nullptr;
  GameMain* main_ = nullptr;
};

TEST_F(StartupHooksTest, LosingFocusSavesTheTimeOfLeavingAndGainingItSavesNothing) {
  // Stores a record first, so there is one to read when gaining focus is expected to write
  // nothing.
  Mgr().SaveData();
  // Moves the clock on, so that a save made from here on would show in the stamp.
  now_ = kNoon + 600;
  main_->OnFocus(true);
  EXPECT_NE(StoredRecord().Offline_Stamp, kNoon + 600);
  main_->OnFocus(false);
  EXPECT_EQ(StoredRecord().Offline_Stamp, kNoon + 600);
  now_ = kNoon + 900;
  // Quitting saves the time by itself, without a loss of focus before it.
  main_->Quit();
  EXPECT_EQ(StoredRecord().Offline_Stamp, kNoon + 900);
}

TEST_F(StartupHooksTest, ErrorsAssertsAndExceptionsReachTheErrorReportWarningsAndLogsDoNot) {
  ::test::LoopbackServer server;
  ServerUtil::Configure(server.Url("/"), "1");
  // The two that must not be sent go first and have "trace" in their stack text, so the check of
  // the bodies below would notice either of them.
  main_->HandleLog("just a warning", "w-trace", engine::LogType::Warning);
  main_->HandleLog("just a line", "l-trace", engine::LogType::Log);
  main_->HandleLog("it broke", "at Frame()", engine::LogType::Exception);
  main_->HandleLog("bad state", "at Check()", engine::LogType::Error);
  main_->HandleLog("false", "at Assert()", engine::LogType::Assert);
  // Waits for three reports, then runs a few steps more, so that an unwanted fourth has time to
  // arrive before the exact count is checked.
  ASSERT_TRUE(::test::StepUntil([&] { return server.count() >= 3; }));
  ::test::StepUntil([] { return false; }, 5);
  const auto got = server.received();
  ASSERT_EQ(got.size(), 3u);
  for (const auto& r : got) {
    EXPECT_EQ(r.path, "/appdata/json");
    EXPECT_NE(r.body.find("\"1001001\""), std::string::npos) << r.body;
    EXPECT_EQ(r.body.find("trace"), std::string::npos) << r.body;
  }
  bool exception = false;
  // Reports may arrive in any order, so all are searched. Message and stack must be found in the
  // same body, each as a quoted value.
  for (const auto& r : got)
    exception = exception || (r.body.find("\"at Frame()\"") != std::string::npos &&
                              r.body.find("\"it broke\"") != std::string::npos);
  EXPECT_TRUE(exception);
}

}  // namespace
}  // namespace game::test
