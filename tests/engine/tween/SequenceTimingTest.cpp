// Callback times of sequences under the fixed step: Append, Join, Insert, intervals, loops.
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"

namespace tweentest {
namespace {

using engine::DOTween;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

struct Log {
  std::vector<std::pair<std::string, std::int64_t>> entries;
  auto Note(std::string what) {
    return [this, what] { entries.emplace_back(what, engine::Time::frameCount()); };
  }
  std::vector<std::pair<std::string, std::int64_t>> Of(const std::string& what) const {
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (const auto& e : entries) {
      if (e.first == what) out.push_back(e);
    }
    return out;
  }
};

using SequenceTiming = TweenTest;

TEST_F(SequenceTiming, CallbacksFireInTheFrameThatPassesTheirTime) {
  Log log;
  float a = 0.f, b = 0.f;
  Sequence s = DOTween::Sequence();
  s.AppendCallback(log.Note("at0"))
      .Append(DOTween::Float(0.f, 1.f, 0.5f, [&](float v) { a = v; })
                  .SetEase(engine::Ease::Linear)
                  .OnComplete(log.Note("a-done")))
      .Join(DOTween::Float(0.f, 1.f, 0.3f, [&](float v) { b = v; })
                .SetEase(engine::Ease::Linear)
                .OnStart(log.Note("b-start"))
                .OnComplete(log.Note("b-done")))
      .InsertCallback(1.0f, log.Note("at1.0"))
      .AppendInterval(0.2f)
      .AppendCallback(log.Note("at1.2"))
      .OnComplete(log.Note("seq-done"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.2f);

  Frames(1);
  EXPECT_NEAR(a, 0.2f, 1e-5f);  // both started together with the first update
  EXPECT_NEAR(b, 1.f / 3.f, 1e-5f);
  Frames(14);

  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {"at0", 1},    {"b-start", 1}, {"b-done", 3},   {"a-done", 5},
      {"at1.0", 10}, {"at1.2", 12},  {"seq-done", 12}};
  EXPECT_EQ(log.entries, expected);
  EXPECT_FLOAT_EQ(a, 1.f);
  EXPECT_FLOAT_EQ(b, 1.f);
  EXPECT_FALSE(s);  // auto-killed when complete
}

TEST_F(SequenceTiming, JoinStartsWithThePreviousAppendNotAtTheStart) {
  Log log;
  Sequence s = DOTween::Sequence();
  s.Append(DOTween::Float(0.f, 1.f, 0.4f, [](float) {}))
      .Append(DOTween::Float(0.f, 1.f, 0.3f, [](float) {}).OnStart(log.Note("second-start")))
      .Join(DOTween::Float(0.f, 1.f, 0.5f, [](float) {})
                .OnStart(log.Note("joined-start"))
                .OnComplete(log.Note("joined-done")))
      .Append(DOTween::Float(0.f, 1.f, 0.1f, [](float) {}).OnStart(log.Note("after-join")));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);  // 0.4 + max(0.3, 0.5) + 0.1
  Frames(12);
  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {"second-start", 4}, {"joined-start", 4}, {"joined-done", 9}, {"after-join", 9}};
  EXPECT_EQ(log.entries, expected);
}

