/*
 * Keeps one bar as a template and clones it for each request. Register builds the template and a
 * separate parent for the clones, and OnOpen hides the template. AddHeroInfoPanel makes a clone,
 * records it under its card and binds it to the target.
 */
#include "battle/field/UIHeroInfoLayer.h"

#include <algorithm>

#include "engine/panels/UIManager.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"

namespace game {

void UIHeroInfoLayer::Register() {
  engine::UIManager::Register<UIHeroInfoLayer>(
      kName, engine::UILayer::Background, [](engine::GameObject& root, UIHeroInfoLayer& panel) {
        engine::GameObject* bar = engine::GameObject::Create("pnl_info", root.transform());
        panel.pnl_info = HpBar::Build(*bar);
        engine::GameObject* parent = engine::GameObject::Create("pnl_parent", root.transform());
        parent->AddComponent<engine::RectTransform>();
        panel.pnl_parent = parent->transform();
      });
}

std::shared_ptr<engine::UIPanelData> UIHeroInfoLayer::CreateDefaultData() const {
  return std::make_shared<UIHeroInfoLayerData>();
}

void UIHeroInfoLayer::OnInit(engine::UIPanelData*) {
  // Leaving the battle scene takes every bar with it.
  EventListenerManager::Instance().AddEventListener(ListenerType::OnTopLayerChangeTo, this,
                                                    [this] { CloseSelf(); });
  // The listener captures this, so it must go when the panel closes; otherwise a later scene
  // change would call into a closed panel.
  AddCloseCleanup([this] { EventListenerManager::Instance().RemoveEventListener(this); });
}

void UIHeroInfoLayer::OnOpen() {
  if (pnl_info) pnl_info->gameObject()->SetActive(false);
}

engine::GameObject* UIHeroInfoLayer::AddHeroInfoPanel(const SoldierData& data,
                                                      engine::Transform* target) {
  if (!pnl_info) return nullptr;
  engine::Handle<engine::GameObject> made =
      engine::Instantiate(pnl_info->gameObject(), pnl_parent.Get());
  engine::GameObject* go = made.Get();
  HpBar* bar = go ? go->GetComponent<HpBar>() : nullptr;
  if (!bar) return nullptr;
  // Resets the scale after parenting, so the bar has local scale one whatever the template
  // carried.
  go->transform()->SetLocalScale(engine::Vector3::one());
  // The lookup needs only equality on the card data. Two units with equal cards share one entry,
  // which then points to the newer bar.
  auto same = std::find_if(heroPanelDic.begin(), heroPanelDic.end(),
                           [&data](const auto& entry) { return entry.first == data; });
  if (same != heroPanelDic.end())
    same->second = made;
  else
    heroPanelDic.emplace_back(data, made);
  bar->InitData(data, target);
  return go;
}

}  // namespace game
