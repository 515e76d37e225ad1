/*
 * Builds a hit point bar from UI parts, ties it to a followed transform and shows the current
 * ratio as a horizontal fill. Build comes first, then InitData, which starts the bar full, then
 * UpdateHpBarContent on each change. An update at zero or below destroys the bar's object, so
 * pointers to it must be dropped then.
 */
#include "battle/field/HpBar.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Follow3DObject.h"

namespace game {

HpBar* HpBar::Build(engine::GameObject& root) {
  auto* rt = root.GetComponent<engine::RectTransform>();
  if (!rt) rt = root.AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(kSize);
  auto* track = root.AddComponent<engine::Image>();
  track->SetColor(kTrackColor);
  // None of the bar's graphics take raycasts, so presses reach what lies behind them.
  track->raycastTarget = false;
  auto* bar = root.AddComponent<HpBar>();
  auto make = [&root](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, root.transform());
    return go->AddComponent<engine::RectTransform>();
  };
  engine::RectTransform* fillRect = make("img_hp");
  fillRect->SetAnchorMin({0.f, 0.f});
  fillRect->SetAnchorMax({1.f, 1.f});
  // With the anchors stretched over the track, the size delta is relative to it: minus two borders
  // leaves one border free on each side.
  fillRect->SetSizeDelta({-2.f * kBorder, -2.f * kBorder});
  engine::Image* fill = fillRect->gameObject()->AddComponent<engine::Image>();
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  bar->img_hp = fill;
  bar->ShowSide(false);
  // The level sits in a box of the bar's height and a half, left of the bar.
  const float box = kSize.y * 1.5f;
  engine::RectTransform* levelRect = make("img_level");
  levelRect->SetSizeDelta({box, box});
  // Half of both widths separates the centres, so the box touches the bar's left edge. A bar 100
  // wide and 12 high would get a box of 18 at x -59.
  levelRect->SetAnchoredPosition({-(kSize.x + box) / 2.f, 0.f});
  auto* levelBox = levelRect->gameObject()->AddComponent<engine::Image>();
  levelBox->SetColor(kTrackColor);
  levelBox->raycastTarget = false;
  engine::RectTransform* text = make("txt_level");
  text->SetSizeDelta({box, box});
  text->SetAnchoredPosition(levelRect->anchoredPosition());
  bar->txt_level = text->gameObject()->AddComponent<engine::Text>();
  bar->txt_level->fontSize = 24;
  bar->txt_level->alignment = engine::TextAnchor::MiddleCenter;
  bar->txt_level->raycastTarget = false;
  return bar;
}

void HpBar::ShowSide(bool enemy) {
  if (img_hp) img_hp->SetColor(enemy ? kEnemyFill : kOwnFill);
}

// May be called again for a new target: the follower component is reused, the object is shown
// again and the fill returns to full.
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
  // Tested before the maximum, so 0 of 0 ends the bar and does not count as whole.
  if (currHp <= 0.f) {
    percent = 0.f;
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
    return;
  }
  // A unit without a maximum counts as whole rather than dividing by zero.
  percent = maxHp > 0.f ? currHp / maxHp : 1.f;
  // Only the fill is clamped; percent keeps the raw ratio, so 150 of 100 stores 1.5 and draws a
  // full bar.
  if (img_hp) img_hp->SetFillAmount(std::clamp(percent, 0.f, 1.f));
}

}  // namespace game
