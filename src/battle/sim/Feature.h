#pragma once
// A named ordered list of systems.
#include <string>
#include <utility>

#include "engine/ecs/Systems.h"

namespace game {

class Feature : public engine::ecs::Systems {
 public:
  Feature() = default;
  explicit Feature(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace game
