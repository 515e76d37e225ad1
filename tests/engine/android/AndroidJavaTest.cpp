// The Java side stand-in and the simulated publisher SDK.
#include <gtest/gtest.h>

#include "engine/android/AndroidJava.h"
#include "engine/android/SimulatedSdk.h"
#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/script/PlayerLoop.h"

namespace engine {
namespace {

// Stands for the game object component that takes messages from Java. It accepts a single method
// name and returns false for others, which lets a test tell a delivered message from a dropped
// one.
class Receiver : public MonoBehaviour, public JavaMessageReceiver {
 public:
  bool OnJavaMessage(const std::string& method, const std::string& text) override {
    if (method != "OnMessage") return false;
    got.push_back(text);
    return true;
  }
  std::vector<std::string> got;
};

class AndroidJavaTest : public ::testing::Test {
 protected:
  // The loop and the Java side are static, so state left by one test would show up in the next;
  // both are cleared before and after.
  void SetUp() override {
    PlayerLoop::Reset();
    AndroidJava::Reset();
  }
  void TearDown() override {
    SimulatedSdk::Uninstall();
    AndroidJava::Reset();
    PlayerLoop::Reset();
  }
  // Moves time in frames of 0.1 s rather than one jump, so delayed answers fall due in separate
  // frames.
  static void RunFor(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) PlayerLoop::Step(0.1f);
  }
};

TEST_F(AndroidJavaTest, StaticCallsReachTheNamedStandInAndAreRecorded) {
  class Echo : public JavaClassStandIn {
   public:
    std::optional<JavaObject> CallStatic(const std::string& method, const JavaList& args) override {
      // An empty optional means that the class has no such method, which differs from a method
      // returning an empty text.
      if (method != "echo") return std::nullopt;
      return JavaObject(args.empty() ? std::string() : args[0].TextOr());
    }
  };
  AndroidJava::RegisterClass("a.Echo", std::make_shared<Echo>());
  EXPECT_EQ(AndroidJava::CallStatic("a.Echo", "echo", {"hi"}), JavaObject("hi"));
  EXPECT_EQ(AndroidJava::CallStatic("a.Echo", "missing"), std::nullopt);
  EXPECT_EQ(AndroidJava::CallStatic("a.Missing", "echo"), std::nullopt);
  // Calls that found no method or no class are recorded too: three in all, two of them to a.Echo.
  ASSERT_EQ(AndroidJava::Calls().size(), 3u);
  EXPECT_EQ(AndroidJava::Calls()[0].args, (JavaList{"hi"}));
  EXPECT_EQ(AndroidJava::CallsTo("a.Echo").size(), 2u);
}

TEST_F(AndroidJavaTest, MessagesAreDeliveredOnALaterFrameToTheNamedObjectsMethod) {
  auto* r = GameObject::Create("Bridge")->AddComponent<Receiver>();
  AndroidJava::SendMessage("Bridge", "OnMessage", "one");
  AndroidJava::SendMessage("Bridge", "Other", "dropped");
  AndroidJava::SendMessage("Nobody", "OnMessage", "dropped");
  // Sending only queues the message; nothing arrives until a frame runs.
  EXPECT_TRUE(r->got.empty());
  PlayerLoop::Step(0.1f);
  EXPECT_EQ(r->got, (std::vector<std::string>{"one"}));
  // The two messages without a taker leave the queue as well, so they are not tried again on later
  // frames.
  EXPECT_EQ(AndroidJava::PendingMessages(), 0u);
}

TEST_F(AndroidJavaTest, TheSimulatedSdkAnswersInTheBridgeFormAfterItsDelay) {
  SimulatedSdkOptions o;
  // The plain answers are due at once while the advert takes 1 s, so the two stages can be checked
  // apart.
  o.answerSeconds = 0.f;
  o.advertSeconds = 1.f;
  SimulatedSdk::Install(o);
  auto* r = GameObject::Create("Bridge")->AddComponent<Receiver>();
  // Names the object and the method that answers go to; they must match the object created above
  // and the name Receiver accepts.
  AndroidJava::CallStatic(kJavaBridgeClass, "init", {"activity", "Bridge", "OnMessage"});
  AndroidJava::CallStatic(
      kJavaBridgeClass, "invoke",
      {kJavaExecutorClass, "callFunction", JavaList{"qovadmob_show_reward_ad"}});
  RunFor(0.5f);
  const std::string cls = std::string("class==") + kJavaExecutorClass;
  // An answer is one string: fields joined by "&&", key and value by "==", with the last value
  // empty here. After about 0.5 s the advert is still running, so only two answers are in.
  EXPECT_EQ(r->got, (std::vector<std::string>{cls + "&&code==100&&massage==",
                                              cls + "&&code==12309&&massage=="}));
  // About 1.5 s have now passed, more than the advert's 1 s, so its two closing answers follow in
  // this order.
  RunFor(1.f);
  ASSERT_EQ(r->got.size(), 4u);
  EXPECT_EQ(r->got[2], cls + "&&code==12312&&massage==");
  EXPECT_EQ(r->got[3], cls + "&&code==12310&&massage==");
}

TEST_F(AndroidJavaTest, DeviceServicesOpenOnlySafeLinksAndKeepTheRest) {
  SimulatedSdkOptions o;
  o.ratePage = "https://store.test/game";
  o.socialPage = "javascript:alert(1)";
  SimulatedSdk::Install(o);
  auto call = [](const char* method, JavaList args = {}) {
    return AndroidJava::CallStatic(kJavaNativeSupportClass, method, std::move(args));
  };
  call("toEmail", {"help@example.test", "Feedback & bugs", "", ""});
  // The "?" in the address would add a bcc field to the mail link, so this call must open nothing.
  call("toEmail", {"x@y.test?bcc=z@w.test", "t", "", ""});
  call("gotoRate");
  call("gotoFBHomePage");
  // Four calls leave two links: the address with a query and the javascript: page are refused. The
  // subject is percent-encoded, since a bare "&" would start another mail field.
  EXPECT_EQ(Application::OpenedURLs(),
            (std::vector<std::string>{"mailto:help@example.test?subject=Feedback%20%26%20bugs",
                                      "https://store.test/game"}));
  call("copyTextToClipboard", {"abc"});
  call("vibrate", {"20"});
  EXPECT_EQ(SimulatedSdk::Clipboard(), "abc");
  EXPECT_EQ(SimulatedSdk::Vibrations(), (std::vector<std::string>{"20"}));
  EXPECT_EQ(call("getClientVersionName"), JavaObject("1.0.0"));
}

// Writes each listed outcome as its name and parses it back, so a name changed on one side only
// fails here.
TEST(SdkOutcomeNames, ReadBackWhatTheyWrite) {
  for (auto o : {SdkOutcome::Success, SdkOutcome::Failure, SdkOutcome::Cancel, SdkOutcome::NotReady,
                 SdkOutcome::NoReward, SdkOutcome::Never, SdkOutcome::Duplicate, SdkOutcome::Late})
    EXPECT_EQ(ParseSdkOutcome(SdkOutcomeName(o)), o);
  // An unknown spelling gives no outcome rather than a default one.
  EXPECT_EQ(ParseSdkOutcome("sucess"), std::nullopt);
}

}  // namespace
}  // namespace engine
