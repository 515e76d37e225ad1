#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;

constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
    Ease::InBack,      Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(engine::EaseName(e)));
    EXPECT_FLOAT_EQ(EvaluateEase(e, 0.f), 0.f);
    EXPECT_FLOAT_EQ(EvaluateEase(e, 1.f), 1.f);
    // Out of range and NaN progress clamp to the ends.
    EXPECT_FLOAT_EQ(EvaluateEase(e, -0.5f), 0.f);
    EXPECT_FLOAT_EQ(EvaluateEase(e, 2.f), 1.f);
    EXPECT_FLOAT_EQ(EvaluateEase(e, std::nanf("")), 0.f);
    // Just inside the ends the curve is close to them (no jump at either end; the Circ curves
    // are steepest there).
    EXPECT_NEAR(EvaluateEase(e, 1e-4f), 0.f, 0.015f);
    EXPECT_NEAR(EvaluateEase(e, 1.f - 1e-4f), 1.f, 0.015f);
  }
}

TEST(Ease, StandardValuesInBetween) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f},        {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutElastic, 0.5f, 1.0156250f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f);
  }
}

TEST(Ease, BackAndElasticOvershootAndBounceStaysInside) {
  float maxBack = 0.f, maxElastic = 0.f, minInOutBack = 0.f;
  for (int i = 0; i <= 1000; ++i) {
    const float t = i / 1000.f;
    maxBack = std::max(maxBack, EvaluateEase(Ease::OutBack, t));
    maxElastic = std::max(maxElastic, EvaluateEase(Ease::OutElastic, t));
    minInOutBack = std::min(minInOutBack, EvaluateEase(Ease::InOutBack, t));
    EXPECT_GE(EvaluateEase(Ease::OutBounce, t), 0.f);
    EXPECT_LE(EvaluateEase(Ease::OutBounce, t), 1.f + 1e-6f);
  }
  EXPECT_NEAR(maxBack, 1.1f, 0.01f);  // the usual 10% swing past the end
  EXPECT_GT(maxElastic, 1.3f);
  EXPECT_LT(minInOutBack, -0.09f);
  // A larger overshoot swings further.
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f, 3.f), EvaluateEase(Ease::OutBack, 0.6f));
  // So does a larger elastic amplitude; a shorter period swings faster.
  float maxStrong = 0.f;
  for (int i = 0; i <= 1000; ++i) {
    maxStrong = std::max(maxStrong, EvaluateEase(Ease::OutElastic, i / 1000.f, 1.70158f, 0.f, 2.f));
  }
  EXPECT_GT(maxStrong, maxElastic + 0.2f);
  EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.5f, 1.70158f, 0.1f),
            EvaluateEase(Ease::OutElastic, 0.5f));
}

TEST(Ease, NamesRoundTrip) {
  for (Ease e : kAll) {
    Ease parsed = Ease::Unset;
    ASSERT_TRUE(engine::ParseEase(engine::EaseName(e), parsed));
    EXPECT_EQ(parsed, e);
  }
  Ease e = Ease::Linear;
  EXPECT_TRUE(engine::ParseEase("outback", e));
  EXPECT_EQ(e, Ease::OutBack);
  EXPECT_FALSE(engine::ParseEase("OutSomething", e));
  EXPECT_FALSE(engine::ParseEase("", e));
}

}  // namespace
