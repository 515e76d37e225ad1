#pragma once
// Analytics events of the battle screens, sent through the SDK facade when one is registered.
#include <string>

#include "data/ISdkFacade.h"

namespace game {

inline void LogScreenEvent(const std::string& name, const ISdkFacade::EventParams& params = {}) {
  if (ISdkFacade* sdk = ISdkFacade::Get()) sdk->logEvent(name, params);
}

}  // namespace game
