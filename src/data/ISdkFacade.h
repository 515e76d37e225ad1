#pragma once
// What the player data needs of the publisher SDK facade: analytics events, rewarded adverts
// and purchases. The platform bridge registers its facade at start-up; until then nothing is
// registered and callers treat adverts and purchases as unavailable.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/ServiceSlot.h"

namespace game {

class ISdkFacade : public ServiceSlot<ISdkFacade> {
 public:
  // Key/value texts of an analytics event, in the order given.
  using EventParams = std::vector<std::pair<std::string, std::string>>;
  using TextCallback = std::function<void(const std::string&)>;

  virtual ~ISdkFacade() = default;

  virtual void logEvent(const std::string& eventName, const EventParams& dic) = 0;
  // Exactly one of the two runs when the SDK answers.
  virtual void showReward(std::function<void()> callback, std::function<void()> errCallback) = 0;
  virtual void pay(const std::string& productId, const std::string& price,
                   const std::string& productName, TextCallback listener, TextCallback errListener,
                   std::optional<std::string> orderId) = 0;
};

}  // namespace game
