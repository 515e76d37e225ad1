// The tutorial overlay: how a step ends against its stored flag, steps sharing one overlay,
// touches let through, the finger's loop, and the steps of the arrange screen as the battle
// switch opens them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/GameMain.h"
#include "data/BoxSlotData.h"
#include "data/PlayerDataInfo.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/LogCapture.h"
#include "game/home/HomeScreenFixture.h"
#include "game/ui/ScreenFixture.h"
#include "ui/guide/GuideScreens.h"
#include "ui/guide/UIGuide.h"
#include "ui/home/UILayout.h"

namespace game::test {
namespace {

int Flag(int step) { return engine::PlayerPrefs::GetInt(UIGuide::FlagKey(step), 0); }
UIGuide* Guide() { return engine::UIManager::Get<UIGuide>(); }
bool Near(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude() < 0.01f; }
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
// A player's tap where a control lies (whatever lies on top takes it), and a frame to act.
void TapAt(const engine::Component* c) {
  ASSERT_TRUE(Shown(c));
  engine::InputDriver::TapElement(c->gameObject());
  Step();
}

// A screen under the overlay: a target button, a button elsewhere and a tab toggle.
class GuideHost : public engine::UIPanel {
 public:
  static constexpr const char* kName = "GuideHost";
  engine::Handle<engine::Button> target;
  engine::Handle<engine::Button> under;
  engine::Handle<engine::Toggle> tab;
  int targetPresses = 0;
  int underPresses = 0;

 protected:
  void OnInit(engine::UIPanelData*) override {
    target->onClick.AddListener([this] { ++targetPresses; });
    under->onClick.AddListener([this] { ++underPresses; });
  }
};

// The map page as the home switch looks for its controls.
class StandInMap : public engine::UIPanel {
 public:
  engine::Handle<engine::Button> battle;
  engine::Handle<engine::Button> boxSlot;
  int battlePresses = 0;
  int boxSlotPresses = 0;

 protected:
  void OnInit(engine::UIPanelData*) override {
    battle->onClick.AddListener([this] { ++battlePresses; });
    boxSlot->onClick.AddListener([this] { ++boxSlotPresses; });
  }
};

class GuideTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterGuideScreens();
    engine::UIManager::Register<GuideHost>(
        GuideHost::kName, engine::UILayer::Common, [](engine::GameObject& root, GuideHost& p) {
          engine::Transform* r = root.transform();
          p.target = layout::AddButton("Target", r, {300.f, 500.f}, {200.f, 120.f});
          p.under = layout::AddButton("Under", r, {-300.f, -500.f}, {200.f, 120.f});
          engine::Image* tab = layout::AddImage("Tab", r, {0.f, -800.f}, {200.f, 100.f});
          p.tab = tab->gameObject()->AddComponent<engine::Toggle>();
          p.tab->SetIsOnWithoutNotify(false);
        });
    engine::UIManager::Register<StandInMap>(
        GuideSteps::kMainMap, engine::UILayer::Common, [](engine::GameObject& root, StandInMap& p) {
          engine::Transform* r = root.transform();
          p.battle = layout::AddButton("BtnBattle", r, {0.f, -600.f}, {300.f, 160.f});
          layout::AddButton("BtnTavern", layout::Node("UIMainRightBtn", r, {400.f, 0.f}), {},
                            {150.f, 150.f});
          p.boxSlot = layout::AddButton("BtnBoxSlot", r, {-350.f, -300.f}, {180.f, 180.f});
        });
    engine::PlayerPrefs::DeleteAll();
  }

  static GuideHost* Host() {
    if (auto* h = engine::UIManager::Get<GuideHost>()) return h;
    return engine::UIManager::Open<GuideHost>();
  }
  static UIGuide* OpenGuide() {
    return dynamic_cast<UIGuide*>(
        engine::UIManager::OpenByName(UIGuide::kName, engine::UILayer::PopUp));
  }
  // A step on the host's target as a caller sets it up.
  static GuideInitArgs OnTarget(int step) {
    GuideInitArgs a;
    a.fingerBtn = Host()->target.Get();
    a.guideIndex = step;
    a.initPos = {470.f, 430.f};
    a.endPos = {300.f, 500.f};
    a.time = 0.2f;
    return a;
  }
  static void TapBackground() {
    engine::InputDriver::Tap(40.f, 40.f);
    Step();
  }
};

