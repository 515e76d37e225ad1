#pragma once
// The bridge to the publisher's Java SDK: static calls into Java through the bridge class's
// "invoke", and the answer messages that Java sends back to this object's "CCCallback".
// A message is key==value pairs joined by "&&"; each pair is split at its first "==".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/android/AndroidJava.h"
#include "foundation/QMonoSingleton.h"

namespace game::TQSdk {

// A parsed message: its pairs in message order (keys are unique).
using TextDictionary = std::vector<std::pair<std::string, std::string>>;
// The value of `key`, or null.
const std::string* FindValue(const TextDictionary& dic, std::string_view key);

// One argument of a Java call: null, a text, a text dictionary, a number or a boolean.
using JavaArgument =
    std::variant<std::monostate, std::string, TextDictionary, std::int64_t, double, bool>;

class IVelmoCallback {
 public:
  virtual ~IVelmoCallback() = default;
  virtual void onCallback(const TextDictionary& dic) = 0;
};

class VelmoExtension : public QMonoSingleton<VelmoExtension>, public engine::JavaMessageReceiver {
 public:
  static constexpr const char* kBridgeClass = "com.tessarin.velmo.framwork.VelmoExtension";
  static constexpr const char* kMessageMethod = "CCCallback";

  // Messages and Java arguments are written to the log in full only when this is on (a debug
  // build); otherwise a message is logged by its class and code only.
  static bool logPayloads;

  // Reads the current activity, takes the bridge class and initialises it with this object's
  // name and "CCCallback".
  void Init() override;

  // The bridge class's static "invoke" with the arguments as a Java list; "" when the bridge
  // class is absent or the call fails.
  std::string invoke(const std::string& className, const std::string& methodName,
                     const std::vector<JavaArgument>& args);
  static engine::JavaObject toAndroidObject(const JavaArgument& arg);

  void addCallback(IVelmoCallback* cb);
  void removeCallback(IVelmoCallback* cb);
  // Only logs: it registers nothing.
  void setCallback(IVelmoCallback* cb);

  // A message from Java: parsed and handed to every listener in order of registration. A
  // malformed message is logged and handed to no one.
  void CCCallback(const std::string& message);

  // The parser: nullopt (and the reason) for a message that is not key==value pairs (the
  // empty message, a piece without "==", an empty or repeated key).
  static std::optional<TextDictionary> stringToDictionary(std::string_view message,
                                                          std::string* error = nullptr);
  // The writer of the same form; null gives "".
  static std::string dictionaryToString(const TextDictionary* dic);
  // A JSON object of texts read into a dictionary; empty for an empty text or anything else.
  static TextDictionary stringToDic(std::string_view json);

  bool OnJavaMessage(const std::string& method, const std::string& text) override;

 private:
  engine::JavaObject mActivity;
  bool proxy_ = false;  // the bridge class handle
  std::vector<IVelmoCallback*> mCallbacks;
};

}  // namespace game::TQSdk
