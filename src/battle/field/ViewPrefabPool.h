#pragma once
// The pool of the views built from one model or effect template.
#include "battle/field/View.h"
#include "foundation/PrefabPool.h"

namespace game {

class ViewPrefabPool : public PrefabPool<Base::View> {};

}  // namespace game
