#pragma once
// Thin call wrappers on the publisher's executor.
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/VelmoExtension.h"

namespace game::TQSdk {

class UserInterface : public Singleton<UserInterface> {
 public:
  // Executor functions the game never sends.
  static constexpr const char* FUNCTION_LOGOUT = "logout";
  static constexpr const char* FUNCTION_ENTER_PLATFORM = "enterPlatform";
  static constexpr const char* FUNCTION_SHOW_TOOLBAR = "showToolBar";
  static constexpr const char* FUNCTION_HIDE_TOOLBAR = "hideToolBar";
  static constexpr const char* FUNCTION_ACCOUNT_SWITCH = "accountSwitch";
  static constexpr const char* FUNCTION_EXIT = "exit";
  static constexpr const char* FUNCTION_PAUSE = "pause";
  static constexpr const char* FUNCTION_DESTROY = "destroy";
  static constexpr const char* FUNCTION_SUBMIT_DATA = "submitData";

  static UserInterface& getInstance() { return Instance(); }

  void login();
  void thirdLogin();
  bool isLogined();
  std::string getUserId();
  bool isSupportFunction(const std::string& functionName);
  // "callFunction" with the name first, then the texts in order.
  void callFunction(const std::string& functionName);
  void callFunction(const std::string& functionName, const std::vector<std::string>& args);
  // "" for an empty dictionary, else its JSON object.
  static std::string SerializeDictionaryToJsonString(const TextDictionary& dic);
};

class PaymentInterface : public Singleton<PaymentInterface> {
 public:
  static PaymentInterface& getInstance() { return Instance(); }
  // The executor's "payForProduct" / "thirdPay" with the dictionary as a Java hash map.
  void payForProduct(const TextDictionary& info);
  void thirdPay(const TextDictionary& info);
};

}  // namespace game::TQSdk