TEST_F(SequenceTiming, InsertPlacesAtAbsoluteTimeAndBigStepsKeepOrder) {
  Log log;
  Sequence s = DOTween::Sequence();
  s.Insert(0.3f, DOTween::Float(0.f, 1.f, 0.2f, [](float) {}).OnStart(log.Note("ins-start")))
      .InsertCallback(0.25f, log.Note("cb0.25"))
      .InsertCallback(0.6f, log.Note("cb0.6"))
      .OnComplete(log.Note("done"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
  // One step over everything: every item runs once, in time order.
  engine::PlayerLoop::Step(1.0f);
  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {"cb0.25", 1}, {"ins-start", 1}, {"cb0.6", 1}, {"done", 1}};
  EXPECT_EQ(log.entries, expected);
}

TEST_F(SequenceTiming, FloatStepsLandOnTheTimesTheyAddUpTo) {
  // 0.1f summed three times is below 0.3f in floats; the callback still fires in frame 3.
  Log log;
  DOTween::Sequence().InsertCallback(0.3f, log.Note("cb")).InsertCallback(0.7f, log.Note("cb2"));
  Frames(7);
  const std::vector<std::pair<std::string, std::int64_t>> expected = {{"cb", 3}, {"cb2", 7}};
  EXPECT_EQ(log.entries, expected);
}

TEST_F(SequenceTiming, RestartLoopsReplayFromStartValuesAndRefireCallbacks) {
  Log log;
  float y = 3.3f;
  int steps = 0;
  Sequence s = DOTween::Sequence();
  s.AppendCallback(log.Note("rewound"))
      .Append(DOTween::To([&] { return y; }, [&](float v) { y = v; }, 18.f, 0.3f)
                  .SetEase(engine::Ease::Linear))
      .Append(DOTween::To([&] { return y; }, [&](float v) { y = v; }, 3.3f, 0.2f)
                  .SetEase(engine::Ease::Linear))
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; })
      .OnComplete(log.Note("done"));
  Frames(1);
  EXPECT_NEAR(y, 3.3f + (18.f - 3.3f) / 3.f, 1e-4f);
  Frames(5);  // t = 0.6: loop 2 at 0.1
  EXPECT_EQ(steps, 1);
  EXPECT_NEAR(y, 3.3f + (18.f - 3.3f) / 3.f, 1e-4f);
  Frames(10);
  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {"rewound", 1}, {"rewound", 5}, {"rewound", 10}, {"done", 15}};
  EXPECT_EQ(log.entries, expected);
  EXPECT_EQ(steps, 3);
  EXPECT_NEAR(y, 3.3f, 1e-5f);
}

TEST_F(SequenceTiming, YoyoLoopsPlayBackwardsAndFireCallbacksOnTheWayBack) {
  Log log;
  float value = -1.f;
  std::vector<float> values;  // after each frame
  Sequence s = DOTween::Sequence();
  s.Append(
       DOTween::Float(0.f, 10.f, 0.5f, [&](float v) { value = v; }).SetEase(engine::Ease::Linear))
      .InsertCallback(0.2f, log.Note("cb0.2"))
      .InsertCallback(0.5f, log.Note("cb-end"))
      .InsertCallback(0.f, log.Note("cb0"))
      .SetLoops(4, LoopType::Yoyo)
      .OnStepComplete(log.Note("step"))
      .OnComplete(log.Note("done"));
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    values.push_back(value);
  }
  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {"cb0", 1},    {"cb0.2", 2},   {"cb-end", 5}, {"step", 5},  // forwards
      {"cb0.2", 8},  {"cb0", 10},    {"step", 10},                // backwards
      {"cb0.2", 12}, {"cb-end", 15}, {"step", 15},                // forwards (0 not again)
      {"cb0.2", 18}, {"cb0", 20},    {"step", 20},  {"done", 20}};
  EXPECT_EQ(log.entries, expected);
  ASSERT_GE(values.size(), 10u);
  // The backward pass mirrors the forward one.
  const std::vector<float> firstTwoLoops(values.begin(), values.begin() + 10);
  const std::vector<float> want = {2, 4, 6, 8, 10, 8, 6, 4, 2, 0};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(firstTwoLoops[i], want[i], 1e-4f) << i;
  EXPECT_NEAR(values.back(), 0.f, 1e-5f);
}

TEST_F(SequenceTiming, YoyoUndoesStepsWithoutLength) {
  float flag = 0.f;
  std::vector<float> seen;
  Sequence s = DOTween::Sequence();
  s.AppendInterval(0.2f)
      .Append(DOTween::To([&] { return flag; }, [&](float v) { flag = v; }, 1.f, 0.f))
      .AppendInterval(0.2f)
      .SetLoops(3, LoopType::Yoyo);
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    seen.push_back(flag);
  }
  const std::vector<float> want = {0, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1};
  EXPECT_EQ(seen, want);
}

TEST_F(SequenceTiming, NestedSequenceAndDelaysShiftItsTimeline) {
  Log log;
  Sequence inner = DOTween::Sequence();
  inner.AppendInterval(0.2f).AppendCallback(log.Note("inner0.2"));
  Sequence outer = DOTween::Sequence();
  outer.AppendInterval(0.3f)
      .Append(inner)
      .Append(DOTween::Float(0.f, 1.f, 0.2f, [](float) {})
                  .SetDelay(0.1f)
                  .OnStart(log.Note("delayed-start")))
      .OnComplete(log.Note("done"));
  EXPECT_TRUE(inner.IsNested());
  EXPECT_FLOAT_EQ(outer.Duration(), 0.8f);
  Frames(9);
  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {"inner0.2", 5}, {"delayed-start", 6}, {"done", 8}};
  EXPECT_EQ(log.entries, expected);
}

