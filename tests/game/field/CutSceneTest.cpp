// The cut scene's timings, the battle camera choice, the camera switch of the home view, the
// scrolling scenery, the speed lines and the camera shake.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/field/CameraShake.h"
#include "battle/field/CutScene.h"
#include "battle/field/EffectClip.h"
#include "battle/field/EnemyBackward.h"
#include "battle/field/ITeamController.h"
#include "battle/field/SceneBackward.h"
#include "battle/field/SpeedLine.h"
#include "battle/field/VcamController.h"
#include "battle/sim/GameMatcher.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/battle/BattleTestSupport.h"

namespace game::test {
namespace {

using engine::GameObject;

// A team controller that does no team work: it notes the game time of each StartFight call, so a
// test can check both how often the fight was started and when.
class FightStarts : public ITeamController {
 public:
  engine::Routine Init() override { co_return; }
  void StartFight() override { startedAt.push_back(engine::Time::time()); }
  std::vector<float> startedAt;
};

// The fixture registers `board` as the team controller, so a fight started by a cut scene lands in
// `board.startedAt`. Time moves only when a test steps the player loop, which is why a test can
// look at the scene between two exact frames.
class FieldSceneryTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // The event manager is one shared instance, so it is reset before the test makes components
    // that may listen to it.
    EventListenerManager::ResetForTests();
    ITeamController::Register(&board);
  }
  void TearDown() override {
    // `board` is a member of the fixture and dies with it, so its registration must be withdrawn
    // before then.
    ITeamController::Register(nullptr);
    BattleTest::TearDown();
  }
  // Frames of 1/30 s for `seconds` of real time.
  static void Run(float seconds) {
    // Rounds to the nearest whole frame, so 0.37 s gives 11 frames and 0.07 s gives 2. Cutting off
    // the fraction instead could lose a frame whenever the float product fell just below a whole
    // number.
    const int frames = static_cast<int>(std::lround(seconds * 30.f));
    for (int i = 0; i < frames; ++i) engine::PlayerLoop::Step(1.f / 30.f);
  }
  // The three numbered cameras start switched off and `InitCamera` stays on, so a camera found
  // active later was switched on by the cut scene itself.
  CutScene* MakeCutScene() {
    GameObject* go = GameObject::Create("CutScene");
    auto* cut = go->AddComponent<CutScene>();
    cut->InitCamera = engine::Handle<GameObject>(GameObject::Create("InitCamera", go->transform()));
    for (int i = 0; i < 3; ++i) {
      GameObject* cam = GameObject::Create("vcam" + std::to_string(i), go->transform());
      cam->SetActive(false);
      cut->cameras.emplace_back(cam);
    }
    return cut;
  }
  // Makes an entity that carries exactly one of the two side tags plus its position, which are the
  // two components that the groups from Side ask for.
  GameEntity Block(int posIdx, bool player) {
    GameEntity b = game().CreateEntity();
    b.isComponentsTagPlayerTag(player);
    b.isComponentsTagEnemyTag(!player);
    b.AddComponentsBattleVehicalComp(posIdx);
    return b;
  }
  // The group matches entities that have both a position and the given tag. A test may fetch it
  // before any block exists, as the battle camera test does, because entities made later still
  // join it.
  GameGroup Side(int tag) {
    return game().GetGroup(
        GameMatcher::AllOf({GameComponentsLookup::ComponentsBattleVehicalComp, tag}));
  }

  FightStarts board;
};

TEST_F(FieldSceneryTest, TheThirdCameraShowsAfterPointFourAndTheFightStartsAtOnePointSeven) {
  CutScene* cut = MakeCutScene();
  cut->ResetCam();
  engine::PlayerLoop::Step(1.f / 30.f);
  const float t0 = engine::Time::time();
  cut->StartCutScene();
  EXPECT_TRUE(cut->isStart);
  // 11 frames are about 0.367 s, the last frame before the 0.4 s switch.
  Run(0.37f);
  EXPECT_TRUE(cut->InitCamera->activeSelf());
  EXPECT_FALSE(cut->cameras[2]->activeSelf());
  // Two more frames make 13, about 0.433 s, so the switch has happened: the start camera is off
  // and the third one is on.
  Run(0.07f);
  EXPECT_FALSE(cut->InitCamera->activeSelf());
  EXPECT_TRUE(cut->cameras[2]->activeSelf());
  EXPECT_FALSE(cut->cameras[0]->activeSelf());
  // 36 further frames make 49, about 1.633 s, still short of the 1.7 s start.
  Run(1.2f);
  EXPECT_TRUE(board.startedAt.empty());
  // Three more frames make 52, about 1.733 s, which is past the start. The size check then also
  // proves that the fight was started only once.
  Run(0.1f);
  ASSERT_EQ(board.startedAt.size(), 1u);
  // A wait can only end on a frame, so the recorded time may be off by one frame of 1/30 s. The
  // extra 1e-4 covers float rounding.
  EXPECT_NEAR(board.startedAt[0] - t0, 1.7f, 1.f / 30.f + 1e-4f);
  EXPECT_FALSE(cut->isStart);
}

