/*
 * Exercises the widget logic that needs no scene: number rolling, frame animation, page snapping
 * and the routing of animation events. The first two and the page glide advance through Tick,
 * which takes a time step and returns a value when there is something new to show and an empty
 * optional otherwise. The tests therefore act as the frame loop, collecting what Tick returns.
 * Page snapping needs its position list built before any jump, glide or drag, and reports page
 * changes through a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "foundation/AnimationHandler.h"
#include "foundation/FrameStepper.h"
#include "foundation/NumberRoll.h"
#include "foundation/PageSnap.h"

namespace game {
namespace {

TEST(NumberRoll, RollsInStepsAndEndsOnTheTarget) {
  NumberRoll roll;
  roll.OnUpdateNumber(1000, 2000);
  std::vector<std::string> shown;
  const float dt = 0.02f;
  // 60 frames of 0.02 s make 1.2 s, longer than the roll lasts.
  for (int frame = 0; frame < 60; ++frame) {
    if (auto t = roll.Tick(dt)) shown.push_back(*t);
  }
  ASSERT_GE(shown.size(), 10u);
  // intermediate values rise and the last one is the target
  for (size_t i = 1; i + 1 < shown.size(); ++i)
    EXPECT_LE(std::stoi(shown[i - 1]), std::stoi(shown[i]));
  EXPECT_GT(std::stoi(shown.front()), 1000);
  // The bound of 2001 lets the value before the last already equal the target.
  EXPECT_LT(std::stoi(shown[shown.size() - 2]), 2000 + 1);
  EXPECT_EQ(shown.back(), "2000");
  EXPECT_FALSE(roll.running());
  EXPECT_FALSE(roll.Tick(dt).has_value());
}

TEST(NumberRoll, TargetZeroNeverRunsAndStopClears) {
  NumberRoll roll;
  roll.OnUpdateNumber(500, 0);
  EXPECT_FALSE(roll.Tick(1.f).has_value());
  roll.OnUpdateNumber(0, 3000000);
  // Ticks once so that the stop interrupts a roll under way; the same roll is started again below
  // and given 100 x 0.05 = 5 s to end by itself.
  roll.Tick(0.06f);
  roll.OnStopAnim();
  EXPECT_EQ(roll.curTime, 0.f);
  EXPECT_FALSE(roll.Tick(1.f).has_value());
  roll.OnUpdateNumber(0, 3000000);
  for (int i = 0; i < 100; ++i) roll.Tick(0.05f);
  EXPECT_FALSE(roll.running());
}

TEST(NumberRoll, LargeTargetsUseTheShortForm) {
  NumberRoll roll;
  roll.OnUpdateNumber(0, 12345678);
  std::string last;
  for (int i = 0; i < 100; ++i)
    if (auto t = roll.Tick(0.05f)) last = *t;
  // Digits past the second decimal are cut, not rounded: 12.345678 would round to 12.35.
  EXPECT_EQ(last, "12.34m");
}

TEST(FrameStepper, ForwardReverseAndLoop) {
  struct Case {
    bool loop, forward;
    int start;
    std::vector<int> expect;  // frames shown by 5 steps of 1/10 s at 15 fps
    bool playingAfter;
  };
  const Case cases[] = {
      {false, true, 0, {1, 2}, false},  // stops on the last frame
      {true, true, 0, {1, 2, 0, 1, 2}, true},
      {false, false, 2, {1, 0}, false},
      {true, false, 1, {0, 2, 1, 0, 2}, true},
  };
  // A step of 0.1 s exceeds the 1/15 s a frame lasts, so each Tick moves exactly one frame while
  // playing. Looping backwards from frame 0 wraps to 2; without looping, playback ends at 0 or 2
  // and the remaining ticks return nothing.
  for (const Case& c : cases) {
    FrameStepper s;
    s.Loop = c.loop;
    c.forward ? s.Play() : s.PlayReverse();
    s.mCurFrame = c.start;
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i)
      if (auto f = s.Tick(0.1f, 3)) shown.push_back(*f);
    EXPECT_EQ(shown, c.expect);
    EXPECT_EQ(s.IsPlaying, c.playingAfter);
    EXPECT_GE(s.mCurFrame, 0);
    EXPECT_LT(s.mCurFrame, 3);
  }
}

TEST(FrameStepper, DropsTheRestOfTheDeltaAndNeedsFrames) {
  FrameStepper s;
  s.Play();
  EXPECT_FALSE(s.Tick(0.05f, 4).has_value());  // 1/15 s not yet passed
  // The two halves add up to 0.1 s, past 1/15 s; the surplus of about 0.033 s is discarded, so
  // mDelta is back at zero.
  EXPECT_EQ(s.Tick(0.05f, 4), 1);
  EXPECT_EQ(s.mDelta, 0.f);
  // With no frames to show, even a full second yields nothing.
  EXPECT_FALSE(s.Tick(1.f, 0).has_value());
  // Rewinding changes the frame but leaves playback running; Stop is what ends it.
  s.Rewind();
  EXPECT_EQ(s.mCurFrame, 0);
  EXPECT_TRUE(s.IsPlaying);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying);
}

TEST(PageSnap, PositionsAndGuards) {
  PageSnap select(PageSnap::Kind::PageSelect);
  select.BuildPositions(6, 0, 0);
  // The first and last entries repeat their neighbours. The four between them are spaced 1 / (6 -
  // 3) apart, a divisor that would be zero for three children.
  EXPECT_EQ(select.posList, (std::vector<float>{0, 0, 1.f / 3, 2.f / 3, 1, 1}));
  select.BuildPositions(3, 0, 0);  // too few children: no division by zero
  EXPECT_EQ(select.posList, (std::vector<float>{0, 0, 1}));
  PageSnap page(PageSnap::Kind::ScrollPage);
  page.BuildPositions(5, 100, 500);
  // The step is 100 / (500 - 100) = 0.25, counted from the second entry, and the last entry is
  // pinned to 1. With equal sizes below, the divisor is zero and the middle entries stay at 0.
  EXPECT_EQ(page.posList, (std::vector<float>{0, 0, 0.25f, 0.5f, 1}));
  page.BuildPositions(4, 100, 100);
  EXPECT_EQ(page.posList, (std::vector<float>{0, 0, 0, 1}));
}

TEST(PageSnap, OffListPagesOnlyWarn) {
  test::LogCapture log;
  PageSnap p(PageSnap::Kind::PageSelect);
  p.BuildPositions(5, 0, 0);
  int changes = 0;
  p.OnPageChanged = [&](int) { ++changes; };
  float pos = 0.5f;
  EXPECT_FALSE(p.JumpTo(-1, pos));
  // size() is one past the last valid index, so both ends of the range are refused.
  EXPECT_FALSE(p.GlideTo(static_cast<int>(p.posList.size())));
  EXPECT_EQ(pos, 0.5f);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(log.CountContaining(LogKind::Warning, "页码不存在"), 2u);
  EXPECT_TRUE(p.stopMove);
}

TEST(PageSnap, GlideEndsAfterAQuarterSecond) {
  PageSnap p(PageSnap::Kind::PageSelect);
  p.BuildPositions(5, 0, 0);
  ASSERT_TRUE(p.GlideTo(4));
  float pos = 0.f;
  int frames = 0;
  // The caller owns the position and feeds it back in; 5 x 0.05 s makes the 0.25 s glide, after
  // which Tick returns nothing and the loop ends.
  while (auto next = p.Tick(0.05f, pos)) {
    pos = *next;
    ++frames;
  }
  EXPECT_EQ(frames, 5);
  EXPECT_FLOAT_EQ(pos, 1.f);
  EXPECT_TRUE(p.stopMove);
}

TEST(PageSnap, PageSelectDragMovesOnePagePerGesture) {
  PageSnap p(PageSnap::Kind::PageSelect);
  p.BuildPositions(5, 0, 0);
  p.SetPageIndex(1);
  p.BeginDrag(0, {100, 0});
  p.Drag({96, 0});  // 4 pixels: nothing
  EXPECT_EQ(p.currentPageIndex, 1);
  p.Drag({95, 0});  // 5 pixels left: next page, drag over
  EXPECT_EQ(p.currentPageIndex, 2);
  // The gesture is spent after one page change; further movement counts again only after another
  // BeginDrag.
  p.Drag({50, 0});
  EXPECT_EQ(p.currentPageIndex, 2);
  p.SetPageIndex(4);
  p.BeginDrag(0, {100, 0});
  p.Drag({80, 0});
  EXPECT_EQ(p.currentPageIndex, 4);  // the last page stays
  p.BeginDrag(0, {100, 0});
  // A drag to the right goes back one page.
  p.Drag({120, 0});
  EXPECT_EQ(p.currentPageIndex, 3);
}

TEST(PageSnap, ScrollPageDragPicksTheNearestPage) {
  PageSnap p(PageSnap::Kind::ScrollPage);
  p.BuildPositions(6, 100, 500);  // 0, 0, .25, .5, .75, 1
  p.sensitivity = 1.f;
  std::vector<int> changes;
  p.OnPageChanged = [&](int i) { changes.push_back(i); };
  p.BeginDrag(0.25f, {});
  // The fling adds the distance dragged, times the sensitivity: 0.35 + (0.35 - 0.25) = 0.45.
  p.EndDrag(0.35f);  // flung to 0.45: nearest is 0.5
  EXPECT_EQ(p.currentPageIndex, 3);
  EXPECT_FLOAT_EQ(p.targethorizontal, 0.5f);
  p.BeginDrag(0.5f, {});
  // 0.1 + (0.1 - 0.5) = -0.3 before clamping; on a tie the lower index wins.
  p.EndDrag(0.1f);  // flung to 0 (clamped): the first of the two zero pages
  EXPECT_EQ(p.currentPageIndex, 0);
  EXPECT_EQ(changes, (std::vector<int>{3, 0}));
}

TEST(AnimationHandler, RoutesEventsByName) {
  AnimationHandler h;
  std::vector<std::string> calls;
  h.HandleAnimationDmg = [&] { calls.push_back("dmg"); };
  h.HandleAnimationEnd = [&] { calls.push_back("end"); };
  EXPECT_TRUE(h.Dispatch("damage"));
  EXPECT_TRUE(h.Dispatch("AnimationEnd"));
  // The result tells whether the name is known, not whether a callback ran.
  EXPECT_TRUE(h.Dispatch("start"));  // no callback set: nothing happens
  EXPECT_FALSE(h.Dispatch("footstep"));
  EXPECT_EQ(calls, (std::vector<std::string>{"dmg", "end"}));
}

}  // namespace
}  // namespace game
