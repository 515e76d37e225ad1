#pragma once
// Sizes its own element to its layout size (typically the layout group on the same object),
// keeping the anchors. Applied by the layout rebuild, before the element's own layout group.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ContentSizeFitter : public Cloneable<ContentSizeFitter, UIBehaviour> {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout(int axis);
};

}  // namespace engine