TEST_F(FieldSceneryTest, TheCutSceneRunsOnScaledTime) {
  CutScene* cut = MakeCutScene();
  engine::PlayerLoop::Step(1.f / 30.f);
  cut->StartCutScene();
  // At scale 0 three real seconds add nothing to the scene's time, so a cut scene that counted
  // real time would already have started the fight.
  engine::Time::SetTimeScale(0.f);
  Run(3.f);
  EXPECT_TRUE(board.startedAt.empty());
  engine::Time::SetTimeScale(2.f);
  // 27 frames at double speed are 1.8 s of scaled time, just past the 1.7 s the scene needs,
  // although only 0.9 s of real time has gone by.
  Run(0.9f);
  EXPECT_EQ(board.startedAt.size(), 1u);
  // The time scale is global state, so it is put back for whatever runs next.
  engine::Time::SetTimeScale(1.f);
}

TEST_F(FieldSceneryTest, TheBattleCameraFollowsTheFarthestColumnStillStanding) {
  CutScene* cut = MakeCutScene();
  GameGroup players = Side(GameComponentsLookup::ComponentsTagPlayerTag);
  GameGroup enemies = Side(GameComponentsLookup::ComponentsTagEnemyTag);
  // With no block on either side the index falls back to 0, so the camera list is still indexed
  // within its range.
  EXPECT_EQ(CutScene::BattleCamIndex(players, enemies), 0);
  // The columns named below match the remainder of the position divided by three: positions 0, 4
  // and 7 give 0, 1 and 1, and the lost block's position 5 gives 2.
  Block(0, true);
  Block(4, true);
  Block(7, false);
  // Columns 0, 1 and 1; a lost block in column 2 does not count.
  Block(5, true).isComponentsBaseDestroyFlag(true);
  // The largest column over both sides decides. Had the block flagged for destruction been
  // counted, the result would be 2.
  EXPECT_EQ(CutScene::BattleCamIndex(players, enemies), 1);
  // ResetBattleCam has to reach the same choice by itself and switch on the camera at that index,
  // leaving the third one off.
  cut->ResetBattleCam(players, enemies);
  EXPECT_TRUE(cut->cameras[1]->activeSelf());
  EXPECT_FALSE(cut->cameras[2]->activeSelf());
}

