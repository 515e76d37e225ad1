#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/script/PlayerLoop.h"

using namespace engine;

namespace {
struct Runner : MonoBehaviour {
  int stage = 0;
  bool flag = false;
  Routine Scaled() {
    co_await WaitForSeconds(1.f);
    stage = 1;
  }
  Routine Real() {
    co_await WaitForSecondsRealtime(1.f);
    stage = 1;
  }
  Routine Chain() {
    co_await NextFrame();
    stage = 1;
    co_await WaitUntil([this] { return flag; });
    stage = 2;
    co_await Inner();
    stage = 4;
  }
  Routine Inner() {
    co_await NextFrame();
    stage = 3;
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerLoop::Reset(); }
  void TearDown() override { PlayerLoop::Reset(); }
  // Frames until `done` holds, at most `limit`.
  template <class F>
  int FramesUntil(F done, int limit = 200) {
    for (int i = 1; i <= limit; ++i) {
      PlayerLoop::Step(1.f / 30.f);
      if (done()) return i;
    }
    return -1;
  }
};
}  // namespace

// time scale, scaled wait frames, real wait frames (-1: never within the limit)
class TimeScaleTest : public RoutineTest,
                      public ::testing::WithParamInterface<std::tuple<float, int, int>> {};

TEST_P(TimeScaleTest, WaitsAndInvokesFollowTheirClock) {
  auto [scale, scaledFrames, realFrames] = GetParam();
  Time::SetTimeScale(scale);
  auto* a = GameObject::Create("A")->AddComponent<Runner>();
  auto* b = GameObject::Create("B")->AddComponent<Runner>();
  a->StartCoroutine(a->Scaled());
  b->StartCoroutine(b->Real());
  int invoked = 0;
  a->Invoke("once", 1.f, [&] { ++invoked; });
  int scaledAt = -1, realAt = -1, invokeAt = -1;
  for (int i = 1; i <= 100; ++i) {
    PlayerLoop::Step(1.f / 30.f);
    if (scaledAt < 0 && a->stage == 1) scaledAt = i;
    if (realAt < 0 && b->stage == 1) realAt = i;
    if (invokeAt < 0 && invoked) invokeAt = i;
  }
  EXPECT_EQ(scaledAt, scaledFrames);
  EXPECT_EQ(invokeAt, scaledFrames);
  EXPECT_EQ(realAt, realFrames);
  EXPECT_LE(invoked, 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(std::make_tuple(1.f, 30, 30),
                                           std::make_tuple(2.f, 15, 30),
                                           std::make_tuple(0.f, -1, 30)));

TEST_F(RoutineTest, ChainedWaitsAndNestedRoutine) {
  auto* r = GameObject::Create("A")->AddComponent<Runner>();
  r->StartCoroutine(r->Chain());
  EXPECT_EQ(r->stage, 0);
  EXPECT_EQ(FramesUntil([&] { return r->stage == 1; }), 1);
  EXPECT_EQ(FramesUntil([&] { return r->stage == 2; }, 5), -1);
  r->flag = true;
  EXPECT_EQ(FramesUntil([&] { return r->stage == 2; }), 1);
  EXPECT_EQ(FramesUntil([&] { return r->stage == 4; }), 1);
}

TEST_F(RoutineTest, DeactivationAndDestroyStopRoutinesButNotInvokes) {
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Runner>();
  Coroutine c = r->StartCoroutine(r->Chain());
  EXPECT_TRUE(r->IsRunning(c));
  int ticks = 0;
  r->InvokeRepeating("tick", 0.f, 0.1f, [&] { ++ticks; });
  go->SetActive(false);
  EXPECT_FALSE(r->IsRunning(c));
  // Refused while inactive.
  EXPECT_FALSE(r->StartCoroutine(r->Chain()));
  for (int i = 0; i < 30; ++i) PlayerLoop::Step(1.f / 30.f);
  EXPECT_EQ(r->stage, 0);
  EXPECT_GE(ticks, 10);
  EXPECT_TRUE(r->IsInvoking("tick"));
  r->CancelInvoke("tick");
  EXPECT_FALSE(r->IsInvoking("tick"));
  go->SetActive(true);
  r->StartCoroutine(r->Chain());
  Destroy(go);
  PlayerLoop::Step(1.f / 30.f);  // routine resumed this frame, object gone at its end
  PlayerLoop::Step(1.f / 30.f);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(RoutineTest, StopCoroutineAndRepeatingInvokeRate) {
  auto* r = GameObject::Create("A")->AddComponent<Runner>();
  Coroutine c = r->StartCoroutine(r->Scaled());
  r->StopCoroutine(c);
  int n = 0;
  r->InvokeRepeating("sec", 1.f, 1.f, [&] { ++n; });
  r->InvokeRepeating("bad", 0.f, 0.f, [&] { ++n; });  // refused
  for (int i = 0; i < 90; ++i) PlayerLoop::Step(1.f / 30.f);
  EXPECT_EQ(r->stage, 0);
  EXPECT_EQ(n, 3);
}

namespace {
int gTaskSteps = 0;
Task RealDelay(const Object* owner) {
  co_await Delay(500, owner);
  ++gTaskSteps;
  co_await Delay(500, owner);
  ++gTaskSteps;
}
Task Outer(const Object* owner) {
  co_await RealDelay(owner);
  gTaskSteps += 10;
}
}  // namespace

TEST_F(RoutineTest, DelayGoesOnWhilePausedAndDropsWithItsOwner) {
  gTaskSteps = 0;
  Time::SetTimeScale(0.f);
  GameObject* go = GameObject::Create("A");
  Outer(go);
  for (int i = 0; i < 15; ++i) PlayerLoop::Step(1.f / 30.f);
  EXPECT_EQ(gTaskSteps, 1);
  for (int i = 0; i < 17; ++i) PlayerLoop::Step(1.f / 30.f);
  EXPECT_EQ(gTaskSteps, 12);

  gTaskSteps = 0;
  GameObject* other = GameObject::Create("B");
  RealDelay(other);
  for (int i = 0; i < 15; ++i) PlayerLoop::Step(1.f / 30.f);
  EXPECT_EQ(gTaskSteps, 1);
  DestroyImmediate(other);
  for (int i = 0; i < 30; ++i) PlayerLoop::Step(1.f / 30.f);
  EXPECT_EQ(gTaskSteps, 1);
}

TEST_F(RoutineTest, HooksRunByPhaseAndResetClearsThem) {
  std::vector<std::string> order;
  PlayerLoop::AddHook(Phase::Tweens, [&](float) { order.push_back("tweens"); });
  PlayerLoop::AddHook(Phase::EarlyUpdate, [&](float) { order.push_back("early"); });
  PlayerLoop::AddHook(
      Phase::Animation, [&](float) { order.push_back("anim"); }, 1);
  PlayerLoop::AddHook(
      Phase::Animation, [&](float) { order.push_back("anim0"); }, 0);
  PlayerLoop::Step(1.f / 30.f);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "anim0", "anim", "tweens"}));
  PlayerLoop::Reset();
  order.clear();
  PlayerLoop::Step(1.f / 30.f);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(Time::frameCount(), 1);
}

