#pragma once
// A fresh engine and tween list per test, stepped at a fixed 0.1 s.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/script/PlayerLoop.h"
#include "engine/tween/DOTween.h"

namespace tweentest {

class TweenTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.1f;

  void SetUp() override {
    engine::PlayerLoop::Reset();
    engine::DOTween::Clear();
  }
  void TearDown() override {
    engine::DOTween::Clear();
    engine::PlayerLoop::Reset();
  }
  static void Frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) engine::PlayerLoop::Step(dt);
  }
  static std::int64_t Frame() { return engine::Time::frameCount(); }
};

}  // namespace tweentest
