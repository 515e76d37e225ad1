/*
 * Steps skeleton animations and particle systems through PlayerLoop with fixed frame times and
 * checks their state at exact moments. The skeleton tests put animations on a track, directly,
 * queued or by the component's starting name, and watch when entries complete and what replaces
 * them. The particle tests follow play, pause, stop and simulate, including how calls on a parent
 * reach a child system. Both fixtures reset the global player loop before and after a test, and
 * time moves only when a test asks for frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/scene/Scene.h"
#include "engine/script/PlayerLoop.h"

using namespace engine;

namespace {

class SkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerLoop::Reset();
    go = GameObject::Create("Result");
    skel = go->AddComponent<SkeletonAnimation>();
    // Two animations with round lengths, 1 s and 0.5 s, make completions fall on whole 0.1 s
    // frames.
    skel->SetSkeletonData({{{"Start", 1.f}, {"Idle", 0.5f}}});
  }
  void TearDown() override { PlayerLoop::Reset(); }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) PlayerLoop::Step(dt);
  }
  GameObject* go = nullptr;
  SkeletonAnimation* skel = nullptr;
};

TEST_F(SkeletonTest, ResultScreenPatternStartOnceThenIdleLooping) {
  auto& state = skel->AnimationState();
  int calls = 0;
  // Declared before the lambda, which captures it by reference. The real id is assigned when
  // AddComplete returns, well before the first completion needs it.
  AnimationState::ListenerId id = 0;
  id = state.AddComplete([&](TrackEntry& e) {
    ++calls;
    EXPECT_EQ(e.animationName, "Start");
    // Both the track and the listener list are changed from inside the callback, so the dispatch
    // must cope with a listener that replaces the current entry and removes itself.
    state.SetAnimation(0, "Idle", true);
    state.RemoveComplete(id);
  });
  int completes = 0;
  // Registered second, so it also shows that the first listener's removal does not make the
  // dispatch skip the next one.
  state.AddComplete([&](TrackEntry&) { ++completes; });
  ASSERT_TRUE(state.SetAnimation(0, "Start", false));
  Frames(9);
  EXPECT_EQ(calls, 0);
  Frames(1);  // 1.0 s: Start completes
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(state.GetCurrent(0)->animationName, "Idle");
  Frames(16);  // 1.6 s of a 0.5 s loop: three more completions
  EXPECT_EQ(calls, 1);
  // One completion of "Start" plus those of "Idle" at 0.5, 1.0 and 1.5 s.
  EXPECT_EQ(completes, 4);
  EXPECT_TRUE(state.GetCurrent(0)->loop);
}

TEST_F(SkeletonTest, TimeScaleQueueAndUnknownNames) {
  auto& state = skel->AnimationState();
  EXPECT_FALSE(state.SetAnimation(0, "Missing", false));
  // Track indices start at 0, so a negative one is refused even with a known name.
  EXPECT_FALSE(state.SetAnimation(-1, "Start", false));
  auto first = state.SetAnimation(0, "Start", false);
  auto next = state.AddAnimation(0, "Idle", true, 0.f);
  ASSERT_TRUE(first && next);
  skel->timeScale = 2.f;
  Frames(5);  // 1 s at double speed
  EXPECT_TRUE(first->IsComplete());
  // The queued entry takes over once "Start" has ended, while the handle to the old entry can
  // still be read.
  EXPECT_EQ(state.GetCurrent(0), next);
  state.ClearTracks();
  EXPECT_FALSE(state.GetCurrent(0));
  // Stepping with no entry on the track must do nothing; there is no check beyond getting through
  // the frames.
  Frames(3);
}

TEST_F(SkeletonTest, StartingAnimationFromTheComponentAndFromTheCatalogue) {
  ASSERT_TRUE(AssetCatalogue::Main().LoadText(
      R"({"models": {"Victory": {"clips": [{"name": "Start", "length": 0.4, "loop": false, "events": []}]}}})"));
  GameObject* g = GameObject::Create("v");
  auto* s = g->AddComponent<SkeletonAnimation>();
  ASSERT_TRUE(s->SetModel("victory"));
  // Must be set before the first step, because that step runs Start().
  s->AnimationName = "Start";
  Frames(1);  // Start() runs the starting animation
  ASSERT_TRUE(s->AnimationState().GetCurrent(0));
  Frames(4);
  // By now more than the 0.4 s clip may have passed. An entry that does not loop stays on the
  // track as complete and is not cleared.
  EXPECT_TRUE(s->AnimationState().GetCurrent(0)->IsComplete());
  EXPECT_FALSE(s->SetModel("nothing"));
}

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerLoop::Reset(); }
  void TearDown() override { PlayerLoop::Reset(); }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) PlayerLoop::Step(dt);
  }
};

TEST_F(ParticleTest, NonLoopingStopsAfterItsDurationLoopingRunsUntilStopped) {
  GameObject* go = GameObject::Create("fx");
  auto* once = go->AddComponent<ParticleSystem>();
  once->main.loop = false;
  once->main.duration = 1.f;
  once->main.playOnAwake = false;
  GameObject* child = GameObject::Create("loop", go->transform());
  auto* loop = child->AddComponent<ParticleSystem>();
  // Switched off on both systems so that neither runs before the explicit Play.
  loop->main.playOnAwake = false;
  loop->main.duration = 0.5f;

  once->Play();  // the child too
  EXPECT_TRUE(once->isPlaying() && loop->isPlaying());
  Frames(9);
  EXPECT_TRUE(once->isPlaying());
  Frames(1);
  EXPECT_TRUE(once->isStopped());
  Frames(52);
  EXPECT_TRUE(loop->isPlaying());
  // 62 frames of 0.1 s make 12 full cycles, 6.0 s, and leave 0.2 s.
  EXPECT_NEAR(loop->time(), 0.2f, 1e-3f);  // 6.2 s of 0.5 s cycles
  EXPECT_TRUE(once->IsAlive());            // the child still runs

  loop->Pause(false);
  Frames(3);
  EXPECT_TRUE(loop->isPaused());
  loop->Play(false);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_TRUE(loop->hasParticles());
  // Called on the parent, yet it empties the child's particles too.
  once->Clear();
  EXPECT_FALSE(loop->hasParticles());
  once->Stop();
  // The parent counted as alive above only because of the child, so this shows that Stop reached
  // the child as well.
  EXPECT_FALSE(once->IsAlive());
}

TEST_F(ParticleTest, SpeedPlayOnAwakeAndCatalogueEffects) {
  ASSERT_TRUE(AssetCatalogue::Main().LoadText(
      R"({"effects": {"Fx_Hit": {"lifetime": 0.6, "loop": false}}})"));
  GameObject* go = GameObject::Create("fx");
  // Inactive before the component is added; otherwise it could play on awake before its effect is
  // set.
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ASSERT_TRUE(ps->SetEffect("fx_hit"));
  // A failed lookup leaves the earlier effect in place: the 0.6 s length still holds below.
  EXPECT_FALSE(ps->SetEffect("Fx_None"));
  ps->main.simulationSpeed = 2.f;
  EXPECT_TRUE(ps->isStopped());
  go->SetActive(true);  // plays on awake
  EXPECT_TRUE(ps->isPlaying());
  Frames(3);  // 0.6 s at double speed
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(ps->playCount(), 1);
  go->SetActive(false);
  go->SetActive(true);  // every activation plays again
  EXPECT_EQ(ps->playCount(), 2);
  Time::SetTimeScale(0.f);
  Frames(10);
  EXPECT_TRUE(ps->isPlaying());  // paused game: the effect waits
  ps->Simulate(0.3f);
  EXPECT_TRUE(ps->isPaused());
  // Simulate moves the system although the time scale is 0, and its argument is not multiplied by
  // simulationSpeed: the result is 0.3, not 0.6.
  EXPECT_NEAR(ps->time(), 0.3f, 1e-4f);
  ps->Simulate(5.f);  // past the end of a system that does not loop
  EXPECT_TRUE(ps->isStopped());
}

}  // namespace
