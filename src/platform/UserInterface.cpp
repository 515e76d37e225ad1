/*
 * Turns sign-in, payment and general calls into named requests to PlatformSdk. Answers come back
 * as text: the yes/no questions compare it with "true", and the remaining requests drop it, apart
 * from getUserId, which passes it on.
 */
#include "platform/UserInterface.h"

#include <nlohmann/json.hpp>

#include "platform/PlatformSdk.h"

namespace game::TQSdk {
namespace {

std::string Executor(const std::string& method, const std::vector<JavaArgument>& args = {}) {
  return PlatformSdk::getInstance().invoke(method, args);
}

}  // namespace

void UserInterface::login() { Executor("login"); }
void UserInterface::thirdLogin() { Executor("thirdLogin"); }
// Only the exact text "true" counts as yes; an empty answer or "True" reads as no.
bool UserInterface::isLogined() { return Executor("isLogined") == "true"; }
std::string UserInterface::getUserId() { return Executor("getUserId"); }
bool UserInterface::isSupportFunction(const std::string& functionName) {
  return Executor("isSupportFunction", {functionName}) == "true";
}

void UserInterface::callFunction(const std::string& functionName) {
  Executor("callFunction", {functionName});
}

void UserInterface::callFunction(const std::string& functionName,
                                 const std::vector<std::string>& args) {
  std::vector<JavaArgument> list;
  list.reserve(args.size() + 1);
  // The function name takes the first place, so two texts make a list of three.
  list.emplace_back(functionName);
  for (const std::string& a : args) list.emplace_back(a);
  Executor("callFunction", list);
}

std::string UserInterface::SerializeDictionaryToJsonString(const TextDictionary& dic) {
  if (dic.empty()) return "";
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // A repeated key keeps its first position but takes the last value.
  for (const auto& [k, v] : dic) j[k] = v;
  return j.dump();
}

void PaymentInterface::payForProduct(const TextDictionary& info) {
  // The braces make a list of one argument, the whole dictionary.
  PlatformSdk::getInstance().invoke("payForProduct", {info});
}

void PaymentInterface::thirdPay(const TextDictionary& info) {
  PlatformSdk::getInstance().invoke("thirdPay", {info});
}

}  // namespace game::TQSdk