// The three ways out of a step against the flag and the callbacks.
TEST_F(GuideTest, EachWayOutStoresTheFlagOnlyWhenThePlayerEndsTheStep) {
  enum class End { Highlight, Background, Outside };
  struct Case {
    const char* what;
    End end;
    int flag;
    int targetPresses;
    int closes;
    int cancels;
  } cases[] = {
      {"a click on the highlight presses the target", End::Highlight, 1, 1, 1, 0},
      {"a click on the background cancels", End::Background, 1, 0, 1, 1},
      {"a close from outside", End::Outside, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PlayerPrefs::DeleteAll();
    engine::UIManager::Close<GuideHost>();
    Step();
    GuideHost* host = Host();
    int closes = 0, cancels = 0, flagAtClose = -1;
    bool openAtClose = true;
    GuideInitArgs a = OnTarget(5);
    a.closeCallback = [&] {
      ++closes;
      flagAtClose = Flag(5);
      openAtClose = engine::UIManager::GetByName(UIGuide::kName) != nullptr;
    };
    a.cancelEvent = [&] { ++cancels; };
    OpenGuide()->GuideInit(a);
    Step();
    switch (c.end) {
      case End::Highlight:
        TapAt(host->target.Get());
        break;
      case End::Background:
        TapBackground();
        break;
      case End::Outside:
        engine::UIManager::CloseByName(UIGuide::kName);
        Step();
        break;
    }
    EXPECT_EQ(engine::UIManager::GetByName(UIGuide::kName), nullptr);
    EXPECT_EQ(Flag(5), c.flag);
    EXPECT_EQ(host->targetPresses, c.targetPresses);
    EXPECT_EQ(closes, c.closes);
    EXPECT_EQ(cancels, c.cancels);
    if (c.closes) {
      // The close callbacks run after the flag is stored and the overlay closed.
      EXPECT_EQ(flagAtClose, 1);
      EXPECT_FALSE(openAtClose);
    }
  }
}

TEST_F(GuideTest, AToggleTargetIsSwitchedOnAndTheClickEventRuns) {
  GuideHost* host = Host();
  int clicks = 0;
  GuideInitArgs a;
  a.guideIndex = 9;
  a.fingerToggle = host->tab.Get();
  a.btnClickEvent = [&] { ++clicks; };
  OpenGuide()->GuideInit(a);
  EXPECT_TRUE(Near(Guide()->Btn->transform()->position(), host->tab->transform()->position()));
  TapAt(Guide()->Btn.Get());
  EXPECT_TRUE(host->tab->isOn());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Flag(9), 1);
}

// The home switch: with stage 1 and a chest waiting, steps 1 and 13 are both due; the last one
// is shown and only its flag is stored.
TEST_F(GuideTest, TwoDueHomeStepsShowTheLastAndStoreOnlyItsFlag) {
  auto* map = engine::UIManager::Open<StandInMap>();
  Mgr().PlayerData().SetStage(1);
  Mgr().BoxSlotData().AddSoldierBox(1);
  engine::GameObject* host = engine::GameObject::Create("GameMainHost");
  host->SetActive(false);
  host->AddComponent<GameMain>()->ShowGuideHome();
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->guideIndex, 13);
  EXPECT_TRUE(Near(Guide()->Btn->transform()->position(), map->boxSlot->transform()->position()));
  Step();
  TapAt(map->boxSlot.Get());
  EXPECT_EQ(Guide(), nullptr);
  EXPECT_EQ(Flag(13), 1);
  EXPECT_EQ(Flag(1), 0);
  EXPECT_EQ(map->boxSlotPresses, 1);
  EXPECT_EQ(map->battlePresses, 0);
}

// A target that is not there: the home switch opens nothing; one that goes while the step is
// up closes the step without its flag or callbacks.
TEST_F(GuideTest, AMissingTargetIsLoggedAndStoresNothing) {
  LogCapture log;
  Mgr().PlayerData().SetStage(1);
  engine::GameObject* host = engine::GameObject::Create("GameMainHost");
  host->SetActive(false);
  host->AddComponent<GameMain>()->ShowGuideHome();
  EXPECT_EQ(Guide(), nullptr);
  EXPECT_EQ(log.CountContaining(LogKind::Warning, "BtnBattle"), 1u);

  int closes = 0;
  GuideInitArgs a = OnTarget(11);
  a.closeCallback = [&] { ++closes; };
  OpenGuide()->GuideInit(a);
  engine::UIManager::Close<GuideHost>();
  Step();
  TapAt(Guide()->Btn.Get());
  EXPECT_EQ(Guide(), nullptr);
  EXPECT_EQ(Flag(11), 0);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(log.CountContaining(LogKind::Warning, "step 11"), 1u);
}

