#pragma once
// The publisher's Android SDK, simulated on the desktop: stand-ins of its Java classes (the
// bridge class, the platform executor, the device services and the Play Games services) behind
// AndroidJava. Executor answers come back through the bridge as
// "class==<executor>&&code==<code>&&massage==<payload>", after a real-time delay. Each
// operation's outcome is scriptable; every call is recorded by AndroidJava.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Fixed names of the publisher's Java classes.
inline constexpr const char* kJavaBridgeClass = "com.tessarin.velmo.framwork.VelmoExtension";
inline constexpr const char* kJavaExecutorClass = "com.tessarin.platform.TQPlatformExecutor";
inline constexpr const char* kJavaNativeSupportClass =
    "com.tessarin.platform.jssupport.NativeSupport";
inline constexpr const char* kJavaGoogleServicesClass =
    "com.tessarin.googleservices.GoogleServices";

enum class SdkOperation {
  Purchase,           // "googleplay_pay"
  RewardAd,           // "qovadmob_show_reward_ad" (and its request)
  InterstitialAd,     // "qovadmob_show_interstitial_ad" (and its request)
  RewardReady,        // "qovadmob_is_reward_ad_ready"
  InterstitialReady,  // "qovadmob_is_interstitial_ad_ready"
  Login,              // the executor's "login"
  Logout,             // "facebook_logout"
  AppleLogin,         // "apple_login"
  Share,              // "facebook_share"
  FriendList,         // "facebook_get_friendlist"
  GoogleSignIn,       // Play Games "signIn" / "signInSilently"
};

// What the simulated SDK answers to a request:
//   Success    the operation's success answer (an advert is watched to its reward)
//   Failure    its failure answer
//   Cancel     the user cancelled (a purchase or share cancelled, an advert closed early)
//   NotReady   nothing to show (an advert not loaded, a purchase with no network)
//   NoReward   an advert shown and closed without its reward
//   Never      no answer at all
//   Duplicate  the success answer twice
//   Late       the success answer after `lateSeconds`
enum class SdkOutcome { Success, Failure, Cancel, NotReady, NoReward, Never, Duplicate, Late };

// "success", "failure", "cancel", "not_ready", "no_reward", "never", "duplicate", "late".
std::optional<SdkOutcome> ParseSdkOutcome(std::string_view text);
std::string_view SdkOutcomeName(SdkOutcome outcome);

struct SimulatedSdkOptions {
  std::map<SdkOperation, SdkOutcome> outcomes;  // missing: Success
  float answerSeconds = 0.2f;                   // real-time delay of an answer
  float advertSeconds = 1.5f;                   // real time an advert plays before its reward
  float lateSeconds = 120.f;                    // real-time delay of a Late answer
  std::string deviceId = "desktop-device";
  std::string clientVersion = "1.0.0";  // version name
  std::string clientVersionCode = "1";
  std::string ratePage;    // opened by "gotoRate"
  std::string socialPage;  // opened by "gotoFBHomePage"
};

class SimulatedSdk {
 public:
  // Registers the stand-ins of the publisher's classes (and the engine's player class) with
  // AndroidJava and starts answering; a second call replaces the options and drops waiting
  // answers.
  static void Install(SimulatedSdkOptions options = {});
  static void SetOutcome(SdkOperation op, SdkOutcome outcome);

  // An executor answer that no request asked for, sent after `delaySeconds` of real time.
  static void Answer(std::int32_t code, std::string payload = {}, float delaySeconds = 0.f);
  // Any text to the bridge's message method, as the Java side would send it.
  static void SendRaw(std::string message);
  // The answer text of one executor code and payload.
  static std::string FormatAnswer(std::int32_t code, std::string_view payload);

  // What the device services received.
  static const std::vector<std::string>& ConsumedOrders();
  static const std::vector<std::string>& Vibrations();  // durations, as sent
  static const std::string& Clipboard();

  // Unregisters the stand-ins and forgets everything.
  static void Uninstall();
};

}  // namespace engine
