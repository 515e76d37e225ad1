#include "battle/field/ICardBag.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "foundation/CameraUtil.h"

namespace game {

engine::GameObject* MakeBagCardCopy(ICardBag& bag, const SoldierData& card, bool levelUpMark) {
  engine::GameObject* copy = engine::Instantiate(bag.CardTemplate(), bag.Panel(), false).Get();
  if (!copy) return nullptr;
  copy->transform()->SetLocalScale({kBagCardCopyScale, kBagCardCopyScale, kBagCardCopyScale});
  bag.FillCard(copy, card, levelUpMark);
  copy->SetActive(true);
  engine::Canvas* canvas = copy->GetComponent<engine::Canvas>();
  if (!canvas) canvas = copy->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kBagCardCopySortingOrder;
  return copy;
}

bool PlaceBagCardCopy(const ICardBag& bag, engine::GameObject* copy, engine::Vector3 world) {
  engine::GameObject* root = engine::GameObject::Find("UIRoot", true);
  copy->transform()->SetLocalPosition(
      CameraUtil::WorldToScreenPoint(root ? root->transform() : nullptr, world));
  return copy->transform()->localPosition().y <= bag.AreaTop();
}

}  // namespace game
