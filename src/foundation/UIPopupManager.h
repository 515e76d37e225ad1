#pragma once
// Floating hit-point numbers of a battle: every hit-point change sent on the battle host's
// dispatcher shows a number from the pool at the unit's spot on the popup canvas.
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/ui/CanvasScaler.h"
#include "foundation/EventDispatcher.h"
#include "foundation/EventPayloads.h"
#include "foundation/UIPopupItemPool.h"

namespace game {

class UIPopupManager : public engine::MonoBehaviour {
 public:
  UIPopupItemPool PopupItemPool;
  engine::Handle<engine::CanvasScaler> CanvasScaler;

  // The popup canvas position of a world point (zero without a camera).
  engine::Vector2 ConvertWorldPosToUIPos(engine::Vector3 worldPos) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnChangeHp(EventId id, const ChangeHpData& data);

 private:
  void Listen();

  engine::Handle<engine::Camera> _uiCamera;
  engine::Vector2 _canvasResolution;
  EventDispatcher* listening_ = nullptr;
};

}  // namespace game
