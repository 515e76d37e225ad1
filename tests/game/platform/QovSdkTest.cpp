// The facade's dispatcher: what each result code runs and sends, once per request.
#include <gtest/gtest.h>

#include "data/UIHelp.h"
#include "game/platform/BridgeTestSupport.h"

namespace game::test {
namespace {

using engine::SdkOperation;
using engine::SdkOutcome;
using engine::SimulatedSdk;
using Lines = std::vector<std::string>;

// Stores a callback for each kind of request, then feeds result codes straight to onCallBack. What
// ran and what was sent to Java are recorded separately, and the "@" count ties the two together
// in order.
class QovSdkDispatch : public BridgeTest {
 protected:
  // Every operation's pair stored, each callback writing to `ran` its name (and payload) and,
  // after "@", how many Java calls were made before it ran.
  void RequestEverything() {
    // Makes a callback that takes a payload: "login" answered with "p" is recorded as "login:p".
    // The name is captured by value because the callback outlives this call.
    auto text = [this](std::string n) {
      return [this, n](const std::string& p) { Ran(n + ":" + p); };
    };
    // The same for callbacks without a payload, which record their name alone.
    auto act = [this](std::string n) { return [this, n] { Ran(n); }; };
    Sdk().login(text("login"), text("loginErr"));
    Sdk().logout(text("logout"), text("logoutErr"));
    Sdk().pay("7", "0.99", "Gems", text("pay"), text("payErr"), "order-1");
    Sdk().showReward(act("reward"), act("errReward"));
    Sdk().isRewardAdReady(act("rewardReady"));
    Sdk().showInterstitial(act("inter"), act("errInter"));
    Sdk().isInterstitialReady(act("interReady"));
    Sdk().shareToFacebook("https://x.test", "t",
                          [this](bool ok) { Ran(ok ? "share:1" : "share:0"); });
    Sdk().getFbFriendList(text("friends"), act("friendsErr"));
    Sdk().appleLogin(text("apple"), text("appleErr"));
    // The requests above make Java calls of their own. Clearing them lets Sent() and the "@"
    // counts show just what the answers cause.
    engine::AndroidJava::ClearCalls();
  }
  // The count shows the order of effects: "payErr:p@2" means that both failure events went out
  // before the callback, while "pay:...@0" means that the callback ran before the order was
  // consumed.
  void Ran(const std::string& what) { ran.push_back(what + "@" + std::to_string(Sent().size())); }
  Lines ran;
};

// One result code with the callbacks and Java calls it must cause. An empty `ran` says that no
// callback may run, although all of them are stored.
struct CodeCase {
  std::int32_t code;
  Lines ran;  // with the payload "p" (200: the order below)
  Lines sent;
};

TEST_F(QovSdkDispatch, EveryCodeRunsItsCallbackOnceAndSendsItsRequests) {
  const std::string order = "{\"order_id\":\"order-1\",\"sku\":\"7\"}";
  // A failed purchase is reported to both event sinks, Facebook first, with an empty parameter
  // object.
  const Lines fail = {"facebook_logevent|purchase_fail|{}", "onEvent|purchase_fail|{}"};
  // Interstitial and banner requests go through the same Java method; only the unit name tells
  // them apart.
  const Lines inter = {"qovadmob_request_interstitial_ad|inter-unit"};
  const Lines banner = {"qovadmob_request_interstitial_ad|banner-unit"};
  // Some codes share a callback but not their requests: 12302 asks for the next interstitial and
  // then runs "inter", while 12328 runs "inter" and sends nothing. 102 and 2120 both complete a
  // login, and 2112 and 2113 both report a failed share.
  const std::vector<CodeCase> cases = {
      {100, {}, {}},
      {101, {}, {}},
      {102, {"login:p@0"}, {}},
      {2120, {"login:p@0"}, {}},
      {103, {}, {}},
      {105, {"loginErr:p@0"}, {}},
      {106, {}, {}},
      {107, {"logout:p@0"}, {}},
      {108, {"logoutErr:p@0"}, {}},
      {110, {}, {}},
      {117, {"apple:p@0"}, {}},
      {118, {"appleErr:p@0"}, {}},
      {200, {"pay:" + order + "@0"}, {"consumeAsync|order-1"}},
      {201, {"payErr:p@2"}, fail},
      {202, {"payErr:p@2"}, fail},
      {203, {}, {}},
      {207, {}, {}},
      {2001, {"friends:p@0"}, {}},
      {2002, {"friendsErr@0"}, {}},
      {2111, {"share:1@0"}, {}},
      {2112, {"share:0@0"}, {}},
      {2113, {"share:0@0"}, {}},
      {12300, {}, {}},
      {12301, {}, {}},
      {12302, {"inter@1"}, inter},
      {12303, {}, {}},
      {12304, {}, {}},
      {12305, {"interReady@0"}, {}},
      {12306, {"errInter@1"}, inter},
      {12307, {}, {}},
      {12308, {}, {}},
      {12309, {}, {}},
      {12310, {}, {}},
      {12311, {}, {}},
      {12312, {"reward@0"}, {}},
      {12313, {"rewardReady@0"}, {}},
      {12314, {"errReward@0"}, {}},
      {12320, {}, {}},
      {12321, {}, {}},
      {12322, {}, {}},
      {12323, {}, banner},
      {12324, {}, {}},
      {12326, {}, {}},
      {12327, {}, banner},
      {12328, {"inter@0"}, {}},
      {12400, {}, {"loadData"}},
      {12401, {}, {}},
      {12403, {}, {}},
      {-1, {}, {}},
  };
  for (const auto& c : cases) {
    // Stores all the callbacks again for each row, because the row before may have used up a pair.
    RequestEverything();
    ran.clear();
    // Code 200 needs a payload with a readable order, since the order id is what gets consumed;
    // the other codes take any text.
    const std::string payload = c.code == 200 ? order : "p";
    Sdk().onCallBack(c.code, payload);
    EXPECT_EQ(ran, c.ran) << c.code;
    EXPECT_EQ(Sent(), c.sent) << c.code;
    // The same answer again: its own requests again, no callback a second time.
    ran.clear();
    engine::AndroidJava::ClearCalls();
    Sdk().onCallBack(c.code, payload);
    // The callbacks are gone after the first answer, but the requests do not depend on them: a
    // repeated 200 consumes "order-1" once more.
    EXPECT_TRUE(ran.empty()) << c.code;
    EXPECT_EQ(Sent(), c.sent) << c.code;
  }
}

TEST_F(QovSdkDispatch, OneAnswerClearsBothCallbacksOfItsPair) {
  RequestEverything();
  ran.clear();
  Sdk().onCallBack(12312, "");                                  // reward
  Sdk().onCallBack(12314, "");                                  // then not ready: the pair is gone
  Sdk().onCallBack(201, "x");                                   // purchase failed
  Sdk().onCallBack(200, "{\"order_id\":\"o\",\"sku\":\"7\"}");  // a success nobody waits for
  // The "@2" counts the two purchase_fail events; the two reward answers before it sent nothing.
  EXPECT_EQ(ran, (Lines{"reward@0", "payErr:x@2"}));
  // The success finds no callback, because the failure before it cleared the pair, yet its order
  // is still consumed.
  EXPECT_EQ(Sent().back(), "consumeAsync|o");
}

TEST_F(QovSdkDispatch, APurchaseSuccessWithoutAReadableOrderFailsAndIsNotConsumed) {
  RequestEverything();
  ran.clear();
  Sdk().onCallBack(200, "not json");
  // The raw payload goes to the failure callback. Unlike codes 201 and 202, this path sends no
  // purchase_fail event, hence "@0" and the empty list below.
  EXPECT_EQ(ran, (Lines{"payErr:not json@0"}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(QovSdkDispatch, OverlappingAdvertRequestsAnswerTheNewestOnce) {
  Lines seen;
  Sdk().showReward([&] { seen.push_back("first"); }, [&] { seen.push_back("first failed"); });
  // The second request replaces the stored pair of the first, whose callbacks then hear nothing,
  // not even a failure. The first answer uses up the new pair, so the second one finds no
  // callback.
  Sdk().showReward([&] { seen.push_back("second"); }, [&] { seen.push_back("second failed"); });
  SimulatedSdk::Answer(12312);
  SimulatedSdk::Answer(12312);
  RunFor(0.3f);
  EXPECT_EQ(seen, (Lines{"second"}));
}

TEST_F(QovSdkDispatch, AdvertReadinessIsNotAskedInTheDesktopEditors) {
  // The callbacks are empty because only the Java calls matter here: none in the Windows editor,
  // one in the Linux player.
  engine::AndroidJava::SetPlatform(engine::RuntimePlatform::WindowsEditor);
  Sdk().isRewardAdReady([] {});
  EXPECT_TRUE(Sent().empty());
  engine::AndroidJava::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  Sdk().isRewardAdReady([] {});
  EXPECT_EQ(Sent(), (Lines{"qovadmob_is_reward_ad_ready"}));
}

// ---- through the screen helpers, answered by the simulated SDK -----------------------------

class AdvertRoad : public BridgeTest {};

// An outcome of the simulated SDK and what the caller hears of it. An empty list means that the
// listener never ran, which differs from hearing false.
struct AdvertCase {
  SdkOutcome outcome;
  std::vector<bool> heard;  // what the caller's listener got, in order
};

TEST_F(AdvertRoad, EachOutcomeReachesTheCallerAtMostOnce) {
  // Only NotReady is reported as false. An advert that fails or ends without a reward leaves the
  // listener uncalled, and a duplicate answer is heard once.
  const std::vector<AdvertCase> cases = {
      {SdkOutcome::Success, {true}},   {SdkOutcome::Duplicate, {true}},
      {SdkOutcome::NotReady, {false}}, {SdkOutcome::NoReward, {}},
      {SdkOutcome::Failure, {}},       {SdkOutcome::Never, {}},
      {SdkOutcome::Late, {}},  // answered after the caller gave up
  };
  for (const auto& c : cases) {
    SimulatedSdk::SetOutcome(SdkOperation::RewardAd, c.outcome);
    std::vector<bool> heard;
    UIHelp::WatchVideo("test", [&](bool ok) { heard.push_back(ok); });
    // Long enough for the helper to give up on an advert that gets no answer, so that nothing is
    // pending when the next row starts.
    RunFor(10.f);
    EXPECT_EQ(heard, c.heard) << engine::SdkOutcomeName(c.outcome);
    EXPECT_FALSE(UIHelp::IsVideoPending()) << engine::SdkOutcomeName(c.outcome);
  }
}

TEST_F(AdvertRoad, TwoRequestsInTurnAreAnsweredOnceEach) {
  // Each advert is answered twice, so the spare answer of the first request must neither count
  // again nor disturb the second.
  SimulatedSdk::SetOutcome(SdkOperation::RewardAd, SdkOutcome::Duplicate);
  int first = 0, second = 0;
  UIHelp::WatchVideo("a", [&](bool ok) { first += ok; });
  RunFor(1.f);
  UIHelp::WatchVideo("b", [&](bool ok) { second += ok; });
  RunFor(1.f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  const Lines sent = Sent();
  // Both requests must really have reached the SDK; the second is not swallowed as still pending.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "qovadmob_show_reward_ad"), 2);
}

class PurchaseRoad : public BridgeTest {};

TEST_F(PurchaseRoad, ASuccessCarryingPaddingReachesTheCallerAndIsConsumed) {
  Lines ok, failed;
  UIHelp::PayForProduct(
      "1001", "0.99", "Novice", [&](const std::string& p) { ok.push_back(p); },
      [&](const std::string& p) { failed.push_back(p); });
  const Lines sent = Sent();
  ASSERT_FALSE(sent.empty());
  // Only the start is compared, since the digits after the prefix change from run to run.
  EXPECT_EQ(sent[0].rfind("googleplay_pay|{\"order_id\":\"PAYZOL", 0), 0u) << sent[0];
  RunFor(0.5f);
  ASSERT_EQ(ok.size(), 1u);
  EXPECT_TRUE(failed.empty());
  // Looks for an "=" right before a closing quote. A payload cut or split at "=" on its way to the
  // caller would lose it.
  EXPECT_NE(ok[0].find("=\""), std::string::npos) << "the token keeps its padding: " << ok[0];
  ASSERT_EQ(SimulatedSdk::ConsumedOrders().size(), 1u);
  // Both searches give the same position only if the consumed id is the one in the payload's first
  // order_id field.
  EXPECT_EQ(ok[0].find("\"order_id\":\"" + SimulatedSdk::ConsumedOrders()[0] + "\""),
            ok[0].find("\"order_id\""));
}

// How often each callback runs, how many orders are consumed, and whether a failure event is sent
// for one outcome.
struct PurchaseCase {
  SdkOutcome outcome;
  int ok, failed, consumed;
  bool failEvent;
};

TEST_F(PurchaseRoad, OutcomesRunOneCallbackAtMostAndConsumeEverySuccess) {
  // A duplicate success runs the callback once but is consumed twice. Failure and cancel look the
  // same to the caller. With NotReady and Never, neither callback runs.
  const std::vector<PurchaseCase> cases = {
      {SdkOutcome::Duplicate, 1, 0, 2, false}, {SdkOutcome::Failure, 0, 1, 0, true},
      {SdkOutcome::Cancel, 0, 1, 0, true},     {SdkOutcome::NotReady, 0, 0, 0, false},
      {SdkOutcome::Never, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SimulatedSdk::SetOutcome(SdkOperation::Purchase, c.outcome);
    engine::AndroidJava::ClearCalls();
    // The list of consumed orders keeps growing from row to row, so each row looks at the
    // difference.
    const std::size_t consumedBefore = SimulatedSdk::ConsumedOrders().size();
    int ok = 0, failed = 0;
    UIHelp::PayForProduct(
        "1001", "0.99", "Novice", [&](const std::string&) { ++ok; },
        [&](const std::string&) { ++failed; });
    RunFor(0.5f);
    const std::string name(engine::SdkOutcomeName(c.outcome));
    EXPECT_EQ(ok, c.ok) << name;
    EXPECT_EQ(failed, c.failed) << name;
    EXPECT_EQ(SimulatedSdk::ConsumedOrders().size() - consumedBefore, std::size_t(c.consumed))
        << name;
    const Lines sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "facebook_logevent|purchase_fail|{}"),
              c.failEvent ? 1 : 0)
        << name;
  }
}

}  // namespace
}  // namespace game::test
