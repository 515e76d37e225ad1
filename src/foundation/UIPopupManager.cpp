/*
 * Listens for hit-point changes on the battle host's dispatcher and hands each to a pooled item.
 * Awake takes the camera and canvas resolution that items later use to place themselves. Start
 * tries to subscribe, and Update repeats the try until a dispatcher is found; listening_ records
 * which one it was.
 */
#include "foundation/UIPopupManager.h"

#include "engine/render/Camera.h"
#include "foundation/BattleLink.h"
#include "foundation/GlobalEvent.h"

namespace game {
namespace {
using HpHandler = EventHandler<ChangeHpData>;
}

void UIPopupManager::Awake() {
  _uiCamera = engine::Camera::main();
  if (CanvasScaler) _canvasResolution = CanvasScaler->referenceResolution;
}

void UIPopupManager::Start() { Listen(); }

void UIPopupManager::Update() {
  // The battle host may register its dispatcher after this manager started.
  if (!listening_) Listen();
}

void UIPopupManager::Listen() {
  EventDispatcher* d = BattleLink::HostDispatcher();
  if (!d || d == listening_) return;
  // OnDestroy must remove the handler with this same binding of method and object, or the
  // dispatcher would keep calling a destroyed manager.
  d->AddHandler(GlobalEvent::ChangeHp, HpHandler::Bind<&UIPopupManager::OnChangeHp>(this));
  listening_ = d;
}

void UIPopupManager::OnDestroy() {
  // Only while the dispatcher it listens to is still the registered (living) one.
  if (listening_ && listening_ == BattleLink::HostDispatcher()) {
    listening_->RemoveHandler(GlobalEvent::ChangeHp,
                              HpHandler::Bind<&UIPopupManager::OnChangeHp>(this));
  }
  listening_ = nullptr;
}

void UIPopupManager::OnChangeHp(EventId, const ChangeHpData& data) {
  std::optional<engine::Vector3> pos = BattleLink::EntityPosition(data.Target);
  // A target without a position shows no number, and nothing is taken from the pool.
  if (!pos) return;
  UIPopupItem* item = PopupItemPool.Spawn();
  if (item) item->SetData(this, *pos, data.ChangeValue);
}

engine::Vector2 UIPopupManager::ConvertWorldPosToUIPos(engine::Vector3 p) const {
  if (!_uiCamera) return {};
  engine::Vector3 v = _uiCamera->WorldToViewportPoint(p);
  // Viewport coordinates run from 0 to 1, so subtracting a half measures from the canvas centre:
  // 0.75 on a width of 1920 gives 480.
  return {(v.x - 0.5f) * _canvasResolution.x, (v.y - 0.5f) * _canvasResolution.y};
}

}  // namespace game
