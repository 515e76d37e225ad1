// Purchases, analytics and device services on the whole road: the facade, the bridge and the
// simulated publisher SDK, stepped frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/ShopData.h"
#include "game/platform/BridgeTestSupport.h"
#include "platform/NativeSupport.h"

namespace game::test {
namespace {

using engine::AndroidJava;
using engine::SimulatedSdk;
using Lines = std::vector<std::string>;

// Runs requests through the facade and checks both ends: the player's data on one side, and the
// Java calls and the simulated SDK's records on the other.
class SdkRoadTest : public BridgeTest {
 protected:
  // Turns the arguments of a Java call into plain texts. One that is not a text becomes a marker,
  // so a wrong type fails the comparison instead of being skipped.
  static Lines Args(const engine::JavaList& list) {
    Lines out;
    for (const auto& o : list) out.push_back(o.TextOr("(not a text)"));
    return out;
  }
  static std::int64_t Gems() { return Mgr().ItemListData().GetItemNum(200001); }
};

TEST_F(SdkRoadTest, PurchaseAnsweredTwiceGrantsOnceAndConsumesTwiceAlsoAfterARestart) {
  // Makes the SDK report the same successful purchase twice.
  SimulatedSdk::SetOutcome(engine::SdkOperation::Purchase, engine::SdkOutcome::Duplicate);
  const std::int64_t gems = Gems();
  int ok = 0, fail = 0;
  UIHelp::PayForProduct(
      2001, [&](const std::string&) { ++ok; }, [&](const std::string&) { ++fail; });
  RunFor(1.f);
  EXPECT_EQ(Gems(), gems + 160);  // the first purchase of the row, doubled
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(fail, 0);
  const auto consumed = SimulatedSdk::ConsumedOrders();
  ASSERT_EQ(consumed.size(), 2u);
  // Both answers carry the same order. It is granted once, but each success is consumed.
  EXPECT_EQ(consumed[0], consumed[1]);

  // The store delivers the same order again to the next run.
  Restart();
  // Read after the restart, so the 160 gems must have been saved and not just held in memory.
  const std::int64_t stored = Gems();
  EXPECT_EQ(stored, gems + 160);
  // No purchase was requested in this run, so no caller is waiting. The order must be recognised
  // from the save: nothing more is granted, yet it is consumed a third time.
  SimulatedSdk::Answer(200, R"({"order_id":")" + consumed[0] + R"(","sku":"2001"})");
  RunFor(0.3f);
  EXPECT_EQ(Gems(), stored);
  EXPECT_EQ(SimulatedSdk::ConsumedOrders().size(), 3u);
}

TEST_F(SdkRoadTest, PurchaseRequestIsTheStoresJsonWithAPayzolOrder) {
  // The generated order number is the local tick count divided by 1000. The clock is read before
  // and after the request, so the number must lie between the two readings.
  const std::int64_t before = QovSdk::LocalTicksNow() / 1000;
  // The quotes in the name must arrive escaped in the JSON. Without an order id the facade makes
  // its own, while the "restore" given below is sent as it is.
  Sdk().pay("2001", "0.99", "80 \"Gems\"", nullptr, nullptr, std::nullopt);
  const std::int64_t after = QovSdk::LocalTicksNow() / 1000;
  Sdk().pay("2002", "4.99", "500", nullptr, nullptr, "restore");
  const Lines sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  // googleplay_pay|{"order_id":"PAYZOL<digits>", then the rest exactly.
  const std::string head = R"(googleplay_pay|{"order_id":"PAYZOL)";
  ASSERT_EQ(sent[0].rfind(head, 0), 0u) << sent[0];
  const std::size_t digitsEnd = sent[0].find('"', head.size());
  ASSERT_NE(digitsEnd, std::string::npos);
  // Cuts out what stands between the prefix and the closing quote. It is checked to be non-empty
  // and all digits first, because std::stoll throws on a text that has no number.
  const std::string digits = sent[0].substr(head.size(), digitsEnd - head.size());
  ASSERT_FALSE(digits.empty());
  ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;
  EXPECT_EQ(sent[0].substr(digitsEnd),
            R"(","product_id":"2001","product_name":"80 \"Gems\"","product_price":"0.99",)"
            R"("product_count":"1","ext":"ext",)"
            R"("notify_url":"https://pay.test/v1/ext/payNotify/success"})");
  const std::int64_t order = std::stoll(digits);
  EXPECT_GE(order, before);
  EXPECT_LE(order, after);
  EXPECT_EQ(sent[1].rfind(R"(googleplay_pay|{"order_id":"restore","product_id":"2002",)", 0), 0u);
  // The division drops the remainder: 12345678 / 1000 gives 12345.
  EXPECT_EQ(QovSdk::OrderIdFromTicks(12345678), "PAYZOL12345");
}

TEST_F(SdkRoadTest, EventsReachBothSinksAsNameAndJsonOfTexts) {
  // The three calls cover the input forms: no parameters, which is sent as "{}", pairs of texts,
  // and an alternating list whose numbers become quoted texts, such as 300 to "300".
  Sdk().logEvent("levelStart");
  Sdk().logEvent("completeMission", {{"mission", "1001"}, {"level", "12"}});
  Sdk().logEvent("luckyTimeSelectGem", {"gem", 300, "soldier", 1003});
  // A view's event reaches the facade through the data services.
  Mgr().ShopData().BuyActivity(2001);
  const Lines events = {
      R"(levelStart|{})",
      R"(completeMission|{"mission":"1001","level":"12"})",
      R"(luckyTimeSelectGem|{"gem":"300","soldier":"1003"})",
      R"(triggerIAP|{"IAPId":"2001","level":"1"})",
  };
  Lines expected;
  for (const auto& e : events) {
    // Each event goes to the Facebook sink and then to the other one before the next event
    // follows, so four events make eight calls.
    expected.push_back("facebook_logevent|" + e);
    expected.push_back("onEvent|" + e);
  }
  const Lines sent = Sent();
  // More calls may follow the eight expected ones, so only the start of the list is compared. The
  // check also keeps the iterator range below within `sent`.
  ASSERT_GE(sent.size(), expected.size());
  EXPECT_EQ(Lines(sent.begin(), sent.begin() + expected.size()), expected);
}

TEST_F(SdkRoadTest, VibrationFollowsThePlayersSwitch) {
  Mgr().PlayerData().SetIsVibrateOn(false);
  // With the switch off, the call must stop before the bridge; an unchanged vibration list alone
  // would not show that.
  NativeSupport::Instance().vibrate("20");
  EXPECT_TRUE(Sent().empty());
  Mgr().PlayerData().SetIsVibrateOn(true);
  NativeSupport::Instance().vibrate("20");
  EXPECT_EQ(SimulatedSdk::Vibrations(), std::vector<std::string>{"20"});
}

TEST_F(SdkRoadTest, DeviceServicesCallTheirJavaMethods) {
  auto& native = NativeSupport::Instance();
  // One service with the Java call it must make. `call` also checks the returned value where there
  // is one, and `javaClass` tells the general native class from the one for Google services.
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
    // Cleared for each row, so that the single call found afterwards belongs to this row's
    // service.
    AndroidJava::ClearCalls();
    c.call();
    const auto& calls = AndroidJava::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, c.javaClass);
    EXPECT_EQ(calls[0].method, c.method);
    EXPECT_EQ(Args(calls[0].args), c.args);
  }
  // Set by the copyTextToClipboard row above, whose text must have reached the simulated device
  // and not just the call list.
  EXPECT_EQ(SimulatedSdk::Clipboard(), "code 7");
  // Checked apart from the table, because its effect shows in the opened URLs, where the page from
  // the app settings must be the last one.
  native.toFacebook();
  EXPECT_EQ(engine::Application::OpenedURLs().back(), AppSettings::Get().social_page);
}

}  // namespace
}  // namespace game::test
