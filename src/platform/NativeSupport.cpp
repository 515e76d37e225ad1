#include "platform/NativeSupport.h"

#include "engine/android/AndroidJava.h"

namespace game {

NativeSupport& NativeSupport::Instance() {
  static NativeSupport nativeSupport;
  return nativeSupport;
}

void NativeSupport::onEvent(const std::string& eventName, const std::string& json) {
  engine::AndroidJava::CallStatic(kDeviceClass, "onEvent", {eventName, json});
}

void NativeSupport::loadCloudData() {
  engine::AndroidJava::CallStatic(kPlayGamesClass, "loadData");
}

}  // namespace game
