/*
 * Builds a tier's card back in code and switches it between its star and badge forms. Build
 * creates both forms in the same place, and OnInit must follow to leave just one of them visible.
 */
#include "ui/draw/ItemCardback.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "ui/home/UILayout.h"

namespace game {

ItemCardback* ItemCardback::Build(const std::string& name, engine::Transform* parent) {
  engine::Button* button = layout::AddButton(name, parent, {}, {300.f, 420.f});
  auto* item = button->gameObject()->AddComponent<ItemCardback>();
  item->button = button;
  engine::Transform* t = button->transform();
  engine::RectTransform* stars = layout::Node("pnl_star", t, {0.f, -160.f}, {240.f, 50.f});
  // Four stars spaced 60 apart around the centre, at x = -90, -30, 30 and 90.
  for (int i = 0; i < kStars; ++i)
    layout::AddMark("star" + std::to_string(i + 1), stars,
                    {-90.f + 60.f * static_cast<float>(i), 0.f}, {44.f, 44.f})
        ->SetColor(layout::kFillColor);
  item->pnl_star = stars->gameObject();
  engine::RectTransform* level = layout::Node("pnl_level", t, {0.f, -160.f}, {120.f, 60.f});
  item->txt_level = layout::AddText("txt_level", level, {}, {120.f, 60.f}, "", 40);
  item->pnl_level = level->gameObject();
  return item;
}

void ItemCardback::OnInit(int starLevel) {
  if (pnl_star) {
    // Level 3 lights the first three stars; level 5 hides the whole row and shows the badge with
    // "5". The two conditions are exact opposites, so the forms never overlap.
    pnl_star->SetActive(starLevel < 5);
    engine::Transform* row = pnl_star->transform();
    for (int i = 0; i < row->childCount(); ++i)
      row->GetChild(i)->gameObject()->SetActive(i < starLevel);
  }
  if (pnl_level) pnl_level->SetActive(starLevel > 4);
  if (txt_level) txt_level->SetText(std::to_string(starLevel));
}

void ItemCardback::SetStatus(bool isSelected) {
  // Scales the whole card, button included, to 0.8 when it is not selected.
  const float s = isSelected ? 1.f : kUnselectedScale;
  transform()->SetLocalScale({s, s, s});
}

}  // namespace game
