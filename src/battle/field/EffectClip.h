#pragma once
// Clips the particle and mesh effects under its object to a rectangle of a UI list: each of
// their materials gets the rectangle's world bounds as the vector "_Area", which the effect's
// shader clips to.
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace game {

class EffectClip : public engine::Cloneable<EffectClip, engine::MonoBehaviour> {
 public:
  static constexpr const char* kAreaProperty = "_Area";

  engine::Handle<engine::RectTransform>
      m_rectTrans;  // the clip rectangle ("TalentList" when unset)
  std::vector<std::shared_ptr<engine::Material>> m_materialList;
  engine::Handle<engine::Transform> m_canvas;  // "Bottom"
  float m_halfWidth = 0.f;
  float m_halfHeight = 0.f;
  float m_canvasScale = 1.f;

 protected:
  void Start() override;
};

}  // namespace game
