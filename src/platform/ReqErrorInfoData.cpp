/*
 * Fills the records and writes them as JSON fields. Each class writes its own fields before its
 * base's, so an error report runs from event_id to point, then version, app_id and user_id.
 */
#include "platform/ReqErrorInfoData.h"

#include <nlohmann/json.hpp>

#include "platform/ServerUtil.h"

namespace game {

// The ids are copied here, so a record keeps them if Configure runs later.
ReqBaseData::ReqBaseData() : app_id(ServerUtil::appId), user_id(ServerUtil::userId) {}

void ReqBaseData::WriteFields(nlohmann::ordered_json& out) const {
  out["app_id"] = app_id;
  out["user_id"] = user_id;
}

ReqBodyData::ReqBodyData() : version(ServerUtil::version) {}

void ReqBodyData::WriteFields(nlohmann::ordered_json& out) const {
  out["version"] = version;
  ReqBaseData::WriteFields(out);
}

void ReqErrorInfoData::WriteFields(nlohmann::ordered_json& out) const {
  out["event_id"] = event_id;
  out["value"] = value;
  out["time"] = time;
  out["user_level"] = user_level;
  out["gold"] = gold;
  out["point"] = point;
  ReqBodyData::WriteFields(out);
}

}  // namespace game
