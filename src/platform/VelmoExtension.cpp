/*
 * Carries calls to the Java bridge class and brings its messages back. Init looks for the class
 * and must run before invoke can reach Java. Outgoing arguments are turned into Java objects and
 * sent as one list. Incoming text enters through OnJavaMessage, is split into key and value pairs
 * by CCCallback and is handed to the registered listeners.
 */
#include "platform/VelmoExtension.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "foundation/TextFormat.h"

namespace game::TQSdk {
namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

constexpr std::string_view kPairSep = "&&";
constexpr std::string_view kKeySep = "==";

void Info(const std::string& text) { engine::Log::Info(text); }

}  // namespace

// Decides whether keys and values appear in the log. It starts off in builds with NDEBUG, where a
// message logs only its class and code.
bool VelmoExtension::logPayloads = kDebugBuild;

// Null means the key is absent, which differs from a key with an empty value. The pointer leads
// into the dictionary and is valid only until that changes.
const std::string* FindValue(const TextDictionary& dic, std::string_view key) {
  for (const auto& [k, v] : dic)
    if (k == key) return &v;
  return nullptr;
}

void VelmoExtension::Init() {
  Info("VelmoExtension Init");
  if (auto activity =
          engine::AndroidJava::GetStatic(engine::kJavaPlayerClass, engine::kJavaActivityField))
    mActivity = *activity;
  // The result is remembered, and invoke checks it on each call instead of searching for the class
  // again.
  proxy_ = engine::AndroidJava::HasClass(kBridgeClass);
  if (!proxy_) {
    engine::Log::Warning("VelmoExtension: no Java bridge class; Java calls answer \"\"");
    return;
  }
  // Java is given this object's name and the message method; OnJavaMessage accepts only that
  // method name, so both sides must use the same constant.
  engine::AndroidJava::CallStatic(kBridgeClass, "init",
                                  {mActivity, gameObject()->name(), kMessageMethod});
}

std::string VelmoExtension::invoke(const std::string& className, const std::string& methodName,
                                   const std::vector<JavaArgument>& args) {
  engine::JavaList list;
  list.reserve(args.size());
  for (const JavaArgument& a : args) list.push_back(toAndroidObject(a));
  // The arguments are converted before this test, so payload logging also works where there is no
  // bridge. The caller gets "" both here and when Java returns nothing, and cannot tell the two
  // apart.
  if (!proxy_) return "";
  const std::optional<engine::JavaObject> r = engine::AndroidJava::CallStatic(
      kBridgeClass, "invoke", {className, methodName, std::move(list)});
  return r ? r->TextOr() : std::string();
}

engine::JavaObject VelmoExtension::toAndroidObject(const JavaArgument& arg) {
  if (const auto* text = std::get_if<std::string>(&arg)) return *text;
  if (const auto* dic = std::get_if<TextDictionary>(&arg)) {
    if (logPayloads) Info("obj is Dictionary");
    engine::JavaMap map;
    for (const auto& [key, value] : *dic) {
      if (logPayloads) Info("key:" + key + " value:" + value);
      map.emplace_back(key, value);
    }
    return map;
  }
  // Numbers and flags cross as text, so the integer 5 arrives as the string "5" and the Java side
  // has to parse it.
  if (const auto* i = std::get_if<std::int64_t>(&arg)) return ToText(*i);
  if (const auto* d = std::get_if<double>(&arg)) return ToText(*d);
  if (const auto* b = std::get_if<bool>(&arg)) return ToText(*b);
  return std::string();
}

void VelmoExtension::addCallback(IVelmoCallback* cb) {
  Info("VelmoExtension addCallback Called");
  // The list does not own its listeners, so each must be removed before it is destroyed. One added
  // twice hears each message twice, and a single removeCallback takes out both entries.
  if (cb) mCallbacks.push_back(cb);
}

void VelmoExtension::removeCallback(IVelmoCallback* cb) {
  Info("VelmoExtension removeCallback Called");
  std::erase(mCallbacks, cb);
}

void VelmoExtension::setCallback(IVelmoCallback*) { Info("VelmoExtension setCallback Called"); }

