/*
 * Pairs up alternating keys and values into an ordered list and writes such a list as one JSON
 * object.
 */
#include "platform/EventParams.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

std::string EventParamsJson(const ISdkFacade::EventParams& params) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) j[key] = value;
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

ISdkFacade::EventParams EventParamsFromList(std::initializer_list<EventArg> keysAndValues) {
  ISdkFacade::EventParams params;
  const EventArg* it = keysAndValues.begin();
  // Of the items a, 1, b the loop takes the pair (a, 1) and leaves the iterator on b, which the
  // check below reports.
  for (; it + 1 < keysAndValues.end(); it += 2) params.emplace_back(it->text(), (it + 1)->text());
  if (it != keysAndValues.end())
    engine::Log::Warning("[QovSdk] event parameter '" + it->text() + "' without a value dropped");
  return params;
}

}  // namespace game
