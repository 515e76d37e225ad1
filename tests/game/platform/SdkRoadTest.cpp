// Purchases, analytics and device services on the whole road: the facade, the bridge and the
// simulated publisher SDK, stepped frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "config/AppSettings.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/ShopData.h"
#include "engine/android/AndroidJava.h"
#include "engine/android/SimulatedSdk.h"
#include "game/data/DataTestSupport.h"
#include "platform/NativeSupport.h"
#include "platform/QovSdk.h"

namespace game::test {
namespace {

using engine::AndroidJava;
using engine::JavaList;
using engine::SimulatedSdk;

constexpr std::int32_t kGem = 200001;

std::vector<std::string> Texts(const JavaList& list) {
  std::vector<std::string> out;
  for (const auto& o : list) out.push_back(o.TextOr("(not a text)"));
  return out;
}

class SdkRoadTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    AndroidJava::Reset();
    engine::SimulatedSdkOptions options;
    options.answerSeconds = 0.1f;
    SimulatedSdk::Install(options);
    QovSdk::Instance().init();
    Run(5);  // the bridge's start-up answer
    AndroidJava::ClearCalls();
  }
  void TearDown() override {
    SimulatedSdk::Uninstall();
    AndroidJava::Reset();
    DataTest::TearDown();
  }
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine::PlayerLoop::Step(0.05f);
  }
  // The argument texts of each executor function of that name sent so far.
  static std::vector<std::vector<std::string>> Sent(const std::string& function) {
    std::vector<std::vector<std::string>> out;
    for (const auto& c : AndroidJava::CallsTo(engine::kJavaExecutorClass, "callFunction")) {
      auto args = Texts(c.args);
      if (!args.empty() && args[0] == function) out.emplace_back(args.begin() + 1, args.end());
    }
    return out;
  }
  static std::vector<std::vector<std::string>> DeviceCalls(const std::string& method) {
    std::vector<std::vector<std::string>> out;
    for (const auto& c : AndroidJava::CallsTo(NativeSupport::kJavaClass, method))
      out.push_back(Texts(c.args));
    return out;
  }
  static std::int64_t Gems() { return Mgr().ItemListData().GetItemNum(kGem); }
};

TEST_F(SdkRoadTest, PurchaseAnsweredTwiceGrantsOnceAndConsumesTwiceAlsoAfterARestart) {
  SimulatedSdk::SetOutcome(engine::SdkOperation::Purchase, engine::SdkOutcome::Duplicate);
  const std::int64_t gems = Gems();
  int ok = 0, fail = 0;
  UIHelp::PayForProduct(
      2001, [&](const std::string&) { ++ok; }, [&](const std::string&) { ++fail; });
  Run(20);
  EXPECT_EQ(Gems(), gems + 160);  // the first purchase of the row, doubled
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(fail, 0);
  const auto consumed = SimulatedSdk::ConsumedOrders();
  ASSERT_EQ(consumed.size(), 2u);
  EXPECT_EQ(consumed[0], consumed[1]);

  // The store delivers the same order again to the next run.
  Restart();
  const std::int64_t stored = Gems();
  EXPECT_EQ(stored, gems + 160);
  SimulatedSdk::Answer(200, R"({"order_id":")" + consumed[0] + R"(","sku":"2001"})");
  Run(5);
  EXPECT_EQ(Gems(), stored);
  EXPECT_EQ(SimulatedSdk::ConsumedOrders().size(), 3u);
}

TEST_F(SdkRoadTest, PurchaseRequestIsTheStoresJsonWithAPayzolOrder) {
  const std::int64_t before = QovSdk::LocalTicksNow() / 1000;
  QovSdk::Instance().pay("2001", "0.99", "80 \"Gems\"", nullptr, nullptr, std::nullopt);
  const std::int64_t after = QovSdk::LocalTicksNow() / 1000;
  QovSdk::Instance().pay("2002", "4.99", "500", nullptr, nullptr, "restore");
  const auto sent = Sent("googleplay_pay");
  ASSERT_EQ(sent.size(), 2u);
  ASSERT_EQ(sent[0].size(), 1u);
  const std::string notify = AppSettings::Get().pay_server + "/v1/ext/payNotify/success";
  // {"order_id":"PAYZOL<digits>", then the rest exactly.
  const std::string& json = sent[0][0];
  const std::string head = R"({"order_id":"PAYZOL)";
  ASSERT_EQ(json.rfind(head, 0), 0u) << json;
  const std::size_t digitsEnd = json.find('"', head.size());
  ASSERT_NE(digitsEnd, std::string::npos);
  const std::string digits = json.substr(head.size(), digitsEnd - head.size());
  ASSERT_FALSE(digits.empty());
  ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;
  EXPECT_EQ(json.substr(digitsEnd),
            R"(","product_id":"2001","product_name":"80 \"Gems\"","product_price":"0.99",)"
            R"("product_count":"1","ext":"ext","notify_url":")" +
                notify + R"("})");
  const std::int64_t order = std::stoll(digits);
  EXPECT_GE(order, before);
  EXPECT_LE(order, after);
  EXPECT_EQ(sent[1][0].rfind(R"({"order_id":"restore","product_id":"2002",)", 0), 0u);
  EXPECT_EQ(QovSdk::OrderIdFromTicks(12345678), "PAYZOL12345");
}

