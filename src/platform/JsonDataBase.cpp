/*
 * Turns a record into text by letting its WriteFields override fill one ordered object.
 */
#include "platform/JsonDataBase.h"

#include <nlohmann/json.hpp>

namespace game {

std::string JsonDataBase::ToString() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  WriteFields(out);
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
