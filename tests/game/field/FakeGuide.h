#pragma once
// The tutorial panel of the tests: records each step started.
#include <vector>

#include "battle/field/GuideSteps.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace game::test {

// The tutorial panel: records each step started.
class FakeGuide : public engine::UIPanel, public IGuidePanel {
 public:
  struct Badge {
    engine::Vector3 at;
    float endY;
  };
  std::vector<GuideInitArgs> started;
  std::vector<Badge> badges;
  engine::Handle<engine::Transform> point;
  void GuideInit(const GuideInitArgs& args) override { started.push_back(args); }
  engine::Vector3 GetWorldPos(engine::Transform* parent, engine::Vector3 d) override {
    return parent->position() + d;
  }
  engine::Transform* Point() override { return point.Get(); }
  void ShowNewCapo(engine::Vector3 at, float endY) override { badges.push_back({at, endY}); }
};

}  // namespace game::test
