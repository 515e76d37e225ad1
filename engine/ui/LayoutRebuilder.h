#pragma once
// Computes the layout of a branch now: layout sizes bottom up and placements top down, first
// along x, then along y (so heights may depend on the widths just set). Inactive objects and
// disabled components take no part. Every canvas is also rebuilt at the end of each frame.
#include "engine/ui/RectTransform.h"

namespace engine {

struct LayoutRebuilder {
  static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
};

}  // namespace engine
