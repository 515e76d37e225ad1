#pragma once
// Device services of the publisher's SDK: direct static calls into its Java service classes.
#include <string>

namespace game {

class NativeSupport {
 public:
  static constexpr const char* kJavaClass = "com.tessarin.platform.jssupport.NativeSupport";
  static constexpr const char* kGoogleServicesClass = "com.tessarin.googleservices.GoogleServices";

  static NativeSupport& Instance();

  // The device-service event sink of every analytics event.
  void onEvent(const std::string& eventName, const std::string& json);
  // Play Games: "loadData".
  void loadCloudData();
};

}  // namespace game
