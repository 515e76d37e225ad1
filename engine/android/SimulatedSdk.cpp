#include "engine/android/SimulatedSdk.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/PlayerLoop.h"

namespace engine {
namespace {

struct Scheduled {
  double due = 0;  // real time
  std::string message;
};

// ClearRun empties the state of a run but leaves options and hooked: the options outlive an engine
// reset, and hooked has to stay true so that a second Install adds no second hook.
struct SimState {
  SimulatedSdkOptions options;
  std::string object;  // bridge target set by "init"
  std::string method;
  std::vector<Scheduled> waiting;
  std::vector<std::string> consumed;
  std::vector<std::string> vibrations;
  std::string clipboard;
  std::string cloud;
  bool gpSignedIn = false;
  bool hooked = false;
};

SimState& Sim() {
  static SimState state;
  return state;
}

double Now() { return Time::realtimeSinceStartup(); }

// An operation with no entry in the outcomes counts as a success, so options need to name only the
// exceptions.
SdkOutcome OutcomeOf(SdkOperation op) {
  auto it = Sim().options.outcomes.find(op);
  return it == Sim().options.outcomes.end() ? SdkOutcome::Success : it->second;
}

// The due time is fixed now, from the real-time clock, so later changes to the delays in the
// options do not move an answer that already waits.
void Schedule(double delay, std::string message) {
  Sim().waiting.push_back({Now() + delay, std::move(message)});
}

void ScheduleAnswer(double delay, std::int32_t code, std::string_view payload = {}) {
  Schedule(delay, SimulatedSdk::FormatAnswer(code, payload));
}

void SendDue(float) {
  SimState& s = Sim();
  if (s.waiting.empty()) return;
  const double now = Now();
  // In the order they fell due (stable for equal times).
  std::stable_sort(s.waiting.begin(), s.waiting.end(),
                   [](const Scheduled& a, const Scheduled& b) { return a.due < b.due; });
  // After the sort the due answers form a prefix of length n. With due times 1.0, 1.5 and 3.0 and
  // now at 2.0, n is 2 and the third stays.
  std::size_t n = 0;
  while (n < s.waiting.size() && s.waiting[n].due <= now) ++n;
  std::vector<Scheduled> due(s.waiting.begin(), s.waiting.begin() + n);
  s.waiting.erase(s.waiting.begin(), s.waiting.begin() + n);
  for (Scheduled& m : due) {
    // The answer has already left the waiting list, so an init that comes later does not bring it
    // back.
    if (s.object.empty()) {
      Log::Warning("[SimulatedSdk] the bridge was not initialised; an answer is dropped");
      continue;
    }
    // This only queues the text under the current frame number. An answer sent in frame 10's
    // Update reaches its receiver at the EarlyUpdate of frame 11 at the soonest, even with a delay
    // of 0.
    AndroidJava::SendMessage(s.object, s.method, std::move(m.message));
  }
}

// A missing argument and one that is not text both read as "", so callers need no bounds check.
std::string Arg(const JavaList& args, std::size_t i) {
  return i < args.size() ? args[i].TextOr() : std::string();
}

// Base64 of a text (the store's purchase tokens carry padding).
std::string Base64(std::string_view in) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Three bytes make a 24-bit number that is cut into four 6-bit indices, highest first. The casts
  // to unsigned char keep bytes above 127 from being sign-extended into the other bits.
  for (; i + 2 < in.size(); i += 3) {
    const unsigned v =
        (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
    for (int k = 18; k >= 0; k -= 6) out += kAlphabet[(v >> k) & 63];
  }
  // One or two bytes are left over. The single byte "A" (0x41) gives indices 16 and 16 and so
  // "QQ=="; with two bytes the third character carries data and only one '=' follows.
  if (i < in.size()) {
    unsigned v = (unsigned char)in[i] << 16;
    if (i + 1 < in.size()) v |= (unsigned char)in[i + 1] << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < in.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// ---- the executor's named functions --------------------------------------------------------

// A success answer with the outcome's timing: once, twice, late or never.
void SuccessWithTiming(SdkOutcome outcome, double delay, std::int32_t code,
                       const std::string& payload) {
  // Late replaces the caller's delay with lateSeconds. Outcomes without a case here are answered
  // as a plain success, so callers must deal with failures and cancels before they call.
  switch (outcome) {
    case SdkOutcome::Duplicate:
      ScheduleAnswer(delay, code, payload);
      ScheduleAnswer(delay, code, payload);
      break;
    case SdkOutcome::Late:
      ScheduleAnswer(Sim().options.lateSeconds, code, payload);
      break;
    case SdkOutcome::Never:
      break;
    default:
      ScheduleAnswer(delay, code, payload);
  }
}

void Pay(const std::string& request) {
  const double d = Sim().options.answerSeconds;
  // With exceptions turned off, text that does not parse gives a discarded value. That is not an
  // object, so it takes the same 204 answer as a request with missing or non-string ids.
  const nlohmann::json j = nlohmann::json::parse(request, nullptr, false);
  if (!j.is_object() || !j.contains("order_id") || !j["order_id"].is_string() ||
      !j.contains("product_id") || !j["product_id"].is_string()) {
    ScheduleAnswer(d, 204, "{\"error\":\"incomplete product information\"}");
    return;
  }
  const std::string order = j["order_id"].get<std::string>();
  const SdkOutcome outcome = OutcomeOf(SdkOperation::Purchase);
  switch (outcome) {
    // A purchase has no separate reward step, so NoReward is treated as a declined payment.
    case SdkOutcome::Failure:
    case SdkOutcome::NoReward:
      ScheduleAnswer(d, 201, "{\"error\":\"payment declined\"}");
      return;
    case SdkOutcome::Cancel:
      ScheduleAnswer(d, 202, "{\"error\":\"user cancelled\"}");
      return;
    case SdkOutcome::NotReady:
      ScheduleAnswer(d, 203, "{\"error\":\"network error\"}");
      return;
    default: {
      // The ordered form keeps the keys in the order they are added; the plain json type would
      // sort them by name.
      nlohmann::ordered_json answer;
      answer["order_id"] = order;
      answer["sku"] = j["product_id"];
      // A token of the store's form, its base64 padding included.
      std::string raw = "token:" + order;
      while (raw.size() % 3 != 1) raw += '.';
      // The dots bring the length to one more than a multiple of three, which makes the encoding
      // end in "==". For order "AB" the raw text has 8 characters and is padded to 10.
      answer["purchase_token"] = Base64(raw);
      SuccessWithTiming(outcome, d, 200, answer.dump());
    }
  }
}

// Displayed, then the reward and the close (or only the close).
void ShowRewardAd() {
  const SimulatedSdkOptions& o = Sim().options;
  const SdkOutcome outcome = OutcomeOf(SdkOperation::RewardAd);
  switch (outcome) {
    case SdkOutcome::Failure:
      ScheduleAnswer(o.answerSeconds, 12308);
      return;
    case SdkOutcome::NotReady:
      ScheduleAnswer(o.answerSeconds, 12314);
      return;
    case SdkOutcome::Never:
      return;
    case SdkOutcome::Cancel:
    case SdkOutcome::NoReward:
      ScheduleAnswer(o.answerSeconds, 12309);
      ScheduleAnswer(o.advertSeconds, 12310);
      return;
    // A late advert sends the reward code alone, with neither the 12309 before it nor the 12310
    // after it.
    case SdkOutcome::Late:
      ScheduleAnswer(o.lateSeconds, 12312);
      return;
    default:
      // The reward is scheduled before the close because both use advertSeconds: the stable sort
      // in SendDue keeps that order. An advertSeconds below answerSeconds would put both ahead of
      // 12309.
      ScheduleAnswer(o.answerSeconds, 12309);
      ScheduleAnswer(o.advertSeconds, 12312);
      if (outcome == SdkOutcome::Duplicate) ScheduleAnswer(o.advertSeconds, 12312);
      ScheduleAnswer(o.advertSeconds, 12310);
  }
}

void ShowInterstitialAd() {
  const SimulatedSdkOptions& o = Sim().options;
  const SdkOutcome outcome = OutcomeOf(SdkOperation::InterstitialAd);
  switch (outcome) {
    case SdkOutcome::Failure:
    case SdkOutcome::NotReady:
      ScheduleAnswer(o.answerSeconds, 12306);
      return;
    case SdkOutcome::Never:
      return;
    case SdkOutcome::Late:
      ScheduleAnswer(o.lateSeconds, 12302);
      return;
    // Cancel and NoReward have no case of their own here and run like a success. Duplicate repeats
    // only the last code, not the 12303 before it.
    default:
      ScheduleAnswer(o.answerSeconds, 12303);
      ScheduleAnswer(o.advertSeconds, 12302);
      if (outcome == SdkOutcome::Duplicate) ScheduleAnswer(o.advertSeconds, 12302);
  }
}

// An operation with one success code and one failure code (and a cancel code, or 0).
void Simple(SdkOperation op, std::int32_t ok, std::int32_t fail, std::int32_t cancel,
            const std::string& payload) {
  const double d = Sim().options.answerSeconds;
  // NotReady and NoReward fold into the failure code. Cancel does too when the operation has no
  // cancel code: a cancelled facebook_logout answers 108, while a cancelled facebook_share answers
  // 2113.
  const SdkOutcome outcome = OutcomeOf(op);
  switch (outcome) {
    case SdkOutcome::Failure:
    case SdkOutcome::NotReady:
    case SdkOutcome::NoReward:
      ScheduleAnswer(d, fail);
      return;
    case SdkOutcome::Cancel:
      ScheduleAnswer(d, cancel != 0 ? cancel : fail);
      return;
    default:
      SuccessWithTiming(outcome, d, ok, payload);
  }
}

// The first argument names the function and the second is its text. The direct result is null
// whatever happens; what the function has to report comes as a scheduled answer.
std::optional<JavaObject> CallFunction(const JavaList& args) {
  const std::string name = Arg(args, 0);
  const SimulatedSdkOptions& o = Sim().options;
  if (name == "googleplay_pay") {
    Pay(Arg(args, 1));
  } else if (name == "consumeAsync") {
    Sim().consumed.push_back(Arg(args, 1));
  } else if (name == "qovadmob_show_reward_ad") {
    ShowRewardAd();
  } else if (name == "qovadmob_show_interstitial_ad") {
    ShowInterstitialAd();
  } else if (name == "qovadmob_request_reward_ad") {
    // Only NotReady makes the request fail. With the outcome Failure the request still answers
    // 12307, and the failure shows when the advert is to be shown.
    const bool ok = OutcomeOf(SdkOperation::RewardAd) != SdkOutcome::NotReady;
    ScheduleAnswer(o.answerSeconds, ok ? 12307 : 12308);
  } else if (name == "qovadmob_request_interstitial_ad") {
    const bool ok = OutcomeOf(SdkOperation::InterstitialAd) != SdkOutcome::NotReady;
    ScheduleAnswer(o.answerSeconds, ok ? 12300 : 12301);
  } else if (name == "qovadmob_show_banner_ad") {
    ScheduleAnswer(o.answerSeconds, 12322);
  } else if (name == "qovadmob_is_reward_ad_ready") {
    // Readiness has an operation of its own, so setting the outcome of RewardAd does not change
    // this answer.
    Simple(SdkOperation::RewardReady, 12313, 12314, 0, {});
  } else if (name == "qovadmob_is_interstitial_ad_ready") {
    Simple(SdkOperation::InterstitialReady, 12305, 12306, 0, {});
  } else if (name == "facebook_logout") {
    Simple(SdkOperation::Logout, 107, 108, 0, {});
  } else if (name == "apple_login") {
    Simple(SdkOperation::AppleLogin, 117, 118, 0, "{\"uid\":\"apple-desktop\"}");
  } else if (name == "facebook_share") {
    Simple(SdkOperation::Share, 2111, 2112, 2113, {});
  } else if (name == "facebook_get_friendlist") {
    Simple(SdkOperation::FriendList, 2001, 2002, 0, "[]");
  } else if (name == "facebook_logevent") {
    // Recorded only.
  } else {
    // An unknown function still counts as a handled call: callFunction itself exists, so
    // AndroidJava logs no missing method and this warning is the only trace.
    Log::Warning("[SimulatedSdk] unknown executor function '" + name + "'");
  }
  return JavaObject{};
}

class ExecutorStandIn : public JavaClassStandIn {
 public:
  std::optional<JavaObject> CallStatic(const std::string& method, const JavaList& args) override {
    if (method == "callFunction") return CallFunction(args);
    if (method == "login" || method == "thirdLogin") {
      Simple(SdkOperation::Login, 102, 105, 106,
             "{\"uid\":\"desktop-user\",\"session\":\"desktop-session\"}");
      return JavaObject{};
    }
    // The flags are texts rather than booleans: the bridge's invoke passes results through TextOr,
    // which would turn a boolean into "".
    if (method == "isLogined") return JavaObject("false");
    if (method == "getUserId") return JavaObject("");
    if (method == "isSupportFunction") return JavaObject("true");
    if (method == "getPlatformId") return JavaObject("0");
    if (method == "getPlatformName") return JavaObject("desktop");
    if (method == "getPlatformVersion") return JavaObject("1");
    // Accepted without scheduling an answer; the purchase flow runs through callFunction with
    // "googleplay_pay".
    if (method == "payForProduct" || method == "thirdPay") return JavaObject{};
    return std::nullopt;
  }
};

// The bridge class: "init" names the answer target, "invoke" forwards a static call.
class BridgeStandIn : public JavaClassStandIn {
 public:
  std::optional<JavaObject> CallStatic(const std::string& method, const JavaList& args) override {
    if (method == "init") {
      // The target is stored before the answer is scheduled. A repeated init redirects answers
      // still on the waiting list too, since SendDue reads the target at the time of sending.
      Sim().object = Arg(args, 1);
      Sim().method = Arg(args, 2);
      ScheduleAnswer(Sim().options.answerSeconds, 100);
      return JavaObject{};
    }
    if (method == "invoke") {
      // The arguments are the class, the method and the list to pass on; a missing or non-list
      // third argument becomes an empty list. The inner call goes through AndroidJava, so one
      // invoke leaves two records, the bridge's first.
      const JavaList* list = args.size() > 2 ? args[2].List() : nullptr;
      std::optional<JavaObject> r =
          AndroidJava::CallStatic(Arg(args, 0), Arg(args, 1), list ? *list : JavaList{});
      // A null result, a result that is not text and a failed call all come back as "", so the
      // caller cannot tell them apart here.
      return JavaObject(r ? r->TextOr() : std::string());
    }
    return std::nullopt;
  }
};

// Offers the activity field alone. Each static method is reported as missing, which AndroidJava
// logs as an error.
class PlayerStandIn : public JavaClassStandIn {
 public:
  std::optional<JavaObject> CallStatic(const std::string&, const JavaList&) override {
    return std::nullopt;
  }
  std::optional<JavaObject> GetStatic(const std::string& field) override {
    if (field == kJavaActivityField) return JavaObject("desktop-activity");
    return std::nullopt;
  }
};

// Percent-encoding of a mail header value.
std::string UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Reading the bytes as unsigned keeps isalnum within its allowed range and both hex indices
  // within 0 to 15. A space (0x20) becomes "%20".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// A plain mail address: one '@', no spaces, controls or characters that start URL parts.
bool IsMailAddress(std::string_view a) {
  const auto at = a.find('@');
  // Something must stand on both sides of the single '@': "a@b" passes, while "@b", "a@" and
  // "a@b@c" do not.
  if (at == std::string_view::npos || at == 0 || at + 1 >= a.size() ||
      a.find('@', at + 1) != std::string_view::npos)
    return false;
  // The address goes into the mailto link unescaped, so a '?' or '&' in it would start further
  // header fields. Bytes from 0x7f up are refused as well, which leaves out non-ASCII addresses.
  return std::none_of(a.begin(), a.end(), [](unsigned char c) {
    return c <= ' ' || c >= 0x7f || c == '?' || c == '&' || c == '#' || c == '/' || c == '%' ||
           c == ':' || c == '<' || c == '>' || c == '"';
  });
}

class NativeSupportStandIn : public JavaClassStandIn {
 public:
  std::optional<JavaObject> CallStatic(const std::string& method, const JavaList& args) override {
    const SimulatedSdkOptions& o = Sim().options;
    if (method == "getDeviceId") return JavaObject(o.deviceId);
    if (method == "getClientVersionName") return JavaObject(o.clientVersion);
    if (method == "getClientVersion") return JavaObject(o.clientVersionCode);
    if (method == "getUserMediaSource") return JavaObject("organic");
    if (method == "getLinkInviterId" || method == "getFirebaseToken") return JavaObject("");
    if (method == "copyTextToClipboard") {
      Sim().clipboard = Arg(args, 0);
      return JavaObject{};
    }
    if (method == "vibrate") {
      // The argument is kept as the text it came as, for Vibrations() to return.
      Sim().vibrations.push_back(Arg(args, 0));
      return JavaObject{};
    }
    if (method == "toEmail") {
      // The address is checked because it is not encoded, whereas the subject may hold any text
      // because UrlEncode escapes it.
      const std::string address = Arg(args, 0);
      if (!IsMailAddress(address))
        Log::Error("[SimulatedSdk] toEmail: not a mail address; nothing is opened");
      else
        Application::OpenURL("mailto:" + address + "?subject=" + UrlEncode(Arg(args, 1)));
      return JavaObject{};
    }
    if (method == "gotoRate" || method == "gotoFBHomePage") {
      const std::string& link = method == "gotoRate" ? o.ratePage : o.socialPage;
      Application::OpenURL(link);  // refuses anything but http(s) and mailto
      return JavaObject{};
    }
    if (method == "onEvent" || method == "shareWithSys" || method == "shareInviteLink")
      return JavaObject{};
    return std::nullopt;
  }
};

class GoogleServicesStandIn : public JavaClassStandIn {
 public:
  std::optional<JavaObject> CallStatic(const std::string& method, const JavaList& args) override {
    const double d = Sim().options.answerSeconds;
    if (method == "signIn" || method == "signInSilently") {
      // Only Success signs in. Every other outcome, Late, Never and Duplicate included, gives one
      // 12401 after the usual delay.
      const bool ok = OutcomeOf(SdkOperation::GoogleSignIn) == SdkOutcome::Success;
      // The flag changes at once, so isLogin and loadData already see the new state before the
      // answer arrives.
      Sim().gpSignedIn = ok;
      ScheduleAnswer(d, ok ? 12400 : 12401);
      return JavaObject{};
    }
    if (method == "signOut") {
      Sim().gpSignedIn = false;
      return JavaObject{};
    }
    if (method == "isLogin") return JavaObject(Sim().gpSignedIn);
    if (method == "writeData") {
      // The text is stored whether or not the player is signed in; sign-in matters only when it is
      // loaded.
      Sim().cloud = Arg(args, 0);
      return JavaObject{};
    }
    if (method == "loadData") {
      // The stored text is copied into the answer now, so a writeData made before delivery does
      // not alter it.
      if (Sim().gpSignedIn)
        ScheduleAnswer(d, 12402, Sim().cloud);
      else
        ScheduleAnswer(d, 12403);
      return JavaObject{};
    }
    if (method == "showAchievements" || method == "incrementAchievement" ||
        method == "unlockAchievement")
      return JavaObject{};
    return std::nullopt;
  }
};

void ClearRun() {
  SimState& s = Sim();
  s.object.clear();
  s.method.clear();
  s.waiting.clear();
  s.consumed.clear();
  s.vibrations.clear();
  s.clipboard.clear();
  s.cloud.clear();
  s.gpSignedIn = false;
}

}  // namespace

// Matches the exact, case-sensitive names of SdkOutcomeName, so "not_ready" gives NotReady and
// "Not_Ready" gives nullopt. A new outcome needs an entry in kAll as well as a case there.
std::optional<SdkOutcome> ParseSdkOutcome(std::string_view text) {
  static constexpr SdkOutcome kAll[] = {
      SdkOutcome::Success,  SdkOutcome::Failure, SdkOutcome::Cancel,    SdkOutcome::NotReady,
      SdkOutcome::NoReward, SdkOutcome::Never,   SdkOutcome::Duplicate, SdkOutcome::Late};
  for (SdkOutcome o : kAll)
    if (SdkOutcomeName(o) == text) return o;
  return std::nullopt;
}

std::string_view SdkOutcomeName(SdkOutcome outcome) {
  switch (outcome) {
    case SdkOutcome::Success:
      return "success";
    case SdkOutcome::Failure:
      return "failure";
    case SdkOutcome::Cancel:
      return "cancel";
    case SdkOutcome::NotReady:
      return "not_ready";
    case SdkOutcome::NoReward:
      return "no_reward";
    case SdkOutcome::Never:
      return "never";
    case SdkOutcome::Duplicate:
      return "duplicate";
    case SdkOutcome::Late:
      return "late";
  }
  // Reached only by a value that none of the cases names.
  return "success";
}

void SimulatedSdk::Install(SimulatedSdkOptions options) {
  SimState& s = Sim();
  // The hooks go in once per process and Uninstall leaves them in place; with an empty waiting
  // list SendDue returns at once.
  if (!s.hooked) {
    s.hooked = true;
    PlayerLoop::AddSystemHook(Phase::Update, SendDue);
    // A fresh engine restarts the clock: what was waiting belongs to the old run.
    PlayerLoop::AddResetHandler([] { ClearRun(); });
  }
  ClearRun();
  s.options = std::move(options);
  AndroidJava::RegisterClass(kJavaBridgeClass, std::make_shared<BridgeStandIn>());
  AndroidJava::RegisterClass(kJavaExecutorClass, std::make_shared<ExecutorStandIn>());
  AndroidJava::RegisterClass(kJavaNativeSupportClass, std::make_shared<NativeSupportStandIn>());
  AndroidJava::RegisterClass(kJavaGoogleServicesClass, std::make_shared<GoogleServicesStandIn>());
  AndroidJava::RegisterClass(kJavaPlayerClass, std::make_shared<PlayerStandIn>());
}

// Outcomes are read when a request is made, so this affects later requests and not answers already
// waiting. A later Install replaces it along with the other options.
void SimulatedSdk::SetOutcome(SdkOperation op, SdkOutcome outcome) {
  Sim().options.outcomes[op] = outcome;
}

void SimulatedSdk::Answer(std::int32_t code, std::string payload, float delaySeconds) {
  ScheduleAnswer(delaySeconds, code, payload);
}

// The text goes out without the answer format, but still through the waiting list, so it too is
// dropped when init has not named a target.
void SimulatedSdk::SendRaw(std::string message) { Schedule(0, std::move(message)); }

std::string SimulatedSdk::FormatAnswer(std::int32_t code, std::string_view payload) {
  return std::string("class==") + kJavaExecutorClass + "&&code==" + std::to_string(code) +
         "&&massage==" + std::string(payload);
}

// These refer to the live state: later calls add to it, and an engine reset, Install or Uninstall
// empties it.
const std::vector<std::string>& SimulatedSdk::ConsumedOrders() { return Sim().consumed; }
const std::vector<std::string>& SimulatedSdk::Vibrations() { return Sim().vibrations; }
const std::string& SimulatedSdk::Clipboard() { return Sim().clipboard; }

// Registering null removes a class, so later calls to these names fail as unknown. Answers already
// handed to AndroidJava's queue are not withdrawn.
void SimulatedSdk::Uninstall() {
  for (const char* c : {kJavaBridgeClass, kJavaExecutorClass, kJavaNativeSupportClass,
                        kJavaGoogleServicesClass, kJavaPlayerClass})
    AndroidJava::RegisterClass(c, nullptr);
  ClearRun();
  Sim().options = {};
}

}  // namespace engine
