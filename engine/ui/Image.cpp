/*
 * Sets and sizes the pictures of Image and RawImage, keeping the old state when a load, a fill
 * value or a native-size request can't be used.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/res/ResLoader.h"

namespace engine {

bool Image::SetSprite(ResLoader* loader, std::string_view name) {
  if (!loader) return false;
  std::optional<Sprite> s = loader->LoadSprite(name);
  if (!s) return false;
  sprite_ = *s;
  return true;
}

void Image::SetFillAmount(float v) {
  if (!std::isfinite(v)) return;
  fillAmount_ = Mathf::Clamp01(v);
}

void Image::SetNativeSize() {
  if (!sprite_.valid()) return;
  if (RectTransform* rt = rectTransform()) {
    // The anchors are brought together first, because sizeDelta equals the full size only when
    // they coincide.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({static_cast<float>(sprite_.width), static_cast<float>(sprite_.height)});
  }
}

void RawImage::SetTexture(const RenderTexturePtr& rt) {
  renderTexture_ = rt;
  texture_ = rt ? Sprite{"RenderTexture", rt->width(), rt->height(), {}} : Sprite{};
}

void RawImage::SetNativeSize() {
  if (!texture_.valid()) return;
  if (RectTransform* rt = rectTransform()) {
    rt->SetAnchorMax(rt->anchorMin());
    // A uvRect of width 0.5 on a 200 pixel wide texture gives a rect 100 wide.
    rt->SetSizeDelta({texture_.width * uvRect.width, texture_.height * uvRect.height});
  }
}

}  // namespace engine
