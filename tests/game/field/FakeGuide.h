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
  std::vector<GuideInitArgs> started;
  engine::Handle<engine::Transform> point;
  void GuideInit(const GuideInitArgs& args) override { started.push_back(args); }
  engine::Vector3 GetWorldPos(engine::Transform* parent, engine::Vector3 d) override {
    return parent->position() + d;
  }
  engine::Transform* Point() override { return point.Get(); }
};

}  // namespace game::test
