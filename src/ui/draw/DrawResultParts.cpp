#include "ui/draw/DrawResultParts.h"

#include "config/ConstKey.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "ui/home/UILayout.h"

namespace game::draw {

ResultButtons BuildResultButtons(engine::Transform* parent, engine::Vector2 pos,
                                 const std::string& priceName) {
  const std::string confirm = engine::LocalizationManager::GetTranslation("UITavern/Confirm");
  ResultButtons b;
  b.confirm = layout::AddTextButton("BtnConfirm", parent, pos, confirm, layout::kGoColor);
  b.confirm->gameObject()->SetActive(false);
  b.left = layout::AddTextButton("BtnLeft", parent, {pos.x - 190.f, pos.y}, confirm);
  b.right = layout::AddButton("BtnRight", parent, {pos.x + 190.f, pos.y}, {300.f, 110.f},
                              layout::kGoColor);
  layout::AddLabel(b.right, "UITavern/Purchase", "Purchase", {30.f, 0.f}, {200.f, 110.f});
  layout::AddImage("ImgPrice", b.right->transform(), {-110.f, 0.f}, {56.f, 56.f});
  b.price = layout::AddText(priceName, b.right->transform(), {-50.f, -38.f}, {120.f, 34.f}, "", 26);
  return b;
}

void OfferDrawAgain(engine::Button* confirm, engine::Button* left, engine::Button* right,
                    bool offered) {
  if (offered) return;
  if (left) left->gameObject()->SetActive(false);
  if (right) right->gameObject()->SetActive(false);
  if (confirm) confirm->gameObject()->SetActive(true);
}

std::optional<std::int32_t> HonourPerDraw() {
  const auto& values = ConstantTable::NumValues(ConstKey::PrestigeMedals_EachTime);
  if (values.size() != 2) return std::nullopt;
  return values[1];
}

}  // namespace game::draw
