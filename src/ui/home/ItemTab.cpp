/*
 * Builds a home tab from one pressable image with two pictures and a label over it, and swaps the
 * pictures on ChangeTab. Build adds no listener to the toggle, so the tab's user has to call
 * ChangeTab when the selection changes.
 */
#include "ui/home/ItemTab.h"

#include "engine/scene/GameObject.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {
constexpr engine::Color kSelectedColor{0.95f, 0.7f, 0.2f, 1.f};
}  // namespace

ItemTab* ItemTab::Build(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                        engine::Vector2 size, const char* key, const char* label) {
  // The tab's own image takes the presses; the two pictures lie over it.
  engine::Image* hit = layout::AddImage(name, parent, pos, size);
  hit->SetColor(layout::kButtonColor);
  engine::Transform* root = hit->transform();
  engine::Image* unselected = layout::AddMark("ImgUnSelected", root, {}, size);
  unselected->SetColor(layout::kButtonColor);
  engine::Image* selected = layout::AddMark("ImgSelected", root, {}, size);
  selected->SetColor(kSelectedColor);
  // Added after both pictures so that the label lies over whichever one is shown.
  layout::AddLocalizedText("Text", root, {}, size, key, label, layout::kLabelSize);
  auto* toggle = root->gameObject()->AddComponent<engine::Toggle>();
  toggle->SetIsOnWithoutNotify(false);
  toggle->targetGraphic = engine::Handle<engine::Graphic>(hit);
  auto* tab = root->gameObject()->AddComponent<ItemTab>();
  tab->ImgUnSelected = unselected;
  tab->ImgSelected = selected;
  tab->toggle = toggle;
  // Has to follow the binding of the pictures, since ChangeTab skips unbound ones and would leave
  // both as built.
  tab->ChangeTab(false);
  return tab;
}

void ItemTab::ChangeTab(bool isSelected) {
  if (ImgSelected) ImgSelected->gameObject()->SetActive(isSelected);
  if (ImgUnSelected) ImgUnSelected->gameObject()->SetActive(!isSelected);
}

}  // namespace game
