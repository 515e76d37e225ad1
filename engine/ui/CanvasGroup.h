#pragma once
// Alpha and input switches for a whole branch of UI elements.
//   alpha             multiplies the alpha of every graphic below (with the groups above,
//                     unless ignoreParentGroups)
//   interactable      false makes every selectable below not interactable
//   blocksRaycasts    false lets the pointer pass through every graphic below
//   ignoreParentGroups  the groups above this one no longer count
#include <memory>

#include "engine/tween/TweenTargets.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Cloneable<CanvasGroup, UIBehaviour>, public IAlphaTarget {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // DOFade tweens the alpha.
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }

  // Over the enabled groups on the object and its ancestors, up to an ignoreParentGroups group
  // (raycasts also stop at a canvas that overrides sorting).
  static float EffectiveAlpha(const GameObject* go);
  static bool AllowsInteraction(const GameObject* go);
  static bool AllowsRaycasts(const GameObject* go);
};

}  // namespace engine
