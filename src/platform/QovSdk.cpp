/*
 * Starts the SDK's operations and turns its numbered answers back into callbacks. An operation
 * stores its callbacks in member slots and sends a named function through UserInterface; the
 * answer comes later through PlatformSdk to onCallBack, which picks the slot by code, empties it
 * and runs the callback. Each kind of operation has one set of slots, so starting it again before
 * the answer replaces the earlier callbacks. Purchases take a longer path, in which the goods are
 * granted and saved before the order is consumed. init has to run first, since it connects the
 * listener.
 */
#include "platform/QovSdk.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "config/AppSettings.h"
#include "data/GameDataMgr.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/Log.h"
#include "foundation/TextFormat.h"
#include "platform/NativeSupport.h"
#include "platform/ProductManager.h"
#include "platform/SdkWrappers.h"
#include "platform/UserInterface.h"

namespace game {
namespace {

using TQSdk::AdWrapper;
using TQSdk::FacebookWrapper;
using TQSdk::GoogleServiceWrapper;
using TQSdk::PaymentWrapper;
using TQSdk::UserWrapper;

// Nothing comes back from here: the outcome of a function reaches the game as a code in
// onCallBack.
void Send(const std::string& name, const std::vector<std::string>& args = {}) {
  TQSdk::UserInterface::getInstance().callFunction(name, args);
}

void Log(const char* text) { engine::Log::Info(text); }

// The stored callback, cleared before it runs (so that it runs once and may store a new one).
template <class F>
F Take(F& f) {
  F out = std::move(f);
  // A moved-from std::function may still hold something, so it is emptied explicitly; the tests in
  // the dispatcher rely on that.
  f = nullptr;
  return out;
}

// Takes a pair: both are cleared, whichever of them the answer is for.
template <class A, class B>
std::pair<A, B> TakePair(A& a, B& b) {
  // Clearing the unused half as well keeps, say, an old failure callback from answering for a
  // later operation.
  return {Take(a), Take(b)};
}

}  // namespace

QovSdk::EventValue::EventValue(double v) : text(ToText(v)) {}

QovSdk::~QovSdk() {
  // Withdraws the facade only while it is still this object, so that one registered since then
  // stays in place.
  if (ISdkFacade::Get() == this) ISdkFacade::Register(nullptr);
}

void QovSdk::init() {
  TQSdk::PlatformSdk::getInstance().setListener(this);
  ISdkFacade::Register(this);
  // Comes last, so that an answer delivered as soon as the bridge is connected already finds the
  // listener and the facade.
  TQSdk::PlatformSdk::getInstance().init();
}

// ---- operations ----------------------------------------------------------------------------

void QovSdk::login(TextAction callback, TextAction errCallback) {
  // Stored before the call, because an answer might arrive while the call is still running.
  loginCallback = std::move(callback);
  loginErrCallback = std::move(errCallback);
  TQSdk::UserInterface::getInstance().login();
}

void QovSdk::logout(TextAction callback, TextAction errCallback) {
  logoutCallback = std::move(callback);
  logoutErrCallback = std::move(errCallback);
  Send("facebook_logout");
}

std::int64_t QovSdk::LocalTicksNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The offset of the local zone in seconds east of UTC at this moment, daylight saving included.
  const std::int64_t offset = local.tm_gmtoff;
  const std::int64_t unixTicks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
  constexpr std::int64_t kTicksAt1970 = 621355968000000000;  // 0001-01-01 to 1970-01-01
  // Ticks are 100 nanoseconds long, 10000000 to the second. One second after the start of 1970 in
  // UTC, with an offset of 3600, this gives 621355968000000000 + 10000000 + 36000000000 =
  // 621356004010000000.
  return kTicksAt1970 + unixTicks + offset * 10000000;
}

std::string QovSdk::OrderIdFromTicks(std::int64_t ticks) {
  // Dividing by 1000 leaves steps of a tenth of a millisecond: 621356004010000000 becomes
  // "PAYZOL621356004010000".
  return "PAYZOL" + std::to_string(ticks / 1000);
}