TEST_F(SequenceTiming, DelayedSequenceAndDelayedCall) {
  Log log;
  DOTween::Sequence().SetDelay(0.3f).AppendCallback(log.Note("after-delay"));
  DOTween::DelayedCall(0.5f, log.Note("delayed-call"));
  Frames(6);
  const std::vector<std::pair<std::string, std::int64_t>> expected = {{"after-delay", 3},
                                                                      {"delayed-call", 5}};
  EXPECT_EQ(log.entries, expected);
}

TEST_F(SequenceTiming, PrependJoinCallbackCompleteAndGoto) {
  Log log;
  float v = 0.f;
  Sequence s = DOTween::Sequence();
  s.Append(DOTween::To([&] { return v; }, [&](float x) { v = x; }, 10.f, 0.4f)
               .SetEase(engine::Ease::Linear))
      .JoinCallback(log.Note("with-first"))
      .PrependInterval(0.2f)
      .PrependCallback(log.Note("first"))
      .AppendCallback(log.Note("end"))
      .SetAutoKill(false)
      .OnComplete(log.Note("done"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
  Frames(3);
  const std::vector<std::pair<std::string, std::int64_t>> early = {{"first", 1}, {"with-first", 2}};
  EXPECT_EQ(log.entries, early);
  EXPECT_NEAR(v, 2.5f, 1e-4f);
  // Going back renders the values without firing anything.
  s.Goto(0.1f);
  EXPECT_FLOAT_EQ(v, 0.f);
  EXPECT_EQ(log.entries.size(), 2u);
  // Completing without callbacks skips the timeline's callbacks but not OnComplete.
  s.Complete();
  EXPECT_FLOAT_EQ(v, 10.f);
  EXPECT_EQ(log.Of("end").size(), 0u);
  EXPECT_EQ(log.Of("done").size(), 1u);
  s.Restart();
  s.Complete(true);
  EXPECT_EQ(log.Of("end").size(), 1u);
  EXPECT_EQ(log.Of("first").size(), 2u);
  EXPECT_EQ(log.Of("done").size(), 2u);
}

TEST_F(SequenceTiming, UnscaledSequenceRunsWhilePaused) {
  Log log;
  float v = 0.f;
  Sequence s = DOTween::Sequence();
  s.Append(DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.3f))
      .AppendCallback(log.Note("end"))
      .SetUpdate(true);
  engine::Time::SetTimeScale(0.f);
  Frames(3);
  EXPECT_EQ(log.Of("end").size(), 1u);
  EXPECT_FLOAT_EQ(v, 1.f);
}

TEST_F(SequenceTiming, BuildingIsRefusedOnceStartedAndTweensAreTakenOnce) {
  Tween t = DOTween::Float(0.f, 1.f, 0.2f, [](float) {});
  Sequence a = DOTween::Sequence();
  Sequence b = DOTween::Sequence();
  a.Append(t);
  b.Append(t);  // already nested: refused
  EXPECT_FLOAT_EQ(a.Duration(), 0.2f);
  EXPECT_FLOAT_EQ(b.Duration(), 0.f);
  a.Append(a);  // itself: refused
  b.Append(a);  // a sequence can be nested in another
  EXPECT_FLOAT_EQ(b.Duration(), 0.2f);
  a.AppendInterval(1.f);  // nested now: refused
  EXPECT_FLOAT_EQ(a.Duration(), 0.2f);

  // A nested tween is driven by its sequence only.
  t.Pause();
  t.Kill();
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsPlaying());

  Sequence c = DOTween::Sequence();
  c.AppendInterval(0.5f);
  Frames(1);
  c.AppendInterval(1.f);  // started: refused
  EXPECT_FLOAT_EQ(c.Duration(), 0.5f);
  Tween started = DOTween::Float(0.f, 1.f, 1.f, [](float) {});
  Frames(1);
  Sequence d = DOTween::Sequence();
  d.Append(started);  // has started: refused
  EXPECT_FALSE(started.IsNested());
  Frames(1);
  EXPECT_FALSE(t.IsActive());  // went with b, which completed
}

}  // namespace
}  // namespace tweentest
