/*
 * Moves a parent transform steadily and shifts its two blocks forward in turn, so that two pieces
 * of scenery serve for an endless road. Start records the local positions, StartRoll lets Update
 * move things, and ResetPos stops the motion and puts the recorded positions back.
 */
#include "battle/field/SceneBackward.h"

#include "battle/field/SceneInstance.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {
using Kept = SceneInstance<SceneBackward, KeepInstance::First>;

void Restore(const engine::Handle<engine::Transform>& t, engine::Vector3 pos) {
  if (t) t->SetLocalPosition(pos);
}
}  // namespace

SceneBackward* SceneBackward::instance() { return Kept::Get(); }

void SceneBackward::Awake() { Kept::Made(this); }

void SceneBackward::OnDestroy() { Kept::Destroyed(this); }

void SceneBackward::Start() {
  if (block1) block1Pos = block1->localPosition();
  if (block2) block2Pos = block2->localPosition();
  if (all) allPos = all->localPosition();
}

void SceneBackward::HideLockPlanes() {
  for (engine::GameObject* plane : engine::GameObject::FindGameObjectsWithTag(kLockPlaneTag))
    plane->SetActive(false);
}

void SceneBackward::StartRoll() {
  isStart = true;
  HideLockPlanes();
}

void SceneBackward::ResetPos() {
  isStart = false;
  Restore(all, allPos);
  Restore(block1, block1Pos);
  Restore(block2, block2Pos);
  HideLockPlanes();
}

void SceneBackward::Update() {
  if (!isStart || !all) return;
  // At speed 1 this is 30 units a second along the parent's own right axis, for example 0.6 units
  // in a frame of 0.02 s.
  all->Translate(all->right() * (engine::Time::deltaTime() * 30.f * speed), engine::Space::World);
  for (const auto* block : {&block1, &block2}) {
    // With the default values a block at z -251 jumps by 2 * 312.1 = 624.2 to z 373.2.
    if (*block && (*block)->position().z < replaceDis)
      (*block)->Translate({0.f, 0.f, width * 2.f}, engine::Space::World);
  }
}

}  // namespace game
