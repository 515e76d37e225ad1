#include "battle/field/UIHeadInfo.h"

#include <string>

#include "config/ConfigRecords.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"

namespace game {

void UIHeadInfo::Register() {
  engine::UIManager::Register<UIHeadInfo>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIHeadInfo& panel) {
        auto make = [](const char* name, engine::Transform* parent) {
          engine::GameObject* go = engine::GameObject::Create(name, parent);
          go->AddComponent<engine::RectTransform>();
          return go;
        };
        panel.txt_name = make("txt_name", root.transform())->AddComponent<engine::Text>();
        engine::GameObject* row = make("starPos", root.transform());
        panel.starPos = row->GetComponent<engine::RectTransform>();
        for (int i = 0; i < kMaxStars; ++i) make("star", row->transform());
        panel.txt_level = make("txt_level", row->transform())->AddComponent<engine::Text>();
      });
}

std::shared_ptr<engine::UIPanelData> UIHeadInfo::CreateDefaultData() const {
  return std::make_shared<UIHeadInfoData>();
}

void UIHeadInfo::InitData(int SoliderId, int start) {
  const auto* soldier = EntityData_SoldierCfgMgr::Instance().GetDataByID(SoliderId);
  const auto* hero = soldier ? nullptr : EntityData_HeroCfgMgr::Instance().GetDataByID(SoliderId);
  if (txt_name) {
    const std::string key = soldier ? soldier->NameID : hero ? hero->NameID : std::string();
    txt_name->SetText(key.empty() ? std::string()
                                  : engine::LocalizationManager::GetTranslation(key));
  }
  if (!soldier) start = 0;  // a hero shows an empty row
  engine::RectTransform* row = starPos.Get();
  if (!row) return;
  const int count = row->childCount();
  const engine::Vector2 size = row->sizeDelta();
  if (start < 5) {
    row->SetSizeDelta({kStarWidth * static_cast<float>(start), size.y});
    for (int i = 0; i < count; ++i) row->GetChild(i)->gameObject()->SetActive(i < start);
    return;
  }
  row->SetSizeDelta({kNumberWidth, size.y});
  if (txt_level) txt_level->SetText(std::to_string(start));
  for (int i = 0; i < count; ++i) row->GetChild(i)->gameObject()->SetActive(i == count - 1);
}

}  // namespace game
