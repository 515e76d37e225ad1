#pragma once
// A sprite on a canvas. Simple images show the whole sprite; filled images show the part that
// fillAmount (0..1) covers along the fill method from fillOrigin; sliced and tiled images are
// drawn as such by the window and behave as simple ones here. Without a sprite the image is a
// plain coloured rect. preferred size = the sprite's size (0 without one).
#include <optional>
#include <string_view>

#include "engine/render/RenderTexture.h"
#include "engine/res/ResMgr.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ResLoader;

class Image : public Cloneable<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; radial ones Bottom 0,
  // Right 1, Top 2, Left 3 (Radial90: BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3).

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  const Sprite& sprite() const { return sprite_; }
  void SetSprite(const Sprite& s) { sprite_ = s; }
  // An empty optional clears the sprite (a failed load shows nothing).
  void SetSprite(const std::optional<Sprite>& s) { sprite_ = s ? *s : Sprite{}; }
  // Loads the sprite by asset name through the loader; false (sprite kept) when unknown.
  bool SetSprite(ResLoader* loader, std::string_view name);
  bool hasSprite() const { return sprite_.valid(); }

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);

  // Size of the rect = the sprite's size in pixels.
  void SetNativeSize() override;

  float preferredWidth() const override { return sprite_.valid() ? sprite_.width : 0.f; }
  float preferredHeight() const override { return sprite_.valid() ? sprite_.height : 0.f; }

 private:
  Sprite sprite_;
  float fillAmount_ = 1.f;
};

// A texture (a picture or a render target) on a canvas, with the part of it shown in uvRect.
class RawImage : public Cloneable<RawImage, Graphic> {
 public:
  Rect uvRect{0.f, 0.f, 1.f, 1.f};

  const Sprite& texture() const { return texture_; }
  void SetTexture(const Sprite& t) {
    texture_ = t;
    renderTexture_.reset();
  }
  void SetTexture(const std::optional<Sprite>& t) { SetTexture(t ? *t : Sprite{}); }
  // A camera's render target; null clears the texture.
  void SetTexture(const RenderTexturePtr& rt);
  const RenderTexturePtr& renderTexture() const { return renderTexture_; }

  // Size of the rect = the texture's size times the uv rect.
  void SetNativeSize() override;
  float preferredWidth() const override {
    return texture_.valid() ? texture_.width * uvRect.width : 0.f;
  }
  float preferredHeight() const override {
    return texture_.valid() ? texture_.height * uvRect.height : 0.f;
  }

 private:
  Sprite texture_;
  RenderTexturePtr renderTexture_;
};

}  // namespace engine
