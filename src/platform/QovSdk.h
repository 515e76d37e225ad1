#pragma once
// The maker's facade over the publisher's SDK: purchases, rewarded and interstitial adverts,
// sign-in, sharing and analytics events go out through the executor's named functions; every
// answer comes back to onCallBack, which runs what the matching request stored. Each
// operation keeps one callback pair, run once and then cleared: a repeated, late or
// unrequested answer finds nothing to run (a purchase success is still granted and consumed
// by its own order).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/ISdkFacade.h"
#include "foundation/Singleton.h"
#include "platform/PlatformSdk.h"

namespace game {

class QovSdk : public Singleton<QovSdk>, public TQSdk::PlatformSdkListener, public ISdkFacade {
 public:
  using Action = std::function<void()>;
  using TextAction = std::function<void(const std::string&)>;
  using BoolAction = std::function<void(bool)>;

  // One key or value of the alternating form of logEvent, turned into its text.
  struct EventValue {
    std::string text;
    EventValue(std::string s) : text(std::move(s)) {}
    EventValue(const char* s) : text(s ? s : "") {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    EventValue(T v) : text(std::to_string(v)) {}
    EventValue(double v);
    EventValue(bool) = delete;  // the catalogue writes flags as "1" or "0"
  };

  static QovSdk& qovsdk() { return Instance(); }
  ~QovSdk() override;

  // Makes the facade the SDK's listener and the game's registered facade, then starts the
  // bridge.
  void init();

  void login(TextAction callback, TextAction errCallback);
  void logout(TextAction callback, TextAction errCallback);
  // "googleplay_pay" with the purchase JSON; orderId null makes a "PAYZOL" order id.
  void pay(const std::string& productId, const std::string& price, const std::string& productName,
           TextCallback listener, TextCallback errListener,
           std::optional<std::string> orderId) override;
  void restore(const std::string& productId, const std::string& price,
               const std::string& productName, TextAction listener, TextAction errListener);

  void initRewardvideoAD();
  void initInterstitialAD();
  void initBannerAD();
  void showReward(Action callback, Action errCallback) override;
  // Neither stores nor sends in the desktop editors.
  void isRewardAdReady(Action readyCallback);
  void showInterstitial(Action callback, Action errCallback);
  void isInterstitialReady(Action readyCallback);
  void showBanner();

  // Analytics: "facebook_logevent" with [name, JSON object of texts] and the device event sink.
  void logEvent(const std::string& eventName);
  void logEvent(const std::string& eventName, const EventParams& dic) override;
  // A braced list of alternating keys and values (so that {"k", "v"} is never read as pairs).
  void logEvent(const std::string& eventName, std::initializer_list<EventValue> o);
  // The compact JSON object of the pairs, "{}" for none.
  static std::string EventJson(const EventParams& dic);

  void shareToFacebook(const std::string& url, const std::string& text, BoolAction callback);
  void getFbFriendList(TextAction callback, Action errCallback);
  void appleLogin(TextAction callback, TextAction errCallback);

  // The dispatcher of every result code.
  void onCallBack(std::int32_t code, const std::string& msg) override;

  // "PAYZOL" and the local clock's ticks (100 ns since 0001-01-01) / 1000.
  static std::string OrderIdFromTicks(std::int64_t ticks);
  static std::int64_t LocalTicksNow();
  // The purchase JSON: order_id, product_id, product_name, product_price, product_count,
  // ext, notify_url, in that order.
  static std::string PurchaseJson(const std::string& orderId, const std::string& productId,
                                  const std::string& productName, const std::string& price);

 private:
  friend class Singleton<QovSdk>;
  QovSdk() = default;

  void PaySucceeded(const std::string& msg);

  TextAction loginCallback, loginErrCallback;
  TextAction logoutCallback, logoutErrCallback;
  TextAction payCallback, payErrCallback;
  Action rewardCallback, errRewardCallback;
  Action rewardAdReadyCallback;
  Action interstitialCallback, errInterstitialCallback;
  Action interstitialReadyCallback;
  BoolAction shareCallback;
  TextAction fbFriendlistCallback;
  Action fbFriendlistErrCallback;
  TextAction appleLoginCallback, appleLoginErrCallback;
};

}  // namespace game
