/*
 * Builds the world map panel in code and ties it to its open and close events. The layout builder
 * given to Register fills the handles that OnInit and OnOpen then use, so each of them has to be
 * set there.
 */
#include "ui/home/UIWorldMap.h"

#include <cstdint>

#include "data/UIHelp.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/home/AreaProgress.h"
#include "ui/home/UILayout.h"

namespace game {

void UIWorldMap::Register() {
  engine::UIManager::Register<UIWorldMap>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIWorldMap& panel) {
        engine::Transform* r = root.transform();
        panel.BtnClose = layout::AddButton("BtnClose", r, {440.f, 820.f}, {120.f, 120.f});
        layout::AddLabel(panel.BtnClose.Get(), "", "X");
        engine::Image* bar = layout::AddImage("ProgressBg", r, {0.f, -760.f}, {760.f, 140.f});
        bar->SetColor(layout::kStripColor);
        // The strip is only a backdrop and must not take taps.
        bar->raycastTarget = false;
        panel.SliderStage =
            layout::AddSlider("SliderStage", bar->transform(), {0.f, -25.f}, {680.f, 36.f});
        panel.TextProgress =
            layout::AddText("TextProgress", bar->transform(), {0.f, 35.f}, {680.f, 50.f}, "", 40);
      });
}

std::shared_ptr<engine::UIPanelData> UIWorldMap::CreateDefaultData() const {
  return std::make_shared<UIWorldMapData>();
}

void UIWorldMap::OnInit(engine::UIPanelData*) {
  // The click handler holds a handle, not a raw pointer, so a click after the panel is gone does
  // nothing.
  engine::Handle<UIWorldMap> self(this);
  UIHelp::OnBtnClick(BtnClose.Get(), [self] {
    if (self) self->CloseSelf();
  });
}

void UIWorldMap::OnOpen() { AreaProgress::Show(SliderStage.Get(), TextProgress.Get()); }

void UIWorldMap::OnClose() {
  // Sent here rather than from the button handler, so closing the panel by another route sends it
  // too.
  EventListenerManager::Instance().Trigger(ListenerType::OnChangeCurrentVcam,
                                           EventArgs::Of(std::int32_t{0}));
}

}  // namespace game