TEST_F(GuideTest, StepNumbersOutsideTheTableAreRefused) {
  LogCapture log;
  for (int step : {0, 15, -3}) {
    SCOPED_TRACE(step);
    OpenGuide()->GuideInit(OnTarget(step));
    EXPECT_EQ(Guide(), nullptr) << "a fresh overlay without a step closes";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(UIGuide::FlagKey(step)));
    Step();
  }
  EXPECT_EQ(log.CountContaining(LogKind::Error, "not a tutorial step"), 3u);
  // An overlay showing a step keeps it.
  UIGuide* guide = OpenGuide();
  guide->GuideInit(OnTarget(5));
  guide->GuideInit(OnTarget(99));
  EXPECT_EQ(guide->guideIndex, 5);
  Step();
  TapBackground();
  EXPECT_EQ(Flag(5), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("guide_99"));
}

// Step 6 is not interactable: touches reach what lies under the overlay, which only an outside
// close ends, storing nothing; an interactable step's background takes the same touch.
TEST_F(GuideTest, AStepThatIsNotInteractableLetsTouchesThrough) {
  struct Case {
    bool interactable;
    int underPresses;
    bool open;
  } cases[] = {{false, 1, true}, {true, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interactable);
    engine::PlayerPrefs::DeleteAll();
    engine::UIManager::Close<GuideHost>();
    Step();
    GuideHost* host = Host();
    GuideInitArgs a;
    a.guideIndex = 6;
    a.initPos = {700.f, 500.f};
    a.endPos = {555.f, 700.f};
    a.time = 0.28f;
    a.interactable = c.interactable;
    a.tips = "Click here to launch missile";
    a.tipsPos = 600.f;
    OpenGuide()->GuideInit(a);
    Step();
    EXPECT_TRUE(Shown(Guide()->Tips.Get()));
    EXPECT_EQ(Guide()->TipsText->text(), a.tips);
    // Neither the background nor the highlight (left where the layout put it) takes a touch:
    // the battle field's own check asks the same raycast.
    for (const engine::Component* over : {host->under.Get(), Guide()->Btn.Get()}) {
      const engine::Vector2 at =
          engine::UI::ScreenCenter(dynamic_cast<const engine::RectTransform*>(over->transform()));
      bool overlayHit = false;
      for (const auto& hit : engine::EventSystem::current()->RaycastAll(at))
        overlayHit |=
            hit.gameObject && hit.gameObject->transform()->IsChildOf(Guide()->transform());
      EXPECT_EQ(overlayHit, c.interactable) << over->gameObject()->name();
    }
    TapAt(host->under.Get());
    EXPECT_EQ(host->underPresses, c.underPresses);
    EXPECT_EQ(Guide() != nullptr, c.open);
    if (c.open) {
      engine::UIManager::CloseByName(UIGuide::kName);
      Step();
      EXPECT_EQ(Flag(6), 0);
      EXPECT_FALSE(engine::PlayerPrefs::HasKey("guide_6"));
    }
  }
}

// The finger: mirrored and turned as asked, to the target and back twice, then a pause, looped;
// a new GuideInit replaces the path. An empty tip hides the frame whatever its height.
TEST_F(GuideTest, TheFingerLoopsFromItsStartToTheTarget) {
  UIGuide* guide = OpenGuide();
  GuideInitArgs a = OnTarget(14);
  a.initPos = {100.f, 200.f};
  a.endPos = {400.f, 600.f};
  a.time = 0.28f;
  a.initAngle = 30.f;
  a.reverse = true;
  a.tipsPos = 600.f;
  guide->GuideInit(a);
  engine::Transform* finger = guide->Finger->transform();
  EXPECT_EQ(finger->localScale(), engine::Vector3(-70.f, 70.f, 70.f));
  EXPECT_NEAR(finger->localEulerAngles().z, 30.f, 1e-3f);
  EXPECT_FALSE(Shown(guide->Tips.Get()));
  auto near = [&](engine::Vector2 p) {
    return (finger->position() - engine::Vector3(p.x, p.y, 0.f)).magnitude() < 1.f;
  };
  struct Mark {
    float at;  // seconds since GuideInit
    engine::Vector2 pos;
    const char* anim;
  } marks[] = {
      {0.3f, a.initPos, "idle"},                                 // the start delay
      {0.58f, a.endPos, nullptr},                                // at the target
      {0.68f, a.endPos, "dianji"},                               // tapping in the pause
      {1.46f, a.initPos, nullptr},                               // back after the pause
      {1.74f, a.endPos, nullptr},                                // the second time
      {1.84f, a.endPos, "dianji"}, {2.62f, a.initPos, nullptr},  // back, then the long pause
      {3.62f, a.initPos, nullptr},                               // the pause's end
      {3.90f, a.endPos, nullptr},                                // the loop again
      {4.00f, a.endPos, "dianji"},
  };
  float now = 0.f;
  for (const Mark& p : marks) {
    SCOPED_TRACE(p.at);
    Hold(p.at - now);
    now = p.at;
    EXPECT_TRUE(near(p.pos)) << finger->position().x << ", " << finger->position().y;
    if (p.anim) {
      const engine::TrackEntryPtr entry = guide->Finger->AnimationState().GetCurrent(0);
      EXPECT_EQ(entry ? entry->animationName : "", p.anim);
    }
  }
  a.endPos = {900.f, 900.f};
  a.reverse = false;
  guide->GuideInit(a);
  EXPECT_EQ(finger->localScale(), engine::Vector3(70.f, 70.f, 70.f));
  Hold(0.58f);
  EXPECT_TRUE(near(a.endPos));
}

