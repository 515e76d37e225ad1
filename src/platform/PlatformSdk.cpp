/*
 * Connects the bridge with one listener: init registers this object, and onCallback then filters
 * the bridge's messages down to the executor's, parses them and passes code and text on. Calls in
 * the other direction go through invoke and need init first.
 */
#include "platform/PlatformSdk.h"

#include <charconv>

#include "engine/core/Log.h"

namespace game::TQSdk {

void PlatformSdk::init() {
  VelmoExtension* bridge = VelmoExtension::Instance();
  // The handle gives null once its bridge is gone, so a newly made bridge passes this check and is
  // registered with again.
  if (!bridge || proxy.Get() == bridge) return;  // registered with this bridge already
  proxy = engine::Handle<VelmoExtension>(bridge);
  bridge->addCallback(this);
}

std::optional<std::int32_t> PlatformSdk::ParseCode(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "12a" stops at the a and "2147483648" exceeds 32 bits, so both
  // give nullopt.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void PlatformSdk::onCallback(const TextDictionary& dic) {
  const std::string* cls = FindValue(dic, "class");
  if (!cls || *cls != PLATFORM_CLASSNAME) return;
  const std::string* codeText = FindValue(dic, "code");
  // The key must be spelt as the messages spell it, or their text would not be found.
  const std::string* msg = FindValue(dic, "massage");
  const std::optional<std::int32_t> code = codeText ? ParseCode(*codeText) : std::nullopt;
  if (!code || !msg) {
    engine::Log::Warning(std::string("PlatformSdk: an executor answer without ") +
                         (!codeText ? "\"code\""
                          : !code   ? "a decimal code"
                                    : "\"massage\"") +
                         " is ignored");
    return;
  }
  if (mListener) mListener->onCallBack(*code, *msg);
}

std::string PlatformSdk::invoke(const std::string& methodName,
                                const std::vector<JavaArgument>& args) {
  VelmoExtension* bridge = proxy.Get();
  return bridge ? bridge->invoke(PLATFORM_CLASSNAME, methodName, args) : std::string();
}

std::string PlatformSdk::getPlatformId() { return invoke("getPlatformId"); }
std::string PlatformSdk::getPlatformName() { return invoke("getPlatformName"); }
std::string PlatformSdk::getPlatformVersion() { return invoke("getPlatformVersion"); }

}  // namespace game::TQSdk
