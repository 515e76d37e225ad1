/*
 * Checks that fixed steps follow scaled game time rather than the frame count, and that one long
 * frame cannot trigger an unbounded run of steps. Tests advance the static PlayerLoop by hand and
 * count steps through a component or a phase hook, with a Reset before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/script/PlayerLoop.h"

using namespace engine;

namespace {

struct Stepper : MonoBehaviour {
  int steps = 0;
  float summed = 0;
  bool startedFirst = false;
  bool started = false;
  void Start() override { started = true; }
  void FixedUpdate() override {
    // Sampled at the first step only, to show whether Start had already run by then.
    if (steps == 0) startedFirst = started;
    ++steps;
    summed += Time::deltaTime();
  }
};

class FixedStepTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerLoop::Reset(); }
  void TearDown() override { PlayerLoop::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) PlayerLoop::Step(1.f / 30);
  }
};

TEST_F(FixedStepTest, StepsFollowScaledTimeAndStopWhilePaused) {
  auto* s = GameObject::Create("Effect")->AddComponent<Stepper>();
  struct Row {
    float scale;
    int frames;
    int steps;  // 0.02 s steps the scaled time of those frames gives
  };
  // Steps are scale * frames / 30 / 0.02. Thirty frames at scale 1 give 1 s and 50 steps, fifteen
  // at scale 2 the same, and three at scale 1 give 0.1 s and 5 steps.
  const Row rows[] = {{1.f, 30, 50}, {0.f, 30, 0}, {2.f, 15, 50}, {1.f, 3, 5}};
  for (const Row& r : rows) {
    Time::SetTimeScale(r.scale);
    int before = s->steps;
    Frames(r.frames);
    EXPECT_EQ(s->steps - before, r.steps) << "time scale " << r.scale;
  }
  EXPECT_TRUE(s->startedFirst);
  EXPECT_NEAR(s->summed, s->steps * 0.02f, 1e-4f);
  EXPECT_EQ(Time::deltaTime(), Time::unscaledDeltaTime());  // outside a step: the frame's
}

TEST_F(FixedStepTest, HooksRunEachStepAndALongFrameIsCapped) {
  int hooks = 0;
  PlayerLoop::AddHook(Phase::FixedUpdate, [&](float dt) {
    EXPECT_FLOAT_EQ(dt, 0.05f);
    EXPECT_TRUE(Time::inFixedTimeStep());
    ++hooks;
  });
  Time::SetFixedDeltaTime(0.05f);
  PlayerLoop::Step(0.1f);
  EXPECT_EQ(hooks, 2);
  // Ten seconds in one frame hand physics at most a third of a second.
  PlayerLoop::Step(10.f);
  // A third of a second holds six whole steps of 0.05 s, 0.3 s in all, and a seventh would need
  // 0.35 s.
  EXPECT_EQ(hooks, 2 + 6);
  Time::SetFixedDeltaTime(0.f);  // refused
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.05f);
}

}  // namespace