std::string QovSdk::PurchaseJson(const std::string& orderId, const std::string& productId,
                                 const std::string& productName, const std::string& price) {
  // The ordered type writes the keys in the order they are assigned here. The values are texts,
  // the count included.
  nlohmann::ordered_json j;
  j[PaymentWrapper::ARG_CP_ORDER_ID] = orderId;
  j[PaymentWrapper::ARG_PRODUCT_ID] = productId;
  j[PaymentWrapper::ARG_PRODUCT_NAME] = productName;
  j[PaymentWrapper::ARG_PRODUCT_PRICE] = price;
  j[PaymentWrapper::ARG_PRODUCT_COUNT] = "1";
  j[PaymentWrapper::ARG_EXT] = "ext";
  // The path brings its own leading slash, so the server setting is joined without one at its end.
  j[PaymentWrapper::ARG_NOTIFY_URL] = AppSettings::Get().pay_server + "/v1/ext/payNotify/success";
  // The replace handler matters for product names: with the default one, a text that is not valid
  // UTF-8 would make dump throw.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void QovSdk::pay(const std::string& productId, const std::string& price,
                 const std::string& productName, TextCallback listener, TextCallback errListener,
                 std::optional<std::string> orderId) {
  payCallback = std::move(listener);
  payErrCallback = std::move(errListener);
  // A given order text is used as it stands; only a missing one is made from the clock.
  const std::string order = orderId ? *orderId : OrderIdFromTicks(LocalTicksNow());
  Send("googleplay_pay", {PurchaseJson(order, productId, productName, price)});
}

void QovSdk::restore(const std::string& productId, const std::string& price,
                     const std::string& productName, TextAction listener, TextAction errListener) {
  // A restore is a payment request whose order text is "restore". It shares the payment's callback
  // slots, so it and a purchase cannot wait for answers side by side.
  pay(productId, price, productName, std::move(listener), std::move(errListener), "restore");
}

void QovSdk::initRewardvideoAD() {
  Send("qovadmob_request_reward_ad", {AppSettings::Get().reward_ad_unit});
}
void QovSdk::initInterstitialAD() {
  Send("qovadmob_request_interstitial_ad", {AppSettings::Get().interstitial_ad_unit});
}
// The banner is requested under the interstitial's function name.
void QovSdk::initBannerAD() {
  Send("qovadmob_request_interstitial_ad", {AppSettings::Get().banner_ad_unit});
}

void QovSdk::showReward(Action callback, Action errCallback) {
  rewardCallback = std::move(callback);
  errRewardCallback = std::move(errCallback);
  Send("qovadmob_show_reward_ad");
}

void QovSdk::isRewardAdReady(Action readyCallback) {
  // In the editor the callback is neither stored nor called, so callers there must not wait for
  // it.
  if (engine::AndroidJava::IsEditor()) return;
  rewardAdReadyCallback = std::move(readyCallback);
  Send("qovadmob_is_reward_ad_ready");
}

void QovSdk::showInterstitial(Action callback, Action errCallback) {
  interstitialCallback = std::move(callback);
  errInterstitialCallback = std::move(errCallback);
  Send("qovadmob_show_interstitial_ad");
}

void QovSdk::isInterstitialReady(Action readyCallback) {
  // Kept apart from the pair of showInterstitial, so asking for readiness does not disturb the
  // callbacks of a running advert.
  interstitialReadyCallback = std::move(readyCallback);
  Send("qovadmob_is_interstitial_ad_ready");
}

void QovSdk::showBanner() { Send("qovadmob_show_banner_ad"); }

// ---- analytics -----------------------------------------------------------------------------

std::string QovSdk::EventJson(const EventParams& dic) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // Assigning by key means that a repeated key keeps its first position and takes the last value:
  // a=1, b=2, a=3 is written as {"a":"3","b":"2"}.
  for (const auto& [key, value] : dic) j[key] = value;
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// An event without parameters still carries an object, written as "{}".
void QovSdk::logEvent(const std::string& eventName) { logEvent(eventName, EventParams{}); }

void QovSdk::logEvent(const std::string& eventName, const EventParams& dic) {
  // Built once, so that both receivers below get the same text.
  const std::string json = EventJson(dic);
  Send("facebook_logevent", {eventName, json});
  NativeSupport::Instance().onEvent(eventName, json);
}

void QovSdk::logEvent(const std::string& eventName, std::initializer_list<EventValue> o) {
  EventParams dic;
  const EventValue* v = o.begin();
  // The test adds to i instead of subtracting from size(), which is unsigned and would wrap around
  // for an empty list. With three items only the first two form a pair.
  for (std::size_t i = 0; i + 1 < o.size(); i += 2) dic.emplace_back(v[i].text, v[i + 1].text);
  if (o.size() % 2 != 0)
    engine::Log::Warning("QovSdk.logEvent " + eventName + ": a key without a value is dropped");
  logEvent(eventName, dic);
}

// ---- social --------------------------------------------------------------------------------

void QovSdk::shareToFacebook(const std::string& url, const std::string& text, BoolAction callback) {
  // One slot serves success, failure and cancellation; the callback learns from its flag whether
  // the share succeeded.
  shareCallback = std::move(callback);
  Send("facebook_share", {"4", url, text});
}

void QovSdk::getFbFriendList(TextAction callback, Action errCallback) {
  fbFriendlistCallback = std::move(callback);
  fbFriendlistErrCallback = std::move(errCallback);
  Send("facebook_get_friendlist");
}

