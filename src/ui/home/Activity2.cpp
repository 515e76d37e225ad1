/*
 * Fills a three-column grid by cloning a template that Build creates beside the cells. UpdateData
 * throws away the earlier clones, makes one for each offer and keeps them in rewarditems, the list
 * PlayAnimal indexes to pop a single view.
 */
#include "ui/home/Activity2.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/home/UILayout.h"

namespace game {

Activity2::Activity2() { SetComponentName(kComponentName); }

Activity2* Activity2::Build(const std::string& name, engine::Transform* parent,
                            engine::Vector2 pos) {
  engine::RectTransform* root = layout::Node(name, parent, pos, kSize);
  auto* grid = root->gameObject()->AddComponent<Activity2>();
  grid->rewarditem = ActivityRewardItem::Build("rewarditem", root);
  // The template is a sibling of this node, not its child, so the layout group places only the
  // copies.
  engine::RectTransform* cells = layout::Node("Gird", root, {}, {kSize.x, kSize.y - 40.f});
  auto* group = cells->gameObject()->AddComponent<engine::GridLayoutGroup>();
  group->cellSize = ActivityRewardItem::kSize;
  group->spacing = {30.f, 40.f};
  group->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  // Three cells of 300 and two gaps of 30 take 960, which fits the width of 1000.
  group->constraintCount = 3;
  group->childAlignment = engine::TextAnchor::UpperCenter;
  grid->Gird = cells;
  return grid;
}

void Activity2::UpdateData(const std::vector<Activity>& offers) {
  datas = offers;
  // Destroys the old views before the list is cleared, as the list holds the handles needed to
  // reach them. A view that is already gone is skipped.
  for (const auto& view : rewarditems)
    if (view) engine::Destroy(view->gameObject());
  rewarditems.clear();
  if (!rewarditem || !Gird) return;
  // Zero scale hides the template while leaving it available for copying. The copies start from
  // that scale, so each is set back to one below.
  rewarditem->transform()->SetLocalScale(engine::Vector3::zero());
  for (const Activity& offer : datas) {
    engine::Handle<engine::GameObject> copy =
        engine::Instantiate(rewarditem->gameObject(), Gird.Get());
    if (!copy) continue;
    copy->transform()->SetLocalScale(engine::Vector3::one());
    auto* view = copy->GetComponent<ActivityRewardItem>();
    if (!view) continue;
    view->UpdateData(offer);
    rewarditems.emplace_back(view);
  }
}

void Activity2::PlayAnimal(int index) {
  // The negative test must come first: cast to size_t, -1 would become a huge number. An index
  // from before an UpdateData refers to the new views afterwards.
  if (index < 0 || static_cast<std::size_t>(index) >= rewarditems.size()) return;
  const engine::Handle<ActivityRewardItem>& view = rewarditems[static_cast<std::size_t>(index)];
  if (!view) return;
  engine::Handle<engine::Transform> t(view->transform());
  // Waits 0.1 s, grows to 1.2 in 0.1 s and returns to 1 in 0.15 s, 0.35 s in all. It ends at the
  // scale UpdateData gave the view.
  engine::DOTween::Sequence()
      .AppendInterval(kPopDelay)
      .Append(engine::DOScale(t, kPopScale, kPopGrow))
      .Append(engine::DOScale(t, 1.f, kPopShrink))
      .SetTarget(t);
}

}  // namespace game
