#pragma once
// Device services of the publisher's SDK that answer at once: static calls into its device
// class and its Play Games class, with text arguments and a text or boolean result. Nothing
// is kept between calls.
#include <string>

namespace game {

class NativeSupport {
 public:
  static constexpr const char* kJavaClass = "com.tessarin.platform.jssupport.NativeSupport";
  static constexpr const char* kGoogleServicesClass = "com.tessarin.googleservices.GoogleServices";

  static NativeSupport& Instance();

  // Device.
  std::string getDeviceId();
  // The app's version name (shown in settings).
  std::string getClientVersion();
  std::string getClientVersionCode();
  std::string getUserMediaSource();
  std::string getLinkInviterId();
  std::string getFirebaseToken();
  // The event sink of every analytics event.
  void onEvent(const std::string& eventName, const std::string& json);
  void toEmail(const std::string& address, const std::string& title, const std::string& userId,
               const std::string& loginType);
  void ToRate();
  void shareWithSys(const std::string& text);
  void shareInviteLink(const std::string& userId);
  void copyTextToClipboard(const std::string& text);
  void gotoFBHomePage();
  // Nothing while the player's vibration switch is off.
  void vibrate(const std::string& milliseconds);
  // The maker's social page (a setting) in the system browser.
  void toFacebook();

  // Play Games.
  void gpSignIn();
  void gpSignInSilently();
  void gpSignOut();
  bool gpIsLogin();
  void upLoadCloudData(const std::string& data);
  void loadCloudData();
  void showAchievements();
  void incrementAchievement(const std::string& achievementId);
  void unlockAchievement(const std::string& achievementId);

 private:
  NativeSupport() = default;
};

}  // namespace game
