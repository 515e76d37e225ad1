/*
 * Pins down the conventions of the engine's core helpers: rotation direction, matrix fallbacks,
 * the two clocks, random ranges, log delivery and application events. Time, Random, Log and
 * Application are used through static calls, so their state outlives a test. The tests therefore
 * reset, seed or restore what they depend on, and compare with small tolerances where rounding
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

TEST(MathTest, RotationsFollowLeftHandedYUp) {
  Quaternion y90 = Quaternion::Euler(0, 90, 0);
  // Forward is +z and right is +x, so a positive turn about y goes from z towards x. In a
  // right-handed reading of the same axes the signs would differ.
  EXPECT_EQ(y90 * Vector3::forward(), Vector3::right());
  EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::right()), y90);
  // Angles well inside the range, away from x = 90 where y and z are no longer distinct, so the
  // round trip has one expected answer.
  Vector3 e = Quaternion::Euler(10, 20, 30).eulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
  EXPECT_EQ(Quaternion::Inverse(y90) * y90, Quaternion::identity());
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(),
                                Quaternion::Slerp(Quaternion::identity(), y90, 0.5f)),
              45.f, 1e-3);
}

TEST(MathTest, MatrixInverseAndHelpers) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 45, 0), {2, 2, 2});
  Vector3 p(4, 5, 6);
  EXPECT_EQ(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  EXPECT_TRUE((m * m.inverse()).isIdentity() || (m * m.inverse()).MultiplyPoint3x4(p) == p);
  // A zero scale on x flattens space, so no inverse exists. The fallback is the identity and not
  // infinities.
  Matrix4x4 singular = Matrix4x4::Scale({0, 1, 1});
  EXPECT_TRUE(singular.inverse().isIdentity());
  // Both ends are equal, so (5 - 2) / (2 - 2) would divide by zero; the rule is to answer 0.
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.f);
  EXPECT_EQ(Mathf::Clamp01(2.f), 1.f);
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_EQ(Color32(Color::white()), Color32(255, 255, 255, 255));
}

TEST(TimeTest, ScaleAffectsOnlyScaledClock) {
  Time::Reset();
  Time::SetTimeScale(0.f);
  Time::Advance(0.5f);
  EXPECT_EQ(Time::time(), 0.f);
  EXPECT_EQ(Time::unscaledTime(), 0.5f);
  // With scale 0 the real 0.5 s goes only to the unscaled clock.
  EXPECT_EQ(Time::deltaTime(), 0.f);
  Time::SetTimeScale(2.f);
  Time::Advance(0.5f);
  // 0 from the paused frame plus 0.5 * 2 from this one. The paused frame still counts in
  // frameCount.
  EXPECT_EQ(Time::time(), 1.f);
  EXPECT_EQ(Time::frameCount(), 2);
  Time::SetTimeScale(-1.f);  // refused
  EXPECT_EQ(Time::timeScale(), 2.f);
  Time::Advance(-3.f);  // taken as 0
  // 0.5 + 0.5 from the two real frames; the negative step takes nothing back.
  EXPECT_EQ(Time::unscaledTime(), 1.f);
  Time::Reset();
}

TEST(RandomTest, SeededAndBounded) {
  Random::Seed(42);
  std::vector<int> a;
  for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0, 3));
  // Seeding again with the same value must repeat the sequence from its start.
  Random::Seed(42);
  std::vector<int> b;
  for (int i = 0; i < 50; ++i) b.push_back(Random::Range(0, 3));
  EXPECT_EQ(a, b);
  // The upper bound of the integer range is exclusive: Range(0, 3) gives 0, 1 or 2.
  EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](int v) { return v >= 0 && v < 3; }));
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed integer range returns the first argument, while the float version below
  // accepts its bounds in either order.
  EXPECT_EQ(Random::Range(5, 1), 5);
  for (int i = 0; i < 100; ++i) {
    float f = Random::Range(1.f, -1.f);
    EXPECT_TRUE(f >= -1.f && f <= 1.f);
  }
}

TEST(ApplicationTest, LogMessagesReachSubscribersOnceAndTokensUnsubscribe) {
  Application::Reset();
  std::vector<LogType> seen;
  EventToken t =
      Application::AddLogMessageReceived([&](const std::string&, const std::string&, LogType type) {
        seen.push_back(type);
        // Without a guard this call would enter the handler again and recurse without end.
        Log::Error("from the handler");  // not delivered again
      });
  // The level is global, so it is saved here and put back before the checks.
  LogLevel old = Log::GetLevel();
  Log::SetLevel(LogLevel::Off);  // subscribers hear it anyway
  Log::Warning("w");
  Log::Error("e");
  Log::Exception("x");
  Log::SetLevel(old);
  EXPECT_EQ(seen, (std::vector<LogType>{LogType::Warning, LogType::Error, LogType::Exception}));
  EXPECT_TRUE(Application::RemoveHandler(t));
  // A token works once; a second removal reports that nothing was found.
  EXPECT_FALSE(Application::RemoveHandler(t));
  Log::Error("after");
  EXPECT_EQ(seen.size(), 3u);
}

// Outside an unnamed namespace, so that its name is among the executable's symbols.
[[gnu::noinline]] void FailingCaller() { Log::Error("with a trace"); }

TEST(ApplicationTest, ErrorsCarryTheCallersStackTraceAndWarningsNone) {
  Application::Reset();
  std::vector<std::pair<LogType, std::string>> seen;
  Application::AddLogMessageReceived([&](const std::string&, const std::string& trace,
                                         LogType type) { seen.emplace_back(type, trace); });
  Log::Warning("w");
  FailingCaller();
  // A trace passed in by the caller is handed on unchanged and not replaced by a captured one.
  Log::Exception("x", "given trace");
  // Drops the handler, which holds the local vector by reference, before the checks can leave the
  // test.
  Application::Reset();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].second, "");
  // The innermost frame is the caller, not the logger.
  EXPECT_EQ(seen[1].second.rfind("at ", 0), 0u) << seen[1].second;
  // Needs the function to have its own frame and a visible name, hence noinline and external
  // linkage on it.
  EXPECT_NE(seen[1].second.find("FailingCaller"), std::string::npos) << seen[1].second;
  EXPECT_EQ(seen[2].second, "given trace");
}

TEST(ApplicationTest, FocusQuitAndLinks) {
  Application::Reset();
  std::vector<bool> focus;
  int quits = 0;
  Application::AddFocusChanged([&](bool f) { focus.push_back(f); });
  Application::AddQuitting([&] { ++quits; });
  Application::RaiseFocusChanged(false);
  // Only changes are reported. The first false counts as one, so the state after Reset is focused;
  // this repeat is dropped.
  Application::RaiseFocusChanged(false);
  Application::RaiseFocusChanged(true);
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  Application::Quit();
  Application::Quit();
  // A second Quit does not notify again, so quitting handlers can do their work without guarding
  // against repeats.
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(Application::quitRequested());
  Application::OpenURL("https://example.invalid/page");
  Application::OpenURL("file:///etc/passwd");
  Application::OpenURL("");
  // The https address alone is recorded; the file scheme and the empty string are refused.
  ASSERT_EQ(Application::OpenedURLs().size(), 1u);
  EXPECT_EQ(Application::OpenedURLs()[0], "https://example.invalid/page");
  Application::Reset();
}
