#pragma once
// Base of the request records: a record turns itself into compact JSON, its own fields first
// and then those of its base classes, each class's fields in declaration order.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class JsonDataBase {
 public:
  virtual ~JsonDataBase() = default;
  // Text that is not valid UTF-8 is written with replacement characters.
  virtual std::string ToString() const;

 protected:
  virtual void WriteFields(nlohmann::ordered_json& out) const = 0;
};

}  // namespace game
