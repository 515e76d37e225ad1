// The bridge message form, its parser and the executor filter.
#include <gtest/gtest.h>

#include "game/platform/BridgeTestSupport.h"
#include "platform/PlatformSdk.h"
#include "platform/UserInterface.h"

namespace game::test {
namespace {

using TQSdk::TextDictionary;
using TQSdk::VelmoExtension;

struct CodecCase {
  const char* name;
  std::string message;
  std::optional<TextDictionary> pairs;  // nullopt: malformed
};

// A message is cut into pieces at "&&" and each piece at its first "==", so a value may hold
// further "==", as base64 padding does. One bad piece refuses the whole message.
TEST(BridgeCodec, ParsesPairsAtTheFirstSeparatorAndRefusesMalformedMessages) {
  const std::vector<CodecCase> cases = {
      {"two pairs", "a==1&&b==2", TextDictionary{{"a", "1"}, {"b", "2"}}},
      {"== inside a value", "a==x==y", TextDictionary{{"a", "x==y"}}},
      {"base64 padding", "code==200&&massage=={\"t\":\"dG9rZW4=\",\"u\":\"YQ==\"}",
       TextDictionary{{"code", "200"}, {"massage", "{\"t\":\"dG9rZW4=\",\"u\":\"YQ==\"}"}}},
      {"empty value", "class==X&&code==12312&&massage==",
       TextDictionary{{"class", "X"}, {"code", "12312"}, {"massage", ""}}},
      {"empty message", "", std::nullopt},
      {"piece without ==", "a==1&&b", std::nullopt},
      {"trailing separator", "a==1&&", std::nullopt},
      {"empty key", "==1", std::nullopt},
      {"repeated key", "a==1&&a==2", std::nullopt},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto got = VelmoExtension::stringToDictionary(c.message, &error);
    EXPECT_EQ(got, c.pairs) << c.name;
    // Only a refused message has to leave an error text; the cases that parse say nothing about
    // it.
    if (!c.pairs) {
      EXPECT_FALSE(error.empty()) << c.name;
    }
  }
}

// The value "x==y" survives the round trip because the reader stops at the first "==". A value
// holding "&&" would not, as it would be cut into two pieces.
TEST(BridgeCodec, WritesTheSameFormAndReadsJsonObjectsOfTexts) {
  const TextDictionary dic{{"class", "C"}, {"code", "200"}, {"massage", "x==y"}};
  const std::string text = VelmoExtension::dictionaryToString(&dic);
  EXPECT_EQ(text, "class==C&&code==200&&massage==x==y");
  EXPECT_EQ(VelmoExtension::stringToDictionary(text), dic);
  // A null dictionary is written as empty text, which the reader refuses, so this case has no way
  // back.
  EXPECT_EQ(VelmoExtension::dictionaryToString(nullptr), "");

  EXPECT_EQ(VelmoExtension::stringToDic("{\"b\":\"1\",\"a\":\"2\"}"),
            (TextDictionary{{"b", "1"}, {"a", "2"}}));
  // Unlike the bridge form, which reports bad input as nullopt, the JSON reader answers empty text
  // and a non-object with an empty dictionary.
  EXPECT_TRUE(VelmoExtension::stringToDic("").empty());
  EXPECT_TRUE(VelmoExtension::stringToDic("[1]").empty());
}

// The whole text must be the number: blanks, trailing letters, fractions and hex are refused, and
// so is 99999999999, which does not fit the 32 bits of a code.
TEST(BridgeCodec, ReadsOnlyWholeDecimalCodes) {
  EXPECT_EQ(TQSdk::PlatformSdk::ParseCode("12312"), 12312);
  EXPECT_EQ(TQSdk::PlatformSdk::ParseCode("-1"), -1);
  for (const char* bad : {"", "12a", " 1", "1.0", "0x10", "99999999999"})
    EXPECT_EQ(TQSdk::PlatformSdk::ParseCode(bad), std::nullopt) << bad;
}

// Counts what reaches the facade's place.
class Listener : public TQSdk::PlatformSdkListener {
 public:
  void onCallBack(std::int32_t code, const std::string& msg) override {
    got.emplace_back(code, msg);
  }
  std::vector<std::pair<std::int32_t, std::string>> got;
};

// Has a suite name of its own because GoogleTest does not let TEST and TEST_F share one, and the
// codec tests need no fixture.
class BridgeMessages : public BridgeTest {};

// Sends two good messages and six that each break one rule. An empty payload passes, as with
// 12312, but a missing "massage" key does not.
TEST_F(BridgeMessages, OnlyWellFormedExecutorAnswersReachTheListener) {
  Listener listener;
  // Takes the place of the facade that the fixture registered.
  TQSdk::PlatformSdk::getInstance().setListener(&listener);
  const std::string executor = engine::kJavaExecutorClass;
  const std::vector<std::string> messages = {
      "class==" + executor + "&&code==12312&&massage==",
      "class==" + executor + "&&code==200&&massage=={\"sku\":\"YQ==\"}",
      "class==com.other.Sdk&&code==200&&massage==x",        // another class
      "class==" + executor + "&&code==2x&&massage==x",      // code not decimal
      "class==" + executor + "&&code==200",                 // no payload
      "code==200&&massage==x",                              // no class
      std::string(),                                        // empty
      "class==" + executor + "&&code==200&&massage==a&&b",  // a piece without ==
  };
  for (const std::string& m : messages) engine::SimulatedSdk::SendRaw(m);
  // Delivery waits for later frames, so a few are run before the result is read.
  RunFor(0.3f);
  EXPECT_EQ(listener.got, (std::vector<std::pair<std::int32_t, std::string>>{
                              {12312, ""}, {200, "{\"sku\":\"YQ==\"}"}}));
  // The listener lives on this test's stack, so the facade must be back in place before the test
  // returns.
  TQSdk::PlatformSdk::getInstance().setListener(&Sdk());
}

TEST_F(BridgeMessages, AMessageArrivesOnALaterFrameThanItWasSent) {
  Listener listener;
  TQSdk::PlatformSdk::getInstance().setListener(&listener);
  // Addresses the object the fixture created by its name and the method on it, the way the Java
  // side does.
  engine::AndroidJava::SendMessage("VelmoExtension", "CCCallback",
                                   engine::SimulatedSdk::FormatAnswer(12312, ""));
  // Still inside the sending frame: the call has returned and nothing may have been delivered.
  EXPECT_TRUE(listener.got.empty());
  engine::PlayerLoop::Step(0.1f);
  EXPECT_EQ(listener.got.size(), 1u);
  TQSdk::PlatformSdk::getInstance().setListener(&Sdk());
}

TEST_F(BridgeMessages, PayloadsStayOutOfTheLogUnlessPayloadLoggingIsOn) {
  std::vector<std::string> lines;
  engine::Application::AddLogMessageReceived(
      [&](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); });
  const bool before = VelmoExtension::logPayloads;
  // Sends the same answer with the switch off or on and returns what was logged. Clearing first
  // keeps the lines of one run out of the next.
  auto logged = [&](bool payloads) {
    lines.clear();
    VelmoExtension::logPayloads = payloads;
    engine::SimulatedSdk::Answer(102, "{\"session\":\"secret-session\"}");
    RunFor(0.2f);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  };
  const std::string quiet = logged(false);
  EXPECT_EQ(quiet.find("secret-session"), std::string::npos) << quiet;
  // Hiding the payload must not hide the event: the code is still expected in two log lines.
  EXPECT_NE(quiet.find("code=102"), std::string::npos) << quiet;
  EXPECT_NE(quiet.find("sdkCallback = 102"), std::string::npos) << quiet;
  EXPECT_NE(logged(true).find("secret-session"), std::string::npos);
  // The switch is static and outlives the test. Failed EXPECT checks do not leave the function, so
  // this line is still reached after one.
  VelmoExtension::logPayloads = before;
}

// The bridge receives three arguments: the executor class, the method "callFunction" and one list.
// The game's own function name is the first element of that list, ahead of its arguments.
TEST_F(BridgeMessages, CallFunctionSendsTheNameThenTheArgumentsAsOneJavaList) {
  TQSdk::UserInterface::getInstance().callFunction("facebook_logevent", {"levelStart", "{}"});
  const auto calls = engine::AndroidJava::CallsTo(engine::kJavaBridgeClass, "invoke");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].args.size(), 3u);
  EXPECT_EQ(calls[0].args[0].TextOr(), engine::kJavaExecutorClass);
  EXPECT_EQ(calls[0].args[1].TextOr(), "callFunction");
  EXPECT_EQ(calls[0].args[2],
            engine::JavaObject(engine::JavaList{"facebook_logevent", "levelStart", "{}"}));
  // A dictionary goes as a hash map of texts, a number as its text.
  EXPECT_EQ(VelmoExtension::toAndroidObject(TextDictionary{{"k", "v"}}),
            engine::JavaObject(engine::JavaMap{{"k", "v"}}));
  EXPECT_EQ(VelmoExtension::toAndroidObject(std::int64_t{42}), engine::JavaObject("42"));
}

}  // namespace
}  // namespace game::test
