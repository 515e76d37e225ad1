#include "battle/field/HpBar.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Follow3DObject.h"

namespace game {

HpBar* HpBar::Build(engine::GameObject& root) {
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  auto* bar = root.AddComponent<HpBar>();
  auto make = [&root](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, root.transform());
    go->AddComponent<engine::RectTransform>();
    return go;
  };
  engine::Image* fill = make("img_hp")->AddComponent<engine::Image>();
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  bar->img_hp = fill;
  bar->txt_level = make("txt_level")->AddComponent<engine::Text>();
  return bar;
}

void HpBar::InitData(const SoldierData& data, engine::Transform* followTarget) {
  _bossData = data;
  auto* follow = gameObject()->GetComponent<Follow3DObject>();
  if (!follow) follow = gameObject()->AddComponent<Follow3DObject>();
  gameObject()->SetActive(true);
  follow->SetTarget(followTarget);
  if (txt_level) txt_level->SetText(std::to_string(data.level));
  UpdateHpBarContent(1.f, 1.f);
}

void HpBar::UpdateHpBarContent(float currHp, float maxHp) {
  if (currHp <= 0.f) {
    percent = 0.f;
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
    return;
  }
  // A unit without a maximum counts as whole rather than dividing by zero.
  percent = maxHp > 0.f ? currHp / maxHp : 1.f;
  if (img_hp) img_hp->SetFillAmount(std::clamp(percent, 0.f, 1.f));
}

}  // namespace game
