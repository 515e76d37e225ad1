/*
 * Makes and moves the card copy that stands in for a board model held over the open bag. The
 * caller owns the handle: HoverBag fills it on the first step that finds the bag shown, reuses it
 * on later steps, and DestroyBagCardCopy ends it.
 */
#include "battle/field/ICardBag.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "foundation/CameraUtil.h"

namespace game {

namespace {

engine::GameObject* MakeCopy(ICardBag& bag, const SoldierData& card, bool levelUpMark) {
  engine::GameObject* copy = CopyBagCard(bag.CardTemplate(), bag.Panel());
  if (copy) bag.FillCard(copy, card, levelUpMark);
  return copy;
}

}  // namespace

engine::GameObject* CopyBagCard(const engine::GameObject* original, engine::Transform* parent) {
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Instantiate(original, parent, false).Get();
  if (!copy) return nullptr;
  copy->transform()->SetLocalScale({kBagCardCopyScale, kBagCardCopyScale, kBagCardCopyScale});
  copy->SetActive(true);
  // A canvas of its own, without a raycaster: drawn above the bag's cards, it never takes the
  // pointer from them.
  engine::Canvas* canvas = copy->GetComponent<engine::Canvas>();
  if (!canvas) canvas = copy->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kBagCardCopySortingOrder;
  return copy;
}

std::optional<bool> HoverBag(engine::Handle<engine::GameObject>& copy, const SoldierData& card,
                             bool hero, engine::Vector3 world) {
  ICardBag* bag = ICardBag::Get();
  if (!bag || !bag->IsShown()) return std::nullopt;
  // The card is filled in only when the copy is made, so later steps with the same handle keep
  // that content. Soldiers ask for the level-up mark, heroes do not.
  if (!copy) copy = MakeCopy(*bag, card, !hero);
  if (!copy) return std::nullopt;
  engine::GameObject* root = engine::GameObject::Find("UIRoot", true);
  copy->transform()->SetLocalPosition(
      CameraUtil::WorldToScreenPoint(root ? root->transform() : nullptr, world));
  // Read after the move, so this step's height counts; a copy exactly at AreaTop is still over the
  // bag. Above it the copy is hidden but kept, and the result is false, not empty.
  const bool over = copy->transform()->localPosition().y <= bag->AreaTop();
  copy->SetActive(over);
  if (over) bag->UpdateBag(hero);
  return over;
}

void DestroyBagCardCopy(engine::Handle<engine::GameObject>& copy) {
  if (engine::GameObject* go = copy.Get()) engine::Destroy(go);
  copy.Reset();
}

}  // namespace game
