/*
 * Gives UI tests a known screen and canvas, with helpers that create elements and step frames of a
 * thirtieth of a second. The reset on both sides of a test keeps engine state from passing between
 * tests.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/player/Player.h"
#include "engine/render/Screen.h"
#include "engine/script/PlayerLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

// A fresh engine with a 1000 x 2000 screen and one root canvas.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerLoop::Reset();
    engine::Screen::SetResolution(1000, 2000);
    canvas = engine::UI::CreateCanvas("Canvas");
    root = canvas->rectTransform();
  }
  void TearDown() override { engine::PlayerLoop::Reset(); }
  engine::RectTransform* Element(const char* name, engine::Transform* parent,
                                 engine::Vector2 pos = {}, engine::Vector2 size = {100, 100}) {
    // A null parent means the root canvas, so an element is not left without one.
    return engine::UI::CreateElement(name, parent ? parent : root, pos, size);
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::PlayerLoop::Step(1.f / 30.f);
  }

  engine::Canvas* canvas = nullptr;
  engine::RectTransform* root = nullptr;
};
