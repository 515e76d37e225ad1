#pragma once
// The Java side of the Android build, served in process. Static calls by class and method
// name reach stand-ins of the named Java classes; text messages from Java to a method of a
// named scene object are queued and delivered on the main thread in a later frame. Every static
// call is recorded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct JavaObject;
using JavaList = std::vector<JavaObject>;
// A java.util.HashMap of Java strings, in the order it was filled.
using JavaMap = std::vector<std::pair<std::string, std::string>>;

// One Java value: null, a java.lang.String, a boolean, a java.util.ArrayList or a HashMap.
struct JavaObject {
  std::variant<std::monostate, std::string, bool, JavaList, JavaMap> value;

  JavaObject() = default;
  JavaObject(std::string text) : value(std::move(text)) {}
  JavaObject(const char* text) : value(std::string(text ? text : "")) {}
  JavaObject(bool b) : value(b) {}
  JavaObject(JavaList list) : value(std::move(list)) {}
  JavaObject(JavaMap map) : value(std::move(map)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
  const std::string* Text() const { return std::get_if<std::string>(&value); }
  const bool* Bool() const { return std::get_if<bool>(&value); }
  const JavaList* List() const { return std::get_if<JavaList>(&value); }
  const JavaMap* Map() const { return std::get_if<JavaMap>(&value); }
  // The text, or "" for anything else.
  std::string TextOr(std::string fallback = {}) const {
    const std::string* t = Text();
    return t ? *t : fallback;
  }
  bool operator==(const JavaObject&) const = default;
};

// The engine's own Java player class and its field holding the current activity.
inline constexpr const char* kJavaPlayerClass = "com.convoy.engine.GamePlayer";
inline constexpr const char* kJavaActivityField = "currentActivity";

// Where the game runs, as the game's platform checks ask it.
enum class RuntimePlatform { LinuxPlayer, Android, WindowsEditor, OSXEditor };

// A stand-in of one Java class: its static methods and fields.
class JavaClassStandIn {
 public:
  virtual ~JavaClassStandIn() = default;
  // The result of a static method, or nullopt when the class has no such method.
  virtual std::optional<JavaObject> CallStatic(const std::string& method, const JavaList& args) = 0;
  virtual std::optional<JavaObject> GetStatic(const std::string& field) {
    (void)field;
    return std::nullopt;
  }
};

// A component that takes text messages from Java by method name.
class JavaMessageReceiver {
 public:
  virtual ~JavaMessageReceiver() = default;
  // False when the receiver has no such method.
  virtual bool OnJavaMessage(const std::string& method, const std::string& text) = 0;
};

class AndroidJava {
 public:
  struct Call {
    std::string className;
    std::string method;
    JavaList args;
  };

  // Registers (or replaces) the stand-in of a Java class; null removes it.
  static void RegisterClass(const std::string& className, std::shared_ptr<JavaClassStandIn> cls);
  static bool HasClass(const std::string& className);

  // A static call. nullopt (logged as an error) when the class or the method is unknown: what
  // a Java exception is on a device. Recorded either way.
  static std::optional<JavaObject> CallStatic(const std::string& className,
                                              const std::string& method, JavaList args = {});
  static std::optional<JavaObject> GetStatic(const std::string& className,
                                             const std::string& field);

  // Every static call since the last reset, in order.
  static const std::vector<Call>& Calls();
  // The calls of one class (and method, when given).
  static std::vector<Call> CallsTo(const std::string& className, const std::string& method = {});
  static void ClearCalls();

  // Java to the engine: `text` for `method` of the scene object named `objectName`, delivered
  // on the main thread at the start of a later frame than the one it was sent in. An object
  // that is missing or has no receiver for the method drops it (logged).
  static void SendMessage(std::string objectName, std::string method, std::string text);
  static std::size_t PendingMessages();

  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);
  // True on an Android device, false on the desktop and in the editors.
  static bool IsDevice() { return platform() == RuntimePlatform::Android; }
  static bool IsEditor() {
    return platform() == RuntimePlatform::WindowsEditor || platform() == RuntimePlatform::OSXEditor;
  }

  // Drops the stand-ins, the calls and the queued messages; back to the Linux player. (An
  // engine reset drops only the calls and the queued messages.)
  static void Reset();
};

}  // namespace engine
