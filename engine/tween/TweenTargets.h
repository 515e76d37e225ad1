#pragma once
// Fade and colour tweens for anything with a colour or an alpha.
//
// A component type joins in by implementing one of the two interfaces below (a UI graphic
// implements IColorTarget, a canvas group IAlphaTarget); DOFade / DOColor then work on handles
// of it with no more code:
//
//   class Image : public Component, public engine::IColorTarget { ... };
//   engine::DOFade(engine::Handle<Image>(img), 0.7f, 0.2f);
//
// The tween is tied to the handle: it is found by DOKill(target) and stops when the target is
// destroyed. For a value that fits neither interface use DOTween::To(getter, setter, end,
// duration).SetTarget(handle).
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Tween.h"

namespace engine {

class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

namespace detail {
void WarnNoTweenTarget(const char* what);
}

// Alpha of an IAlphaTarget or of an IColorTarget's colour.
template <class T>
Tween DOFade(const Handle<T>& target, float endAlpha, float duration) {
  static_assert(std::is_base_of_v<IAlphaTarget, T> || std::is_base_of_v<IColorTarget, T>,
                "DOFade needs an IAlphaTarget or IColorTarget");
  if (!target) {
    detail::WarnNoTweenTarget("DOFade");
    return {};
  }
  Handle<T> h = target;
  if constexpr (std::is_base_of_v<IAlphaTarget, T>) {
    return DOTween::To([h] { return h ? h->GetAlpha() : 0.f; },
                       [h](float a) {
                         if (h) h->SetAlpha(a);
                       },
                       endAlpha, duration)
        .SetTarget(h);
  } else {
    return DOTween::ToAlpha([h] { return h ? h->GetColor() : Color{}; },
                            [h](Color c) {
                              if (h) h->SetColor(c);
                            },
                            endAlpha, duration)
        .SetTarget(h);
  }
}

template <class T>
Tween DOColor(const Handle<T>& target, Color end, float duration) {
  static_assert(std::is_base_of_v<IColorTarget, T>, "DOColor needs an IColorTarget");
  if (!target) {
    detail::WarnNoTweenTarget("DOColor");
    return {};
  }
  Handle<T> h = target;
  return DOTween::To([h] { return h ? h->GetColor() : Color{}; },
                     [h](Color c) {
                       if (h) h->SetColor(c);
                     },
                     end, duration)
      .SetTarget(h);
}

// Raw pointers of live objects, as components hand them out.
template <class T>
Tween DOFade(T* target, float endAlpha, float duration) {
  return DOFade(Handle<T>(target), endAlpha, duration);
}
template <class T>
Tween DOColor(T* target, Color end, float duration) {
  return DOColor(Handle<T>(target), end, duration);
}

}  // namespace engine
