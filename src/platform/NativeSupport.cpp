/*
 * Forwards requests as static calls over the Java bridge, either to the device class or to the
 * Play Games class. Small helpers pick the class: Device and DeviceLogged bring back a text, while
 * DeviceCall and PlayGames drop the result. Two methods depend on game data instead of only
 * passing arguments on: vibrate asks the player's switch first, and toFacebook opens a page named
 * in the settings.
 */
#include "platform/NativeSupport.h"

#include <utility>

#include "config/AppSettings.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace game {
namespace {

using engine::AndroidJava;
using engine::JavaList;

// A failed call (a missing class or method) is logged by the bridge and gives "" or false.
std::string Device(const char* method) {
  // A failed call and an empty answer both come back as "", so callers cannot tell the two apart.
  auto result = AndroidJava::CallStatic(NativeSupport::kJavaClass, method);
  return result ? result->TextOr() : std::string();
}
// A device text, written to the log after the call returns.
std::string DeviceLogged(const char* method, const char* label) {
  std::string text = Device(method);
  engine::Log::Info(label + text);
  return text;
}
// The result is discarded, so a failure shows only in the bridge's log.
void DeviceCall(const char* method, JavaList args = {}) {
  AndroidJava::CallStatic(NativeSupport::kJavaClass, method, std::move(args));
}
void PlayGames(const char* method, JavaList args = {}) {
  AndroidJava::CallStatic(NativeSupport::kGoogleServicesClass, method, std::move(args));
}

}  // namespace

NativeSupport& NativeSupport::Instance() {
  static NativeSupport nativeSupport;
  return nativeSupport;
}

std::string NativeSupport::getDeviceId() { return DeviceLogged("getDeviceId", "getDeviceId = "); }
std::string NativeSupport::getClientVersion() {
  // The Java names do not line up with the ones here: the version name comes from Java's
  // getClientVersionName, while Java's getClientVersion supplies the version code below. Matching
  // them by name would swap the two texts.
  return DeviceLogged("getClientVersionName", "getClientVersion");
}
std::string NativeSupport::getClientVersionCode() {
  return DeviceLogged("getClientVersion", "getClientVersionCode");
}
std::string NativeSupport::getUserMediaSource() {
  return DeviceLogged("getUserMediaSource", "getUserMediaSource = ");
}
std::string NativeSupport::getLinkInviterId() { return Device("getLinkInviterId"); }
std::string NativeSupport::getFirebaseToken() { return Device("getFirebaseToken"); }

// The parameters arrive as finished JSON text and are passed on unparsed.
void NativeSupport::onEvent(const std::string& eventName, const std::string& json) {
  DeviceCall("onEvent", {eventName, json});
}

void NativeSupport::toEmail(const std::string& address, const std::string& title,
                            const std::string& userId, const std::string& loginType) {
  DeviceCall("toEmail", {address, title, userId, loginType});
}

void NativeSupport::ToRate() { DeviceCall("gotoRate"); }
void NativeSupport::shareWithSys(const std::string& text) { DeviceCall("shareWithSys", {text}); }
void NativeSupport::shareInviteLink(const std::string& userId) {
  DeviceCall("shareInviteLink", {userId});
}
void NativeSupport::copyTextToClipboard(const std::string& text) {
  DeviceCall("copyTextToClipboard", {text});
}
void NativeSupport::gotoFBHomePage() { DeviceCall("gotoFBHomePage"); }

void NativeSupport::vibrate(const std::string& milliseconds) {
  // The switch is read on each call, so a change of it applies from the next vibration on.
  if (!GameDataMgr::Instance().PlayerData().IsVibrateOn()) return;
  DeviceCall("vibrate", {milliseconds});
}

// Opened through the engine with the page from the settings, unlike gotoFBHomePage, which passes
// no page to the device class.
void NativeSupport::toFacebook() { engine::Application::OpenURL(AppSettings::Get().social_page); }

void NativeSupport::gpSignIn() { PlayGames("signIn"); }
void NativeSupport::gpSignInSilently() { PlayGames("signInSilently"); }
void NativeSupport::gpSignOut() { PlayGames("signOut"); }
bool NativeSupport::gpIsLogin() {
  auto result = AndroidJava::CallStatic(kGoogleServicesClass, "isLogin");
  // A failed call, or an answer that holds no boolean, counts as signed out; the pointer is tested
  // before it is read.
  const bool* login = result ? result->Bool() : nullptr;
  return login && *login;
}
void NativeSupport::upLoadCloudData(const std::string& data) { PlayGames("writeData", {data}); }
void NativeSupport::loadCloudData() { PlayGames("loadData"); }
void NativeSupport::showAchievements() { PlayGames("showAchievements"); }
void NativeSupport::incrementAchievement(const std::string& achievementId) {
  PlayGames("incrementAchievement", {achievementId});
}
void NativeSupport::unlockAchievement(const std::string& achievementId) {
  PlayGames("unlockAchievement", {achievementId});
}

}  // namespace game