void VelmoExtension::CCCallback(const std::string& message) {
  if (logPayloads)
    Info(
        "------??"
        "?------\n" +
        message);
  std::string error;
  const std::optional<TextDictionary> dic = stringToDictionary(message, &error);
  // One bad pair rejects the whole message, so listeners never see part of it.
  if (!dic) {
    engine::Log::Warning("VelmoExtension: a malformed bridge message is ignored (" + error + ")");
    return;
  }
  if (logPayloads) {
    for (const auto& [key, value] : *dic) Info("---!!!---" + key + " : " + value);
  } else {
    const std::string* cls = FindValue(*dic, "class");
    const std::string* code = FindValue(*dic, "code");
    Info("VelmoExtension message class=" + (cls ? *cls : std::string("?")) +
         " code=" + (code ? *code : std::string("?")));
  }
  // A listener may register or remove listeners; those added now hear the next message.
  const std::vector<IVelmoCallback*> listeners = mCallbacks;
  // The loop runs over a copy, because a listener that changes mCallbacks would invalidate the
  // iteration. The search in the live list skips a listener removed by an earlier one, whose
  // pointer may no longer be valid.
  for (IVelmoCallback* cb : listeners)
    if (std::find(mCallbacks.begin(), mCallbacks.end(), cb) != mCallbacks.end())
      cb->onCallback(*dic);
}

// Splits at "&&" and then at "==": "class==pay&&code==200&&msg==a==b" gives class "pay", code
// "200" and msg "a==b". An empty message or a trailing "&&" fails, since the empty piece has no
// "==". A value cannot contain "&&". The error gives the pair's number and not its content, which
// keeps payloads out of the log.
std::optional<TextDictionary> VelmoExtension::stringToDictionary(std::string_view message,
                                                                 std::string* error) {
  auto fail = [error](std::string why) -> std::optional<TextDictionary> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  TextDictionary out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = message.find(kPairSep, start);
    const std::string_view piece =
        message.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const std::size_t eq = piece.find(kKeySep);
    if (eq == std::string_view::npos)
      return fail("pair " + std::to_string(out.size() + 1) + " has no \"==\"");
    if (eq == 0) return fail("pair " + std::to_string(out.size() + 1) + " has an empty key");
    std::string key(piece.substr(0, eq));
    if (FindValue(out, key))
      return fail("pair " + std::to_string(out.size() + 1) + " repeats a key");
    // Split at the first "==" only: the value keeps any "==" of its own (base64 padding).
    out.emplace_back(std::move(key), std::string(piece.substr(eq + kKeySep.size())));
    if (end == std::string_view::npos) break;
    start = end + kPairSep.size();
  }
  return out;
}

// The reverse of stringToDictionary, in the dictionary's order. Texts are joined as they stand, so
// reading them back needs non-empty keys and no separators inside the keys. Null and an empty
// dictionary both give "".
std::string VelmoExtension::dictionaryToString(const TextDictionary* dic) {
  if (!dic) return "";
  std::string out;
  bool first = true;
  for (const auto& [key, value] : *dic) {
    if (!first) out += kPairSep;
    first = false;
    out += key;
    out += kKeySep;
    out += value;
  }
  return out;
}

TextDictionary VelmoExtension::stringToDic(std::string_view json) {
  TextDictionary out;
  if (json.empty()) return out;
  // With exceptions switched off, broken JSON yields a discarded value, which is not an object and
  // so ends in the same warning as an array or a number.
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(json, nullptr, false);
  if (!j.is_object()) {
    engine::Log::Warning("VelmoExtension: stringToDic: not a JSON object");
    return out;
  }
  // Text values lose their quotes and others keep their JSON form: {"a":1,"b":"x","c":[2]} gives
  // "1", "x" and "[2]".
  for (auto it = j.begin(); it != j.end(); ++it)
    out.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
  return out;
}

// True means the method name was recognised, even if CCCallback then ignored the text as
// malformed.
bool VelmoExtension::OnJavaMessage(const std::string& method, const std::string& text) {
  if (method != kMessageMethod) return false;
  CCCallback(text);
  return true;
}

}  // namespace game::TQSdk