void QovSdk::appleLogin(TextAction callback, TextAction errCallback) {
  appleLoginCallback = std::move(callback);
  appleLoginErrCallback = std::move(errCallback);
  Send("apple_login");
}

// ---- the dispatcher ------------------------------------------------------------------------

void QovSdk::PaySucceeded(const std::string& msg) {
  // Taken before anything else runs, so that a callback may start the next purchase without its
  // new callbacks being cleared afterwards.
  auto [ok, fail] = TakePair(payCallback, payErrCallback);
  const std::optional<QovPayResultInfo> info = QovPayResultInfo::FromJson(msg);
  if (!info || !info->order_id) {
    // Without its order the purchase can be neither granted nor consumed; the store answers
    // it again later. The screen hears a failure, not a success without a grant.
    engine::Log::Error("QovSdk: a purchase success without a readable order is ignored");
    if (fail) fail(msg);
    return;
  }
  {
    // The grant and the screen's own success are one action: one write.
    GameDataMgr::SaveScope action;
    // The result is not looked at: for an order granted earlier nothing is added, yet the screen
    // still hears a success and the order is still consumed.
    ProductManager::Instance().SendProductReward(*info);
    if (ok) ok(msg);
  }
  // Sent after the scope has ended, so that the grant is saved before the store is told to let go
  // of the order. If the game stops in between, the store's repeated answer finds the order
  // already granted and only the consumption is made up for.
  Send("consumeAsync", {*info->order_id});
}

