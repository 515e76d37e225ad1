#pragma once
// Fixtures of the home screens' tests: the data fixture with the shipped catalogue and texts,
// a screen of 1080 x 1920 with the home screens registered as the app registers them, frames
// stepped at 30 per second, and a canvas to lay cells out on.
#include <gtest/gtest.h>

#include <string>

#include "engine/i18n/LocalizationManager.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Screen.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/res/ResMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "game/data/DataTestSupport.h"
#include "game/field/FieldTestSupport.h"
#include "ui/home/HomeScreens.h"

namespace game::test {

class HomeScreenTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(
        engine::AssetCatalogue::Main().LoadFile(std::string(CONVOY_CONTENT_DIR) + "/assets.json"));
    ASSERT_TRUE(engine::LocalizationManager::Init(std::string(CONVOY_CONTENT_DIR) + "/i18n"));
    engine::Screen::SetResolution(1080, 1920);
    RegisterHomeScreens();
  }
  void TearDown() override {
    engine::PlayerLoop::Reset();
    engine::LocalizationManager::Reset();
    engine::AssetCatalogue::Main().Clear();
    engine::ResMgr::Reset();
    DataTest::TearDown();
  }

  // A parent for cells on the UI root's common layer.
  static engine::Transform* Canvas() {
    return engine::UIManager::LayerRoot(engine::UILayer::Common);
  }
  // A player's tap on a control, and a frame for it to act.
  static void Tap(const engine::Component* c) {
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->gameObject()->activeInHierarchy()) << c->gameObject()->name();
    engine::InputDriver::TapElement(c->gameObject());
    Step();
  }
  static bool Active(const engine::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
  }
  template <class T>
  static bool Active(const engine::Handle<T>& h) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return h && h->activeInHierarchy();
    else
      return Active(h.Get());
  }
  static std::string Tr(const char* key) {
    return engine::LocalizationManager::GetTranslation(key);
  }
  // Steps the game for `seconds` in frames of 10 ms.
  static void Hold(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 100.f + 0.5f); i < n; ++i)
      engine::PlayerLoop::Step(0.01f);
  }
  // Steps frames until `seconds` of game time have passed since `start`.
  static void StepTo(float start, float seconds) {
    while (engine::Time::time() - start + 1e-4f < seconds) Step();
  }
};

}  // namespace game::test
