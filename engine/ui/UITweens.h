#pragma once
// Tweens of rect transforms and images (graphics and canvas groups fade and colour through
// DOFade / DOColor of the tween library). Each is tied to its target: it stops when the
// target is destroyed and DOKill(target) finds it.
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween DOAnchorPos(RectTransform* target, Vector2 end, float duration);
Tween DOAnchorPosX(RectTransform* target, float endX, float duration);
Tween DOAnchorPosY(RectTransform* target, float endY, float duration);
Tween DOSizeDelta(RectTransform* target, Vector2 end, float duration);
Tween DOFillAmount(Image* target, float end, float duration);

}  // namespace engine
