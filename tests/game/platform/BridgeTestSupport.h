#pragma once
// The whole SDK road on a temporary store: the simulated SDK answering at once (adverts after
// half a second), the bridge object, the facade registered as the game's SDK.
#include <string>
#include <vector>

#include "config/AppSettings.h"
#include "engine/android/AndroidJava.h"
#include "engine/android/SimulatedSdk.h"
#include "engine/scene/GameObject.h"
#include "game/data/DataTestSupport.h"
#include "platform/QovSdk.h"
#include "platform/VelmoExtension.h"

namespace game::test {

class BridgeTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    engine::AndroidJava::Reset();
    AppSettings settings;
    settings.reward_ad_unit = "reward-unit";
    settings.interstitial_ad_unit = "inter-unit";
    settings.banner_ad_unit = "banner-unit";
    settings.pay_server = "https://pay.test";
    settings.advert_timeout_seconds = 5.f;
    AppSettings::Set(settings);
    engine::SimulatedSdkOptions o;
    o.answerSeconds = 0.f;
    o.advertSeconds = 0.5f;
    o.lateSeconds = 8.f;
    engine::SimulatedSdk::Install(o);
    engine::GameObject::Create("VelmoExtension")->AddComponent<TQSdk::VelmoExtension>();
    Sdk().init();
    RunFor(0.3f);  // the SDK's init answer
    engine::AndroidJava::ClearCalls();
  }
  void TearDown() override {
    engine::SimulatedSdk::Uninstall();
    engine::AndroidJava::Reset();
    AppSettings::Set({});
    DataTest::TearDown();
  }

  static QovSdk& Sdk() { return QovSdk::qovsdk(); }

  // Frames of 0.1 s for `seconds` of real time.
  static void RunFor(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) engine::PlayerLoop::Step(0.1f);
  }

  // What went to the Java side since the last clear: each executor function as its name and
  // arguments joined by "|", each direct service call as its method and arguments.
  static std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& c : engine::AndroidJava::Calls()) {
      if (c.className == engine::kJavaBridgeClass) continue;
      const bool executor = c.className == engine::kJavaExecutorClass;
      if (executor && c.method != "callFunction") continue;
      std::string line = executor ? "" : c.method;
      for (const auto& a : c.args) line += (line.empty() ? "" : "|") + a.TextOr();
      out.push_back(line);
    }
    return out;
  }
};

}  // namespace game::test
