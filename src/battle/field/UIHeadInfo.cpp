/*
 * Builds the label's objects and fills them for one unit at a time. Register hands UIManager a
 * function that creates the name text and a row holding the stars followed by the level text.
 * InitData depends on that child order: it looks the id up in the soldier and hero tables, sets
 * the name, then shows either the leading stars or the last child alone. The row's width is set to
 * match in both cases.
 */
#include "battle/field/UIHeadInfo.h"

#include <string>

#include "config/ConfigRecords.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

namespace game {

namespace {
// Light on the board's greens and greys; the stars gold.
constexpr engine::Color kLabelColor{1.f, 0.96f, 0.78f, 1.f};
constexpr engine::Color kStarColor{1.f, 0.78f, 0.2f, 1.f};
constexpr int kFontSize = 34;

engine::GameObject* Make(const char* name, engine::Transform* parent, engine::Vector2 pos,
                         engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return go;
}

engine::Text* AddText(engine::GameObject* go) {
  auto* t = go->AddComponent<engine::Text>();
  t->fontSize = kFontSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  // A name wider than its box runs past the edges instead of wrapping.
  t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  t->SetColor(kLabelColor);
  // The label takes no pointer hits, so it cannot block input meant for what lies under it.
  t->raycastTarget = false;
  return t;
}
}  // namespace

void UIHeadInfo::Register() {
  engine::UIManager::Register<UIHeadInfo>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIHeadInfo& panel) {
        // The name above the unit, the level row under it.
        panel.txt_name = AddText(Make("txt_name", root.transform(), {0.f, 120.f}, {360.f, 56.f}));
        // The row starts with width 0; InitData sets the width for each unit and keeps the height
        // of 44.
        engine::GameObject* row = Make("starPos", root.transform(), {0.f, 76.f}, {0.f, 44.f});
        panel.starPos = row->GetComponent<engine::RectTransform>();
        auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
        for (int i = 0; i < kMaxStars; ++i) {
          auto* star = Make("star", row->transform(), {}, {kStarWidth - 12.f, 40.f})
                           ->AddComponent<engine::Image>();
          star->SetColor(kStarColor);
          star->raycastTarget = false;
        }
        // The level text has to be created after the stars: InitData finds it as the row's last
        // child.
        panel.txt_level = AddText(Make("txt_level", row->transform(), {}, {kNumberWidth, 44.f}));
      });
}

std::shared_ptr<engine::UIPanelData> UIHeadInfo::CreateDefaultData() const {
  return std::make_shared<UIHeadInfoData>();
}

// The soldier table is asked first, and the hero table only when it has no such id. An id in
// neither table gives an empty name and an empty row.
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
  // Level 3 makes the row 180 wide and shows children 0 to 2. Even level 4 reaches only child 3,
  // so the number, child 4, stays hidden.
  if (start < 5) {
    row->SetSizeDelta({kStarWidth * static_cast<float>(start), size.y});
    for (int i = 0; i < count; ++i) row->GetChild(i)->gameObject()->SetActive(i < start);
    return;
  }
  row->SetSizeDelta({kNumberWidth, size.y});
  if (txt_level) txt_level->SetText(std::to_string(start));
  // At level 7 the row is 80 wide and only child 4, the number, is active. Stars left on by an
  // earlier unit go off in the same pass.
  for (int i = 0; i < count; ++i) row->GetChild(i)->gameObject()->SetActive(i == count - 1);
}

}  // namespace game