TEST_F(SdkRoadTest, EventsReachBothSinksAsNameAndJsonOfTexts) {
  auto& sdk = QovSdk::Instance();
  sdk.logEvent("levelStart");
  sdk.logEvent("completeMission", {{"mission", "1001"}, {"level", "12"}});
  sdk.logEvent("luckyTimeSelectGem", {"gem", 300, "soldier", 1003});
  // A view's event reaches the facade through the data services.
  Mgr().ShopData().BuyActivity(2001);
  const std::vector<std::vector<std::string>> expected = {
      {"levelStart", "{}"},
      {"completeMission", R"({"mission":"1001","level":"12"})"},
      {"luckyTimeSelectGem", R"({"gem":"300","soldier":"1003"})"},
      {"triggerIAP", R"({"IAPId":"2001","level":"1"})"},
  };
  EXPECT_EQ(Sent("facebook_logevent"), expected);
  EXPECT_EQ(DeviceCalls("onEvent"), expected);
}

TEST_F(SdkRoadTest, VibrationFollowsThePlayersSwitch) {
  Mgr().PlayerData().SetIsVibrateOn(false);
  NativeSupport::Instance().vibrate("20");
  EXPECT_TRUE(DeviceCalls("vibrate").empty());
  Mgr().PlayerData().SetIsVibrateOn(true);
  NativeSupport::Instance().vibrate("20");
  EXPECT_EQ(SimulatedSdk::Vibrations(), std::vector<std::string>{"20"});
}

TEST_F(SdkRoadTest, DeviceServicesCallTheirJavaMethods) {
  auto& native = NativeSupport::Instance();
  struct Case {
    std::function<void()> call;
    const char* javaClass;
    const char* method;
    std::vector<std::string> args;
  } cases[] = {
      {[&] { EXPECT_EQ(native.getClientVersion(), "1.0.0"); },
       NativeSupport::kJavaClass,
       "getClientVersionName",
       {}},
      {[&] { EXPECT_EQ(native.getClientVersionCode(), "1"); },
       NativeSupport::kJavaClass,
       "getClientVersion",
       {}},
      {[&] { EXPECT_EQ(native.getDeviceId(), "desktop-device"); },
       NativeSupport::kJavaClass,
       "getDeviceId",
       {}},
      {[&] { native.toEmail("help@example.invalid", "", "", ""); },
       NativeSupport::kJavaClass,
       "toEmail",
       {"help@example.invalid", "", "", ""}},
      {[&] { native.ToRate(); }, NativeSupport::kJavaClass, "gotoRate", {}},
      {[&] { native.copyTextToClipboard("code 7"); },
       NativeSupport::kJavaClass,
       "copyTextToClipboard",
       {"code 7"}},
      {[&] { native.shareInviteLink("u1"); }, NativeSupport::kJavaClass, "shareInviteLink", {"u1"}},
      {[&] { native.upLoadCloudData("{}"); },
       NativeSupport::kGoogleServicesClass,
       "writeData",
       {"{}"}},
      {[&] { EXPECT_FALSE(native.gpIsLogin()); },
       NativeSupport::kGoogleServicesClass,
       "isLogin",
       {}},
      {[&] { native.unlockAchievement("a1"); },
       NativeSupport::kGoogleServicesClass,
       "unlockAchievement",
       {"a1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    AndroidJava::ClearCalls();
    c.call();
    const auto& calls = AndroidJava::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, c.javaClass);
    EXPECT_EQ(calls[0].method, c.method);
    EXPECT_EQ(Texts(calls[0].args), c.args);
  }
  EXPECT_EQ(SimulatedSdk::Clipboard(), "code 7");
  native.toFacebook();
  EXPECT_EQ(engine::Application::OpenedURLs().back(), AppSettings::Get().social_page);
}

}  // namespace
}  // namespace game::test
