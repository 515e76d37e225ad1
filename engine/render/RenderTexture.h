#pragma once
// A texture a camera renders into. Headless nothing is drawn: it records its size, depth buffer
// and format, and who renders into it.
//
//   RenderTexturePtr rt = RenderTexture::GetTemporary(1080, 1920, 32);
//   camera->SetTargetTexture(rt);
//   ...
//   RenderTexture::ReleaseTemporary(rt);
#include <memory>
#include <string>

namespace engine {

enum class RenderTextureFormat { Default, ARGB32, ARGBHalf, Depth };

class RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

class RenderTexture {
 public:
  static constexpr int kMaxSize = 16384;

  // Null (error logged) for a width or height outside 1..kMaxSize. A depth other than 0, 16, 24
  // or 32 bits is logged and taken as 24.
  static RenderTexturePtr Create(int width, int height, int depth = 24,
                                 RenderTextureFormat format = RenderTextureFormat::Default);
  // A texture from the pool of temporaries (one released earlier with the same description, or
  // a new one); null for a bad size.
  static RenderTexturePtr GetTemporary(int width, int height, int depth = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default);
  // Hands a temporary back to the pool; false for null, a texture that is not temporary or one
  // already released.
  static bool ReleaseTemporary(const RenderTexturePtr& texture);
  // Temporaries handed out and not released yet.
  static int temporariesInUse();

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }
  bool isTemporary() const { return temporary_; }
  // Made unique by Create and GetTemporary ("RenderTexture 3 600x600"); a raw image shows the
  // texture by this name and the size.
  std::string name;

  // Headless the texture is "created" from its first use until Release().
  bool Create();
  bool IsCreated() const { return created_; }
  void Release() { created_ = false; }

  RenderTexture(int width, int height, int depth, RenderTextureFormat format)
      : width_(width), height_(height), depth_(depth), format_(format) {}

 private:
  int width_;
  int height_;
  int depth_;
  RenderTextureFormat format_;
  bool created_ = false;
  bool temporary_ = false;
  bool inUse_ = false;
};

}  // namespace engine