TEST_F(FieldSceneryTest, TheHomeCameraSwitchIgnoresAnIndexPastItsCameras) {
  GameObject* root = GameObject::Create("HomeCameras");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  // The first camera is on and the second off before any switch, so the effect of index 1 shows on
  // both.
  b->SetActive(false);
  root->AddComponent<VcamController>();
  // One frame passes before the first event, so that the controller has started by the time it is
  // sent.
  engine::PlayerLoop::Step(1.f / 30.f);
  // The index travels through the event manager and not through a direct call, so the controller's
  // own subscription is tested too.
  auto send = [](int index) {
    EventListenerManager::Instance().Trigger(ListenerType::OnChangeCurrentVcam,
                                             EventArgs::Of(index));
  };
  send(1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  // With two cameras the valid indices are 0 and 1. Index 2 must leave the current camera on,
  // since switching it off first would leave the view with none.
  send(2);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  // A negative index is not ignored like one that is too large: it switches every camera off.
  send(-1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(FieldSceneryTest, ABlockFallingBehindJumpsPastTheOtherInTheSameFrame) {
  GameObject* scenery = GameObject::Create("Scenery");
  GameObject* all = GameObject::Create("All", scenery->transform());
  GameObject* b1 = GameObject::Create("Block1", all->transform());
  GameObject* b2 = GameObject::Create("Block2", all->transform());
  // The parent moves along its right axis, turned to point at -z.
  all->transform()->SetLocalEulerAngles({0, 90.f, 0});
  // One step of 1 unit takes this block to -250.5, far enough behind to trigger the jump, so a
  // single frame covers both the move and the jump.
  b1->transform()->SetPosition({0, 0, -249.5f});
  b2->transform()->SetPosition({0, 0, 63.1f});
  // The parent is turned and moves, so the start is also kept in local coordinates, where a reset
  // can be compared directly.
  const engine::Vector3 b1Start = b1->transform()->localPosition();
  auto* roll = scenery->AddComponent<SceneBackward>();
  roll->all = engine::Handle<engine::Transform>(all->transform());
  roll->block1 = engine::Handle<engine::Transform>(b1->transform());
  roll->block2 = engine::Handle<engine::Transform>(b2->transform());
  roll->speed = 1.f;
  GameObject* lock = GameObject::Create("LockPlane", b1->transform());
  lock->SetTag(SceneBackward::kLockPlaneTag);
  engine::PlayerLoop::Step(1.f / 30.f);
  // Read after a frame in which the roll had not been started, so the later difference comes from
  // the rolling frame alone.
  const float b2Before = b2->transform()->position().z;
  roll->StartRoll();
  EXPECT_FALSE(lock->activeSelf());
  engine::PlayerLoop::Step(1.f / 30.f);  // the parent moves 1 unit towards -z
  // The block ends at 373.7: it moves to -250.5 and is put 624.2 further on before the frame is
  // over, so no frame shows the gap.
  EXPECT_NEAR(b1->transform()->position().z, -250.5f + 624.2f, 1e-3f);
  // The other block only rides along with the parent and must not jump as well.
  EXPECT_NEAR(b2->transform()->position().z, b2Before - 1.f, 1e-3f);
  // A frame follows the reset before the checks, so they also show that the roll has stopped and
  // does not carry the scenery off again. Both the parent and the block must return, because the
  // block's world position depends on both.
  roll->ResetPos();
  engine::PlayerLoop::Step(1.f / 30.f);
  EXPECT_FALSE(roll->isStart);
  EXPECT_NEAR(b1->transform()->localPosition().x, b1Start.x, 1e-3f);
  EXPECT_NEAR(b1->transform()->position().z, -249.5f, 1e-3f);
  EXPECT_NEAR(all->transform()->localPosition().z, 0.f, 1e-4f);
}

TEST_F(FieldSceneryTest, TheEnemyConvoysDriftBackAndLoop) {
  GameObject* root = GameObject::Create("EnemyRoot");
  GameObject* all = GameObject::Create("EnemyTeam", root->transform());
  // The convoy starts at 84.5 and moves 1 unit a frame. The first frame gives 83.5, and the second
  // would give 82.5, which is below 83, so that same frame ends at 84.5 again.
  all->transform()->SetLocalPosition({0, 0, 84.5f});
  auto* drift = root->AddComponent<EnemyBackward>();
  drift->all = engine::Handle<engine::Transform>(all->transform());
  engine::PlayerLoop::Step(1.f / 30.f);
  drift->StartRoll();
  engine::PlayerLoop::Step(1.f / 30.f);
  EXPECT_NEAR(all->transform()->localPosition().z, 83.5f, 1e-4f);
  engine::PlayerLoop::Step(1.f / 30.f);  // below 83: back to the start
  EXPECT_NEAR(all->transform()->localPosition().z, 84.5f, 1e-4f);
}

TEST_F(FieldSceneryTest, SpeedLinesShowOneSecondAndHideThreeInCutSceneAndBattle) {
  GameObject* go = GameObject::Create("SpeedLine");
  GameObject* eff = GameObject::Create("Eff", go->transform());
  eff->SetActive(false);
  auto* lines = go->AddComponent<SpeedLine>();
  lines->speedEff = engine::Handle<GameObject>(eff);
  field->state = StageState::CutScene;
  lines->ShowLine(true);
  EXPECT_TRUE(eff->activeSelf());
  // 29 frames are about 0.967 s, so the lines are still in their visible second. The three frames
  // that follow take them past it.
  Run(0.97f);
  EXPECT_TRUE(eff->activeSelf());
  Run(0.1f);
  EXPECT_FALSE(eff->activeSelf());
  field->state = StageState::Battle;
  // These 86 frames make 118 since ShowLine, short of the 120 that one visible and three hidden
  // seconds take. Three more reach 121. The change from CutScene to Battle in the middle does not
  // restart the count.
  Run(2.87f);
  EXPECT_FALSE(eff->activeSelf());
  Run(0.1f);
  EXPECT_TRUE(eff->activeSelf());
  field->state = StageState::Formation;
  // Outside the cut scene and the battle the switching stands still: five seconds would otherwise
  // have hidden the lines after the first one.
  Run(5.f);
  EXPECT_TRUE(eff->activeSelf());
}

TEST_F(FieldSceneryTest, AShakeMovesTheViewportWithinItsRangeForHalfASecond) {
  GameObject* go = GameObject::Create("Main Camera");
  auto* cam = go->AddComponent<engine::Camera>();
  go->AddComponent<CameraShake>();
  CameraShake::Shake();
  bool moved = false;
  // 14 frames are about 0.467 s, so every checked frame lies within the half second of the shake.
  // The range is lopsided, from -0.005 to 0.01, and the 1e-6 allows for float rounding.
  for (int i = 0; i < 14; ++i) {
    engine::PlayerLoop::Step(1.f / 30.f);
    EXPECT_GE(cam->rect.x, -0.005f - 1e-6f);
    EXPECT_LE(cam->rect.x, 0.01f + 1e-6f);
    EXPECT_GE(cam->rect.y, -0.005f - 1e-6f);
    EXPECT_LE(cam->rect.y, 0.01f + 1e-6f);
    // Gathered over all frames, so a single frame off zero is enough and a frame that happens to
    // sit at zero does no harm.
    moved = moved || cam->rect.x != 0.f || cam->rect.y != 0.f;
  }
  EXPECT_TRUE(moved);
  // Three more frames make about 0.567 s, past the end. The viewport must then be back at exactly
  // zero, with no rest of the last offset.
  Run(0.1f);
  EXPECT_EQ(cam->rect.x, 0.f);
  EXPECT_EQ(cam->rect.y, 0.f);
  EXPECT_FALSE(CameraShake::instance()->isshakeCamera);
}

TEST_F(FieldSceneryTest, SceneryKeepsItsFirstInstanceAndTheShakeItsLatest) {
  auto* firstLines = GameObject::Create("a")->AddComponent<SpeedLine>();
  GameObject::Create("b")->AddComponent<SpeedLine>();
  // A second SpeedLine does not displace the first, whereas a new CameraShake takes over from the
  // one before it.
  EXPECT_EQ(SpeedLine::instance(), firstLines);
  GameObject::Create("c")->AddComponent<CameraShake>();
  auto* latestShake = GameObject::Create("d")->AddComponent<CameraShake>();
  EXPECT_EQ(CameraShake::instance(), latestShake);
  engine::Destroy(firstLines->gameObject());
  engine::PlayerLoop::Step(1.f / 30.f);
  // Destroying the first instance clears the pointer. The second SpeedLine is still alive but is
  // not promoted in its place.
  EXPECT_EQ(SpeedLine::instance(), nullptr);
}

TEST_F(FieldSceneryTest, AClippedEffectGetsTheListRectangleScaledByTheCanvas) {
  GameObject* bottom = GameObject::Create("Bottom");
  // The canvas scale of 0.5 applies to the list's size and not to its position: 200 by 100 becomes
  // 100 by 50 around the point (10, 20).
  bottom->transform()->SetLocalScale({0.5f, 0.5f, 1.f});
  GameObject* list = GameObject::Create("TalentList");
  auto* rect = list->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({200.f, 100.f});
  rect->SetPosition({10.f, 20.f, 0.f});
  GameObject* effect = GameObject::Create("Effect");
  GameObject* sparks = GameObject::Create("Sparks", effect->transform());
  sparks->AddComponent<engine::ParticleSystem>();
  // One particle renderer and one mesh renderer hang below the effect, since both kinds must
  // receive the clip area.
  auto* sparksRenderer = sparks->AddComponent<engine::ParticleSystemRenderer>();
  sparksRenderer->SetSharedMaterial(
      std::make_shared<engine::Material>(engine::Shader::Find("Custom/ClipParticle")));
  auto* mesh =
      GameObject::Create("Mesh", effect->transform())->AddComponent<engine::MeshRenderer>();
  effect->AddComponent<EffectClip>();
  engine::PlayerLoop::Step(1.f / 30.f);
  for (engine::Renderer* r :
       {static_cast<engine::Renderer*>(sparksRenderer), static_cast<engine::Renderer*>(mesh)}) {
    const engine::Vector4 area = r->material()->GetVector(EffectClip::kAreaProperty);
    // The area holds the left, bottom, right and top edges in that order: 10 - 50 = -40, 20 - 25 =
    // -5, 10 + 50 = 60 and 20 + 25 = 45.
    EXPECT_FLOAT_EQ(area.x, -40.f);
    EXPECT_FLOAT_EQ(area.y, -5.f);
    EXPECT_FLOAT_EQ(area.z, 60.f);
    EXPECT_FLOAT_EQ(area.w, 45.f);
  }
  // Setting the area must not swap the shader of a material that already uses the clipping one.
  EXPECT_EQ(sparksRenderer->material()->shader, engine::Shader::Find("Custom/ClipParticle"));
}

}  // namespace
}  // namespace game::test
