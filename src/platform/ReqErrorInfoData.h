#pragma once
// The records sent to the data server: the base with the app and user ids, the body with the
// version, and the error report.
#include <cstdint>
#include <string>

#include "platform/JsonDataBase.h"

namespace game {

class ReqBaseData : public JsonDataBase {
 public:
  ReqBaseData();  // takes the ids from ServerUtil
  std::string app_id;
  std::string user_id;

 protected:
  void WriteFields(nlohmann::ordered_json& out) const override;
};

class ReqBodyData : public ReqBaseData {
 public:
  ReqBodyData();  // takes the version from ServerUtil
  int version = 0;

 protected:
  void WriteFields(nlohmann::ordered_json& out) const override;
};

class ReqErrorInfoData : public ReqBodyData {
 public:
  std::string event_id;
  std::string value;
  std::int64_t time = 0;  // UTC seconds since 1970
  int user_level = 0;
  std::string gold;
  int point = 0;

 protected:
  void WriteFields(nlohmann::ordered_json& out) const override;
};

}  // namespace game