void QovSdk::onCallBack(std::int32_t code, const std::string& msg) {
  // Payloads can contain order data, so the log shows them only when the switch is on; otherwise
  // the code alone is written.
  if (TQSdk::VelmoExtension::logPayloads)
    engine::Log::Info("sdkCallback = " + std::to_string(code) + " | " + msg);
  else
    engine::Log::Info("sdkCallback = " + std::to_string(code));

  switch (code) {
    case UserWrapper::ACTION_RET_INIT_SUCCESS:
      Log("Init成功");
      break;
    case UserWrapper::ACTION_RET_INIT_FAIL:
      Log("Init失败");
      break;
    case UserWrapper::ACTION_RET_LOGIN_SUCCESS:
    // A login that succeeds without the service is treated like a full one and receives the same
    // callback.
    case UserWrapper::CODE_LOGIN_SUCCESS_WITHOUT_SERVICE: {
      Log("登录成功");
      // The failure callback is destroyed together with the temporary pair, before the success
      // callback runs.
      if (auto ok = TakePair(loginCallback, loginErrCallback).first) ok(msg);
      break;
    }
    case UserWrapper::ACTION_RET_LOGIN_FAIL: {
      Log("登录失败");
      if (auto fail = TakePair(loginCallback, loginErrCallback).second) fail(msg);
      break;
    }
    case UserWrapper::ACTION_RET_LOGIN_CANCEL:
      Log("登录取消");
      break;
    case UserWrapper::ACTION_RET_LOGOUT_SUCCESS: {
      Log("Logout成功");
      if (auto ok = TakePair(logoutCallback, logoutErrCallback).first) ok(msg);
      break;
    }
    case UserWrapper::ACTION_RET_LOGOUT_FAIL: {
      Log("Logout失败");
      if (auto fail = TakePair(logoutCallback, logoutErrCallback).second) fail(msg);
      break;
    }
    case UserWrapper::ACTION_RET_APPLELOGIN_SUCCESS: {
      Log("苹果登录成功");
      if (auto ok = TakePair(appleLoginCallback, appleLoginErrCallback).first) ok(msg);
      break;
    }
    case UserWrapper::ACTION_RET_APPLELOGIN_FAIL: {
      Log("苹果登录失败");
      if (auto fail = TakePair(appleLoginCallback, appleLoginErrCallback).second) fail(msg);
      break;
    }
    case PaymentWrapper::PAYRESULT_SUCCESS:
      Log("支付成功");
      PaySucceeded(msg);
      break;
    case PaymentWrapper::PAYRESULT_FAIL:
    // Cancelling counts as a failure for the screen and for the analytics event; only the log line
    // differs.
    case PaymentWrapper::PAYRESULT_CANCEL: {
      Log(code == PaymentWrapper::PAYRESULT_FAIL ? "支付失败" : "支付取消");
      logEvent("purchase_fail");
      if (auto fail = TakePair(payCallback, payErrCallback).second) fail(msg);
      break;
    }
    case FacebookWrapper::FB_GET_FRIENDLIST_SUCCESS:
      if (auto ok = TakePair(fbFriendlistCallback, fbFriendlistErrCallback).first) ok(msg);
      break;
    case FacebookWrapper::FB_GET_FRIENDLIST_FAILED:
      if (auto fail = TakePair(fbFriendlistCallback, fbFriendlistErrCallback).second) fail();
      break;
    case FacebookWrapper::FB_SHARE_SUCCESS:
    case FacebookWrapper::FB_SHARE_FAILED:
    case FacebookWrapper::FB_SHARE_CANCEL: {
      const bool shared = code == FacebookWrapper::FB_SHARE_SUCCESS;
      Log(shared                                     ? "Facebook分享成功"
          : code == FacebookWrapper::FB_SHARE_FAILED ? "Facebook分享失败"
                                                     : "Facebook分享取消");
      if (auto cb = Take(shareCallback)) cb(shared);
      break;
    }
    case AdWrapper::AD_INTERSTITIAL_REQUEST_SUCCESS:
      Log("请求插屏广告成功");
      break;
    case AdWrapper::AD_INTERSTITIAL_REQUEST_FAIL:
      Log("请求插屏广告失败");
      break;
    case AdWrapper::AD_INTERSTITIAL_CLOSE: {
      Log("插屏广告关闭");
      // The next advert is requested before the callback runs, so loading does not wait for what
      // the game does then.
      initInterstitialAD();
      if (auto ok = TakePair(interstitialCallback, errInterstitialCallback).first) ok();
      break;
    }
    case AdWrapper::AD_INTERSTITIAL_DISPLAYED:
      Log("插屏广告展示");
      break;
    case AdWrapper::AD_INTERSTITIAL_CLICKED:
      Log("插屏广告点击");
      break;
    case AdWrapper::AD_INTERSTITIAL_READY:
      Log("插屏广告已准备完毕");
      // Only the readiness slot is emptied; callbacks stored for showing an advert stay where they
      // are.
      if (auto ready = Take(interstitialReadyCallback)) ready();
      break;
    case AdWrapper::AD_INTERSTITIAL_UNREADY: {
      Log("插屏广告未准备完毕");
      initInterstitialAD();
      // Without a waiting showInterstitial the pair is empty, and the answer only leads to a new
      // request.
      if (auto fail = TakePair(interstitialCallback, errInterstitialCallback).second) fail();
      break;
    }
    case AdWrapper::AD_REWARD_REQUEST_SUCCESS:
      Log("请求奖励视频广告成功");
      break;
    case AdWrapper::AD_REWARD_REQUEST_ERROR:
      Log("请求奖励视频广告失败");
      break;
    case AdWrapper::AD_REWARD_DISPLAYED:
      Log("奖励视频广告展示");
      break;
    case AdWrapper::AD_REWARD_CLOSED:
      Log("奖励视频广告关闭");
      break;
    case AdWrapper::AD_REWARD_CLICKED:
      Log("奖励视频广告点击");
      break;
    case AdWrapper::AD_REWARD_GETREWARD:
      Log("奖励视频广告可发奖励");
      // The reward hangs on this answer and not on AD_REWARD_CLOSED, so closing the video does not
      // grant anything by itself.
      if (auto ok = TakePair(rewardCallback, errRewardCallback).first) ok();
      break;
    case AdWrapper::AD_REWARD_READY:
      Log("奖励广告已准备完毕");
      if (auto ready = Take(rewardAdReadyCallback)) ready();
      break;
    case AdWrapper::AD_REWARD_UNREADY:
      Log("奖励广告未准备完毕");
      if (auto fail = TakePair(rewardCallback, errRewardCallback).second) fail();
      break;
    case AdWrapper::AD_BANNER_REQUEST_SUCCESS:
      Log("请求横幅广告成功");
      break;
    case AdWrapper::AD_BANNER_REQUEST_ERROR:
      Log("请求横幅广告失败");
      break;
    case AdWrapper::AD_BANNER_CLOSED:
      Log("隐藏横幅广告");
      // Requests a replacement as soon as the banner is hidden; the unready answer below does the
      // same.
      initBannerAD();
      break;
    case AdWrapper::AD_BANNER_CLICKED:
      Log("横幅广告点击");
      break;
    case AdWrapper::AD_BANNER_READY:
      Log("横幅广告已准备完毕");
      break;
    case AdWrapper::AD_BANNER_UNREADY:
      Log("横幅广告未准备完毕");
      initBannerAD();
      break;
    case AdWrapper::AD_INTERSTITIAL_GETREWARD: {
      Log("插屏广告发放奖励");
      // This answer and AD_INTERSTITIAL_CLOSE use the same pair. Whichever comes first runs the
      // callback and the other finds it empty, so one advert is not rewarded twice.
      if (auto ok = TakePair(interstitialCallback, errInterstitialCallback).first) ok();
      break;
    }
    case GoogleServiceWrapper::GP_LOGIN_SUCCESS:
      // Signing in to Play Games leads straight to a load of the cloud data, without a callback
      // here.
      NativeSupport::Instance().loadCloudData();
      break;
    // Codes without a case of their own leave the stored callbacks untouched.
    default:
      break;
  }
}

}  // namespace game
