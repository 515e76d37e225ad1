/*
 * Follows an air strike from input to damage: a tap or the release flag, the cast, the missile,
 * then the blast with its damage, stun and sound. The fixture loads the strike's table rows,
 * places a camera and ground so that a screen tap maps to a point of the field, and plays the
 * battle screen's part by answering OnBattleRecruit. Tests set charges, aim with TapOver() or
 * press Release(), run a frame for the cast and wait with AfterBlast() for the hit. Results come
 * from the field double's records, the entities and the audio history.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "battle/sim/BuffsCompEx.h"
#include "battle/sim/systems/InputSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioManager.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/res/ResMgr.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/battle/CombatTestSupport.h"
#include "game/data/DataTestSupport.h"
#include "game/data/FixtureTables.h"

namespace game::test {
namespace {

using engine::Vector3;

// Used for both the Skill_Id constant and the Skill row's Id, so that looking up one finds the
// other.
constexpr int kStrike = 9001;
constexpr int kMissileEffect = 3005;
// Must stay equal to the Radius text in LoadConfig(); the tests place units by it.
constexpr float kRadius = 8.f;
// Must stay equal to the Skill_Attack text in LoadConfig(), from which the caster's attack is
// read.
constexpr float kStrikeAtk = 95.f;

// Gives the name UIGuide something to open, so that a test can see the cast close it.
class TutorialPanel : public engine::UIPanel {};

// Points that went through the camera to the screen and back carry rounding errors, so each axis
// has 0.001 of slack.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// The strike with the shipped numbers: radius 8 all around, output 1, a missile of effect 3005 at
// speed 60; its buff 1003 stuns for 3 s. The field looks straight down on a flat ground at y 0,
// and the battle screen takes a charge and clears its release flag when it hears of a cast.
class AirStrikeTest : public CombatTest {
 protected:
  // The base fixture calls this before it makes the field double, whose lookups are built from the
  // loaded tables.
  void LoadConfig() override {
    LoadFixtureConfig({
        {"Constant",
         Row("Constant",
             {{"ID", "13"}, {"keyName", "Skill_Id"}, {"numValue", std::to_string(kStrike)}}) +
             Row("Constant", {{"ID", "16"}, {"keyName", "Skill_Attack"}, {"numValue", "95"}})},
        {"Skill", Row("Skill", {{"Id", std::to_string(kStrike)},
                                {"SkillType", "12"},
                                {"Category", "2"},
                                {"CaromTimes", "1"},
                                {"TargetType", "2"},
                                {"Radius", "8"},
                                {"Angle", "360"},
                                {"SkillOutput", "1"},
                                {"MissileEffect", std::to_string(kMissileEffect)},
                                {"MissileSpeed", "60"}})},
        {"Buff",
         Row("Buff", {{"Id", "1003"}, {"BuffType", "1"}, {"Duration", "3"}, {"MaxOverlays", "1"}})},
    });
  }

  // The base set-up goes first: it resets the player loop and makes field, which the callback
  // registered below reads.
  void SetUp() override {
    CombatTest::SetUp();
    engine::UIManager::Reset();
    EventListenerManager::ResetForTests();
    engine::PlayerPrefs::Close();
    // Kept in memory, so that a run neither reads nor leaves a saved file.
    engine::PlayerPrefs::Store().OpenInMemory();
    ASSERT_TRUE(engine::AssetCatalogue::Main().LoadText(R"({"sounds":{"bomb":{"duration":1.5}}})"));
    engine::AudioManager::Reset();
    engine::UIManager::Register<TutorialPanel>("UIGuide", engine::UILayer::PopUp);

    // Set before any tap, since the pixels that TapOver() works out depend on the resolution.
    engine::Screen::SetResolution(1000, 2000);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->transform()->SetPosition({6, 80, 30});
    cam->transform()->SetEulerAngles({90, 0, 0});
    cam->AddComponent<engine::Camera>();
    engine::GameObject* ground = engine::GameObject::Create("BattleGround");
    // A box 1 high centred at -0.5 has its top at y 0, the height of the points the tests aim at.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {400, 1, 400};

    // Stands in for the battle screen: each cast heard spends one charge, never going below 0, and
    // puts the release flag down so that one press is one cast. With no screen open there is no
    // record, and only casts goes up. Registering under this lets TearDown() remove the callback
    // by its owner.
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnBattleRecruit, this, EventListenerManager::Callback([this] {
          ++casts;
          if (RecruitSkillData* data = field->GetRecruitSkillData()) {
            data->skillCount = std::max(data->skillCount - 1, 0);
            data->isReleaseSkill = false;
          }
        }));
  }
  void TearDown() override {
    // The callback holds this fixture's pointer and outlives the test if it is not removed. The
    // base tear-down comes last because it frees field.
    EventListenerManager::Instance().RemoveEventListener(this);
    engine::UIManager::Reset();
    engine::AudioManager::Reset();
    engine::AssetCatalogue::Main().Clear();
    engine::ResMgr::Reset();
    engine::PlayerPrefs::Close();
    CombatTest::TearDown();
  }

  // Needs an open battle screen. Don't keep the reference across CloseBattleScreen(), which frees
  // the record.
  RecruitSkillData& Screen() { return *field->GetRecruitSkillData(); }
  // The missile button pressed with a charge.
  void Release(int charges = 1) {
    // Sets the count instead of adding to it, so charges left from an earlier step are lost.
    Screen().skillCount = charges;
    Screen().isReleaseSkill = true;
  }
  // A finger put down and lifted on the screen over a point of the ground.
  static void TapOver(Vector3 ground) {
    // Goes from world to pixels, so the code under test has to find the way back to the ground by
    // itself. The tap is acted on in the next Frame().
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(ground);
    engine::InputDriver::Tap(s.x, s.y);
  }
  // Past the blast's wait, and the run that resolves its area hit.
  void AfterBlast() { Frames(0.5f); }

  static bool Stunned(const GameEntity& e) { return BuffsCompEx::HasBuff(e, BuffFlag::Stun); }
  static int DiesPlayed(const GameEntity& e) {
    const auto& played = BattleFieldDouble::ViewOf(e.componentsBaseViewComp()->View)->played;
    return static_cast<int>(
        std::count(played.begin(), played.end(), engine::Animator::StringToHash("die")));
  }
  static int Bombs() {
    int n = 0;
    for (const auto& r : engine::AudioManager::History()) n += r.clip == "bomb";
    return n;
  }

  int casts = 0;
};

TEST_F(AirStrikeTest, AReleaseBeforeAnyTapStrikesTheDefaultPointOnce) {
  engine::UIManager::OpenByName("UIGuide");
  // Measured from the default point, near is within the strike's radius and far is outside it, so
  // one blast must hit the first and miss the second.
  const GameEntity near = Unit(false, {}, {8, 0, 43});
  const GameEntity far = Unit(false, {}, {6, 0, 60});
  Release(2);
  Frame();

  EXPECT_EQ(casts, 1);
  EXPECT_EQ(Screen().skillCount, 1);
  ASSERT_EQ(field->battlePositions.size(), 1u);
  ExpectNear(field->battlePositions[0], InputSystem::kDefaultPos);
  ASSERT_EQ(field->missiles.size(), 1u);
  const auto& missile = field->missiles[0];
  EXPECT_EQ(missile.id, kMissileEffect);
  // No source view and a target of -1 are what the double records for a point-to-point missile: it
  // flies to a place, not after a unit.
  EXPECT_FALSE(missile.from);
  EXPECT_EQ(missile.targetId, -1);
  EXPECT_FLOAT_EQ(missile.speed, 60.f);
  ExpectNear(*missile.start, InputSystem::kMissileStart);
  ExpectNear(*missile.end, InputSystem::kDefaultPos);
  EXPECT_EQ(engine::UIManager::GetByName("UIGuide"), nullptr);

  AfterBlast();
  // A charge is left, yet half a second more brings no second cast, because the flag went down
  // with the first.
  EXPECT_EQ(casts, 1);
  // The caster's attack is the constant's whole part, times the strike's output.
  EXPECT_EQ(ChangesOf(near), std::vector<float>{-kStrikeAtk});
  EXPECT_TRUE(Stunned(near));
  // The blast comes 0.4 s after the cast and AfterBlast() runs 0.5 s, so about 2.9 s should
  // remain.
  EXPECT_GT(Slot(near, 0).Time, 2.8f);  // 3 s, counted down since the blast
  EXPECT_TRUE(ChangesOf(far).empty());
  EXPECT_FALSE(Stunned(far));
  EXPECT_EQ(Bombs(), 1);
}

// The expected casts also decide how many missiles there are and whether the target is stunned.
struct TapCase {
  const char* what;
  int charges;
  int casts;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside TapCase; failures then
// show the case's words.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.what; }

class AirStrikeTapTest : public AirStrikeTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(AirStrikeTapTest, ATapAimsAndCastsAtOnceOnlyWithACharge) {
  const TapCase& c = GetParam();
  const Vector3 aim{-4, 0, 20};
  const GameEntity target = Unit(false, {}, aim);
  // The release flag stays down, so a cast in this frame can come only from the tap.
  Screen().skillCount = c.charges;
  TapOver(aim);
  Frame();
  ASSERT_EQ(field->battlePositions.size(), 1u);
  ExpectNear(field->battlePositions[0], aim);
  EXPECT_EQ(casts, c.casts);
  // Zero in both cases: there was no charge to spend, or the only one was spent.
  EXPECT_EQ(Screen().skillCount, 0);
  EXPECT_EQ(field->missiles.size(), static_cast<std::size_t>(c.casts));
  AfterBlast();
  EXPECT_EQ(Stunned(target), c.casts == 1);

  // A later release strikes the point last tapped.
  Release();
  Frame();
  // With no charge before, this is the first missile, and back() must not be called on an empty
  // list.
  ASSERT_FALSE(field->missiles.empty());
  ExpectNear(*field->missiles.back().end, aim);
}

INSTANTIATE_TEST_SUITE_P(Charges, AirStrikeTapTest,
                         ::testing::Values(TapCase{"no charge: the tap only aims", 0, 0},
                                           TapCase{"a charge: the tap casts there", 1, 1}));

TEST_F(AirStrikeTest, ATapOverTheUiOrAHeldFingerNeitherAimsNorCasts) {
  engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas");
  engine::RectTransform* button =
      engine::UI::CreateElement("Button", canvas->transform(), {0, -600}, {300, 200});
  button->gameObject()->AddComponent<engine::Image>();
  Frame();
  // Charges are ready, so only the button under the finger can hold the cast back.
  Screen().skillCount = 2;
  const engine::Vector2 p = engine::UI::ScreenCenter(button);
  engine::InputDriver::Tap(p.x, p.y);
  Frame();
  EXPECT_TRUE(field->battlePositions.empty());
  EXPECT_EQ(casts, 0);

  // A finger put down on the field aims and casts once, however long it stays.
  const Vector3 s = engine::Camera::main()->WorldToScreenPoint({0, 0, 30});
  engine::InputDriver::Press(s.x, s.y);
  // The finger stays down over many frames. A cast in each would spend the second charge and
  // record more positions.
  Frames(0.2f);
  engine::InputDriver::Release();
  Frame();
  EXPECT_EQ(field->battlePositions.size(), 1u);
  EXPECT_EQ(casts, 1);
  EXPECT_EQ(Screen().skillCount, 1);
}

TEST_F(AirStrikeTest, ASecondStrikeKillsTheStunnedSoldiersAndStunsTheRestAgain) {
  const Vector3 at = InputSystem::kDefaultPos;
  // The distances from the centre are 2, 3 and 9 against a radius of 8, so the last unit is missed
  // by 1.
  const GameEntity soldier = Unit(false, {}, at + Vector3{2, 0, 0});
  const GameEntity hero = Unit(false, {}, at + Vector3{0, 0, -3}, true);
  const GameEntity outside = Unit(false, {}, at + Vector3{kRadius + 1, 0, 0});
  Release();
  Frame();
  AfterBlast();
  EXPECT_TRUE(Stunned(soldier));
  EXPECT_TRUE(Stunned(hero));
  EXPECT_FALSE(Stunned(outside));

  // The first stun has about 1.5 s left when the second blast lands: still running, which is what
  // makes the strike deadly to the soldier, and low enough that a time above 2.8 proves a new
  // buff.
  Frames(1.f);
  Release();
  Frame();
  AfterBlast();
  EXPECT_TRUE(soldier.isSystemsBattleDeadFlag());
  EXPECT_EQ(DiesPlayed(soldier), 1);
  EXPECT_EQ(ChangesOf(soldier).size(), 1u);  // no damage from the strike that killed it
  EXPECT_FALSE(hero.isSystemsBattleDeadFlag());
  EXPECT_EQ(DiesPlayed(hero), 0);
  EXPECT_EQ(ChangesOf(hero), (std::vector<float>{-kStrikeAtk, -kStrikeAtk}));
  EXPECT_GT(Slot(hero, 0).Time, 2.8f);  // the buff given anew
  EXPECT_TRUE(ChangesOf(outside).empty());
  EXPECT_FALSE(outside.isSystemsBattleDeadFlag());

  // A third strike finds the soldier dying: it does not die again.
  Release();
  Frame();
  AfterBlast();
  EXPECT_EQ(DiesPlayed(soldier), 1);
  EXPECT_EQ(ChangesOf(soldier).size(), 1u);
}

// The time scale and stage state take effect after the cast, while the missile is under way; blast
// tells whether the hit, the stun and the sound are expected.
struct BlastCase {
  const char* what;
  float timeScale;
  StageState stateAfterCast;
  bool blast;
};

void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.what; }

class AirStrikeBlastTest : public AirStrikeTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(AirStrikeBlastTest, TheBlastComes400msOfRealTimeLaterOnlyInBattleWhereItsMissileWent) {
  const BlastCase& c = GetParam();
  const GameEntity unit = Unit(false, {}, InputSystem::kDefaultPos);
  Release();
  Frame();
  // Tapped elsewhere while the missile flies: the aim moves, the blast does not.
  TapOver({-20, 0, 0});
  // The cast has spent the only charge, so this tap can aim but not cast again.
  Frame();
  engine::Time::SetTimeScale(c.timeScale);
  field->state = c.stateAfterCast;
  // Frames() counts real time here: 0.25 s is short of the 0.4 s wait, and 0.2 s more is past it.
  // On scaled time, double speed would reach 0.5 s by the first check and a pause would never get
  // there.
  Frames(0.25f);
  EXPECT_FALSE(Stunned(unit));
  EXPECT_EQ(Bombs(), 0);
  Frames(0.2f);
  // Back in battle, so that the systems would resolve an area hit made meanwhile.
  field->state = StageState::Battle;
  Frame();
  EXPECT_EQ(Stunned(unit), c.blast);
  EXPECT_EQ(ChangesOf(unit).size(), c.blast ? 1u : 0u);
  EXPECT_EQ(Bombs(), c.blast ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, AirStrikeBlastTest,
    ::testing::Values(BlastCase{"paused", 0.f, StageState::Battle, true},
                      BlastCase{"double speed", 2.f, StageState::Battle, true},
                      BlastCase{"the battle won meanwhile", 1.f, StageState::Cheer, false},
                      BlastCase{"on the result screen", 1.f, StageState::Result, false}));

TEST_F(AirStrikeTest, OnlyTheBattleScreenOpenNowIsRead) {
  Screen().skillCount = 1;
  TapOver({0, 0, 10});
  Frame();
  EXPECT_EQ(casts, 1);

  // The first screen closes and its record goes with it; without a screen nothing is aimed.
  field->CloseBattleScreen();
  TapOver({0, 0, 20});
  Frame();
  // Still the one position from the first tap.
  EXPECT_EQ(field->battlePositions.size(), 1u);

  field->OpenBattleScreen();
  Release();
  Frame();
  EXPECT_EQ(casts, 2);
  EXPECT_FALSE(Screen().isReleaseSkill);
  EXPECT_EQ(Screen().skillCount, 0);
  ASSERT_EQ(field->missiles.size(), 2u);
  // The aim outlives the screen it was made on, and the tap at z 20, made with no screen open, has
  // not replaced it.
  ExpectNear(*field->missiles.back().end, {0, 0, 10});
}

}  // namespace
}  // namespace game::test