TEST_F(GuideTest, PositionsAndTheNewHeroBadge) {
  UIGuide* guide = OpenGuide();
  engine::Transform* target = Host()->target->transform();
  const int children = target->childCount();
  EXPECT_TRUE(Near(guide->GetWorldPos(target, {170.f, -70.f, 0.f}),
                   target->position() + engine::Vector3(170.f, -70.f, 0.f)));
  EXPECT_EQ(target->childCount(), children);
  EXPECT_TRUE(Near(guide->ScreenToWorldPos({10.f, 20.f, 0.f}),
                   guide->transform()->position() + engine::Vector3(10.f, 20.f, 0.f)));

  const engine::Vector3 from{300.f, 650.f, 0.f};
  guide->ShowNewCapo(from, 630.f);
  engine::Transform* badge = guide->NewCapo->transform();
  EXPECT_TRUE(Shown(guide->NewCapo.Get()));
  Hold(0.4f);
  EXPECT_NEAR(badge->position().y, 630.f, 0.5f);
  Hold(0.4f);
  EXPECT_NEAR(badge->position().y, 650.f, 0.5f);
  engine::Handle<engine::Image> capo = guide->NewCapo;
  engine::UIManager::CloseByName(UIGuide::kName);
  EXPECT_FALSE(capo && capo->gameObject()->activeSelf());
}

// ---- the arrange screen's steps, opened by the switch to battle ----

class GuideArrangeTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    UIGuide::Register();
    engine::UIManager::Register<RecordedPanel<20>>(GuideSteps::kComposeGuide,
                                                   engine::UILayer::PopUp);
  }
  static bool Opened(const std::string& name) {
    for (const std::string& n : PanelsOpened())
      if (n == name) return true;
    return false;
  }
  static engine::Button* Buy() { return Panel<UIBattleArrange>()->btn_buy.Get(); }
};

// Step 4 points at the buy button on the stage of the first defeat; pressing it as the guide
// says recruits and marks the hint shown, so the step is not due again.
TEST_F(GuideArrangeTest, StepFourEndsTheFirstDefeatHint) {
  SetCash(1000000);
  engine::PlayerPrefs::SetInt("first_fail", 4);
  StartArrange(4, {Soldier(1001, 1)});
  if (HasFatalFailure()) return;
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->guideIndex, 4);
  EXPECT_TRUE(Near(Guide()->Btn->transform()->position(), Buy()->transform()->position()));
  TapAt(Buy());
  EXPECT_EQ(Guide(), nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("first_fail"), -1);
  EXPECT_EQ(Flag(4), 1);
  EXPECT_TRUE(Opened("UIDrawCard"));
  main_->ShowGuideBattle();
  EXPECT_EQ(Guide(), nullptr);
}

// Step 3 with its tip: the highlight recruits; the background opens the merge tutorial instead.
class GuideStepThreeTest : public GuideArrangeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GuideStepThreeTest, RecruitsOrOpensTheMergeTutorial) {
  const bool onHighlight = GetParam();
  SetCash(1000000);
  StartArrange(2, {Soldier(1001, 1)});
  if (HasFatalFailure()) return;
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->guideIndex, 3);
  EXPECT_TRUE(Shown(Guide()->Tips.Get()));
  if (onHighlight)
    TapAt(Buy());
  else
    TapAt(Panel<UIBattleArrange>()->btn_bag.Get());
  EXPECT_EQ(Guide(), nullptr);
  EXPECT_EQ(Flag(3), 1);
  EXPECT_EQ(Opened("UIDrawCard"), onHighlight);
  EXPECT_EQ(Opened(GuideSteps::kComposeGuide), !onHighlight);
  EXPECT_FALSE(Opened("UIBagLayer")) << "the overlay took the tap";
}

INSTANTIATE_TEST_SUITE_P(EndedBy, GuideStepThreeTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Highlight" : "Background"; });

}  // namespace
}  // namespace game::test
