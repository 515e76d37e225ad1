#pragma once
// The one listener of the bridge: keeps the answers of the publisher's executor and hands each
// on as a result code and a payload text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "foundation/Singleton.h"
#include "platform/VelmoExtension.h"

namespace game::TQSdk {

class PlatformSdkListener {
 public:
  virtual ~PlatformSdkListener() = default;
  virtual void onCallBack(std::int32_t code, const std::string& msg) = 0;
};

class PlatformSdk : public Singleton<PlatformSdk>, public IVelmoCallback {
 public:
  static constexpr const char* PLATFORM_CLASSNAME = "com.tessarin.platform.TQPlatformExecutor";

  static PlatformSdk& getInstance() { return Instance(); }

  void setListener(PlatformSdkListener* listener) { mListener = listener; }
  PlatformSdkListener* listener() const { return mListener; }
  // Takes the bridge (initialising it on first use) and registers with it, once per bridge.
  void init();

  // An executor answer goes to the listener; another class's message, or one without a
  // decimal "code" or without "massage", is ignored (logged).
  void onCallback(const TextDictionary& dic) override;

  std::string getPlatformId();
  std::string getPlatformName();
  std::string getPlatformVersion();

  // The executor's static call through the bridge; "" before init.
  std::string invoke(const std::string& methodName, const std::vector<JavaArgument>& args = {});

  // The decimal integer of a whole text (an optional '-', digits, in range), or nullopt.
  static std::optional<std::int32_t> ParseCode(std::string_view text);

 private:
  engine::Handle<VelmoExtension> proxy;  // null once the bridge object is gone
  PlatformSdkListener* mListener = nullptr;
};

}  // namespace game::TQSdk
