/*
 * Builds a section header and sets its title and background. UpdateData gets the title from
 * GetName, which maps the section number to a translation key, and takes the background sprite
 * from the shop manager. GetName needs no header object, so a title can be looked up on its own.
 */
#include "ui/home/ActivityType.h"

#include "data/ShopManager.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "ui/home/UILayout.h"

namespace game {

ActivityType::ActivityType() { SetComponentName(kComponentName); }

ActivityType* ActivityType::Build(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 pos) {
  engine::RectTransform* root = layout::Node(name, parent, pos, kSize);
  auto* header = root->gameObject()->AddComponent<ActivityType>();
  engine::Image* bg = layout::AddMark("img_type_bg", root, {}, {kSize.x, 120.f});
  bg->SetColor(layout::kStripColor);
  header->img_type_bg = bg;
  // 0.6 of the header's width, 600 of 1000, centred on the strip.
  header->img_type_name =
      layout::AddMark("img_type_name", bg->transform(), {}, {kSize.x * 0.6f, 100.f});
  engine::Text* title =
      layout::AddText("txt_type_name", bg->transform(), {}, {kSize.x, 100.f}, "", 48);
  title->alignment = engine::TextAnchor::MiddleCenter;
  header->txt_type_name = title;
  return header;
}

std::optional<std::string> ActivityType::GetName(std::int32_t eventid) {
  // Section 2, for example, picks the Gems key. A new section needs its own branch here, or its
  // header will have no title.
  const char* key = eventid == 1   ? "UIMainShop/ShopBuyTips/txt_tips/SVBundles"
                    : eventid == 2 ? "UIMainShop/ShopBuyTips/txt_tips/Gems"
                    : eventid == 3 ? "UIMainShop/ShopBuyTips/txt_tips/Cash"
                                   : nullptr;
  if (!key) return std::nullopt;
  return engine::LocalizationManager::GetTranslation(key);
}

void ActivityType::UpdateData(std::int32_t eventid, const std::string& bg) {
  // An unknown section clears the title, so a reused header does not keep its old one.
  if (txt_type_name) txt_type_name->SetText(GetName(eventid).value_or(""));
  // The sprite is fitted to the strip's built size, as no native size is applied here.
  if (img_type_bg) img_type_bg->SetSprite(ShopManager::Instance().GetPricIconSprite(bg));
}

}  // namespace game