namespace {
struct SelfStopper : MonoBehaviour {
  int after = 0;
  int others = 0;
  Routine StopsItself() {
    co_await NextFrame();
    StopAllCoroutines();
    ++after;  // runs on to the next wait, then the routine is gone
    co_await NextFrame();
    ++after;
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
  }
  Routine Counts() {
    for (;;) {
      co_await NextFrame();
      ++others;
    }
  }
  Routine StartsAnother() {
    co_await NextFrame();
    StartCoroutine(Counts());
  }
};
}  // namespace

TEST_F(RoutineTest, RoutineStoppingItselfThrowingOrStartingAnother) {
  auto* s = GameObject::Create("S")->AddComponent<SelfStopper>();
  s->StartCoroutine(s->StopsItself());
  for (int i = 0; i < 5; ++i) PlayerLoop::Step(1.f / 30.f);
  EXPECT_EQ(s->after, 1);

  auto* t = GameObject::Create("T")->AddComponent<SelfStopper>();
  Coroutine bad = t->StartCoroutine(t->Throws());
  t->StartCoroutine(t->StartsAnother());
  for (int i = 0; i < 5; ++i) PlayerLoop::Step(1.f / 30.f);
  EXPECT_FALSE(t->IsRunning(bad));
  EXPECT_GE(t->others, 3);
}

TEST_F(RoutineTest, EndOfFrameWaitResumesInTheSameFrame) {
  struct Eof : MonoBehaviour {
    std::int64_t resumedAt = -1;
    Routine R() {
      co_await WaitForEndOfFrame();
      resumedAt = Time::frameCount();
    }
    void Update() override {
      if (resumedAt < 0 && Time::frameCount() == 2) StartCoroutine(R());
    }
  };
  auto* e = GameObject::Create("E")->AddComponent<Eof>();
  for (int i = 0; i < 4; ++i) PlayerLoop::Step(1.f / 30.f);
  EXPECT_EQ(e->resumedAt, 2);
}

namespace {
int gLoaded = 0;
Task LoadLater() {
  co_await Delay(100);
  ++gLoaded;
}
struct Waiter : MonoBehaviour {
  bool done = false;
  Routine R() {
    co_await LoadLater();
    done = gLoaded == 1;
  }
};
}  // namespace

TEST_F(RoutineTest, RoutineAwaitsATask) {
  gLoaded = 0;
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  w->StartCoroutine(w->R());
  int frames = FramesUntil([&] { return w->done; });
  EXPECT_GE(frames, 3);
  EXPECT_LE(frames, 5);
}
