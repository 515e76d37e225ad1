/*
 * Draws a small progress flag and keeps it current by listening for stage changes. Build makes the
 * controls, Start subscribes and does the first fill, and each later event repeats Refresh, which
 * leaves the values to AreaProgress.
 */
#include "ui/home/ItemFlagOccupied.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/home/AreaProgress.h"
#include "ui/home/UILayout.h"

namespace game {

ItemFlagOccupied* ItemFlagOccupied::Build(const std::string& name, engine::Transform* parent,
                                          engine::Vector2 pos) {
  engine::RectTransform* root = layout::Node(name, parent, pos, {200, 90});
  auto* flag = root->gameObject()->AddComponent<ItemFlagOccupied>();
  layout::AddMark("Flag", root, {-70.f, 15.f}, {50, 60})->SetColor(layout::kFillColor);
  flag->SliderLevel = layout::AddSlider("SliderLevel", root, {25.f, -25.f}, {140, 20});
  flag->TextProgress = layout::AddText("TextProgress", root, {25.f, 15.f}, {140, 40}, "", 28);
  return flag;
}

void ItemFlagOccupied::Start() {
  // The listener captures this object and is registered under it, so OnDestroy can remove it by
  // the same key.
  EventListenerManager::Instance().AddEventListener(ListenerType::OnChangeLevel, this,
                                                    [this] { Refresh(); });
  listening_ = true;
  // The event reports only later changes, so the present progress has to be drawn once here.
  Refresh();
}

void ItemFlagOccupied::Refresh() { AreaProgress::Show(SliderLevel.Get(), TextProgress.Get()); }

void ItemFlagOccupied::OnDestroy() {
  // An object destroyed before Start ran has never subscribed; the flag skips the removal then.
  if (listening_) EventListenerManager::Instance().RemoveEventListener(this);
  listening_ = false;
}

}  // namespace game
