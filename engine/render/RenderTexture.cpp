/*
 * Makes render textures, either fresh through the static Create or reused from a pool of
 * temporaries. GetTemporary takes an idle pool entry with equal size, depth and format, and adds a
 * new one when none fits. ReleaseTemporary only clears inUse_; the entry stays in the pool until
 * an engine reset empties it.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/script/PlayerLoop.h"

namespace engine {

namespace {
// The reset handler is added once, on first use. A texture still held by a caller outlives the
// reset through its shared pointer, but is no longer counted or reused.
std::vector<RenderTexturePtr>& Pool() {
  static std::vector<RenderTexturePtr> pool;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    PlayerLoop::AddResetHandler([] { pool.clear(); });
  }
  return pool;
}

// Both kinds draw on one counter, so a first texture "RenderTexture 1 600x600" is followed by
// "TempBuffer 2 600x600".
std::string DefaultName(int w, int h, bool temporary) {
  static int counter = 0;
  return std::string(temporary ? "TempBuffer " : "RenderTexture ") + std::to_string(++counter) +
         " " + std::to_string(w) + "x" + std::to_string(h);
}

bool ValidSize(int w, int h) {
  if (w >= 1 && h >= 1 && w <= RenderTexture::kMaxSize && h <= RenderTexture::kMaxSize) return true;
  Log::Error("RenderTexture: bad size " + std::to_string(w) + " x " + std::to_string(h));
  return false;
}

int ValidDepth(int depth) {
  if (depth == 0 || depth == 16 || depth == 24 || depth == 32) return depth;
  Log::Warning("RenderTexture: depth " + std::to_string(depth) +
               " is not 0, 16, 24 or 32; 24 used");
  return 24;
}
}  // namespace

RenderTexturePtr RenderTexture::Create(int width, int height, int depth,
                                       RenderTextureFormat format) {
  if (!ValidSize(width, height)) return nullptr;
  auto t = std::make_shared<RenderTexture>(width, height, ValidDepth(depth), format);
  t->name = DefaultName(width, height, false);
  return t;
}

RenderTexturePtr RenderTexture::GetTemporary(int width, int height, int depth,
                                             RenderTextureFormat format) {
  if (!ValidSize(width, height)) return nullptr;
  // Corrected before the search, so that a request for depth 20 finds a pooled texture of depth
  // 24.
  depth = ValidDepth(depth);
  for (auto& t : Pool()) {
    if (!t->inUse_ && t->width_ == width && t->height_ == height && t->depth_ == depth &&
        t->format_ == format) {
      t->inUse_ = true;
      // The last user may have called Release() on it, so it is marked created again. Its name
      // stays the one from its first use.
      t->Create();
      return t;
    }
  }
  auto t = std::make_shared<RenderTexture>(width, height, depth, format);
  t->temporary_ = true;
  t->inUse_ = true;
  t->name = DefaultName(width, height, true);
  t->Create();
  Pool().push_back(t);
  return t;
}

bool RenderTexture::ReleaseTemporary(const RenderTexturePtr& texture) {
  if (!texture || !texture->temporary_ || !texture->inUse_) {
    Log::Warning("RenderTexture::ReleaseTemporary: not a temporary texture in use");
    return false;
  }
  texture->inUse_ = false;
  return true;
}

int RenderTexture::temporariesInUse() {
  const auto& p = Pool();
  return static_cast<int>(
      std::count_if(p.begin(), p.end(), [](const auto& t) { return t->inUse_; }));
}

bool RenderTexture::Create() {
  created_ = true;
  return true;
}

}  // namespace engine
