/*
 * Keeps one child object active at a time, chosen by the index that an event carries. Start
 * subscribes with a callback that captures this, so OnDestroy must drop the subscription before
 * the object goes away.
 */
#include "battle/field/VcamController.h"

#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"

namespace game {

void VcamController::Start() {
  EventListenerManager::Instance().AddEventListener(ListenerType::OnChangeCurrentVcam, this,
                                                    [this](const EventArgs& args) {
                                                      // An event without an integer as its first argument
                                                      // leaves the cameras as they are.
                                                      if (auto index = args.GetInteger(0))
                                                        ChangeCurrentVcam(static_cast<int>(*index));
                                                    });
  listening_ = true;
}

void VcamController::OnDestroy() {
  // The flag is false when the object is destroyed before Start ran, and then there is no
  // subscription to remove.
  if (listening_) EventListenerManager::Instance().RemoveEventListener(this);
}

void VcamController::ChangeCurrentVcam(int index) {
  engine::Transform* self = transform();
  const int n = self->childCount();
  if (index >= n) return;
  for (int i = 0; i < n; ++i) self->GetChild(i)->gameObject()->SetActive(i == index);
}

}  // namespace game
