/*
 * Replays a Frame's draw commands through an SDL renderer, and reads the result back or saves it
 * as an image. Execute walks the passes in order, picks each one's output, clears it if asked and
 * hands its list to Draw, which turns y-up pass coordinates into SDL's y-down output pixels.
 * Textures are cached between calls: render targets for as long as their render texture lives,
 * text images until an Execute goes by without using them. Every cached texture belongs to the
 * renderer and is destroyed before it. Failures are collected as text, and the first one is kept
 * while the rest of the frame is still drawn.
 */
#include "engine/render/draw/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/render/draw/SystemAllocations.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
  const Color32 b(c);
  return {b.r, b.g, b.b, b.a};
}

// Keeps the first message: text already in error stays, so a later failure can't hide the one that
// came before it. A null error is accepted. SDL_GetError is read here, so call this before another
// SDL call can replace its text.
void Fail(std::string* error, const std::string& what) {
  if (error && error->empty()) *error = what + ": " + SDL_GetError();
}

// Compares from the back and ignores case, so "shot.PNG" ends with ".png". The size check comes
// first because the reverse walk would otherwise run past the start of a shorter string.
bool EndsWith(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  return std::equal(tail.rbegin(), tail.rend(), s.rbegin(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// PNG without compression (stored deflate blocks): no library needed, and screenshots stay
// exact.
class PngWriter {
 public:
  // Expects four bytes per pixel in the order R, G, B, A. Rows are copied without the surface's
  // pitch padding, each behind a filter byte: a 2x2 image gives 2 * (1 + 8) = 18 raw bytes.
  static bool Write(SDL_Surface* rgba, const std::string& path) {
    const auto w = static_cast<std::uint32_t>(rgba->w), h = static_cast<std::uint32_t>(rgba->h);
    std::vector<std::uint8_t> raw;
    raw.reserve((w * 4 + 1) * h);
    for (std::uint32_t y = 0; y < h; ++y) {
      raw.push_back(0);  // no filter
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      raw.insert(raw.end(), row, row + w * 4);
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    // A stored block holds at most 65535 bytes, so 70000 bytes become blocks of 65535 and 4465,
    // with the last flag on the second. Empty input still passes once and writes one empty last
    // block, because the stream needs a final block.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
      const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
      const bool last = at + n == raw.size();
      z.push_back(last ? 1 : 0);
      // Length, then its bitwise complement, both low byte first, unlike the big-endian numbers
      // Put32 writes elsewhere.
      z.push_back(n & 0xff);
      z.push_back(n >> 8);
      z.push_back(~n & 0xff);
      z.push_back((~n >> 8) & 0xff);
      z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
      at += n;
      if (last) break;
    }
    // Adler-32 over the uncompressed bytes, which closes the zlib stream. It starts at a = 1, so a
    // single zero byte gives a = 1, b = 1 and the checksum 0x00010001.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
      a = (a + v) % 65521;
      b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);

    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, w);
    Put32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
  }

 private:
  static void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back((x >> s) & 0xff);
  }
  // The length counts the data alone, while the checksum covers type and data. That is why start
  // is taken after the length has been written.
  static void Chunk(std::vector<std::uint8_t>& out, const char* type,
                    const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc(out.data() + start, out.size() - start));
  }
  // CRC-32 taken a byte at a time: the table, built on the first call, holds the result of eight
  // bit steps for each byte value.
  static std::uint32_t Crc(const std::uint8_t* p, std::size_t n) {
    static const auto table = [] {
      std::array<std::uint32_t, 256> t{};
      for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
      }
      return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
  }
};

}  // namespace

// The renderer stays the caller's unless Offscreen sets the ownership flag afterwards. Blending is
// set on the renderer because untextured triangles use its mode; textures carry their own. A null
// renderer is accepted, and Execute and ReadPixels then report it.
SdlBackend::SdlBackend(SDL_Renderer* renderer) : renderer_(renderer) {
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The order matters: textures need their renderer alive, and the software renderer draws into the
// surface, so the surface goes last.
SdlBackend::~SdlBackend() {
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
  for (auto& t : targets_) SDL_DestroyTexture(t.second);
  if (ownRenderer_) SDL_DestroyRenderer(renderer_);
  if (ownSurface_) SDL_FreeSurface(ownSurface_);
}

// The renderer draws straight into the surface, so both must live equally long; the backend takes
// over both. Until then each failing step frees what was made before it.
std::unique_ptr<SdlBackend> SdlBackend::Offscreen(int width, int height, std::string* error) {
  if (width < 1 || height < 1 || width > RenderTexture::kMaxSize ||
      height > RenderTexture::kMaxSize) {
    if (error)
      *error = "bad off-screen size " + std::to_string(width) + "x" + std::to_string(height);
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Fail(error, "cannot make an off-screen surface");
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Fail(error, "cannot make the software renderer");
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto backend = std::make_unique<SdlBackend>(renderer);
  backend->ownSurface_ = surface;
  backend->ownRenderer_ = true;
  return backend;
}

int SdlBackend::outputWidth() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlBackend::outputHeight() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

// Finds the texture cached for the pass's render texture, or makes one. A changed pass size drops
// the old texture with its contents and creates a new one. The pass must have a target: an expired
// entry locks to null and would match a null one.
SDL_Texture* SdlBackend::TargetFor(const DrawPass& pass) {
  SDL_Texture* found = nullptr;
  for (auto& [weak, texture] : targets_)
    if (weak.lock() == pass.target) found = texture;
  int w = 0, h = 0;
  if (found && SDL_QueryTexture(found, nullptr, nullptr, &w, &h) == 0 && w == pass.width &&
      h == pass.height)
    return found;
  if (found) {
    std::erase_if(targets_, [&](const auto& t) { return t.second == found; });
    SDL_DestroyTexture(found);
  }
  if (pass.width < 1 || pass.height < 1) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, pass.width, pass.height);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  targets_.emplace_back(pass.target, texture);
  return texture;
}

// Uploads a text surface once and reuses the texture while the same surface keeps coming. The
// entry holds the surface too, so its address, which is the key, can't be reused by another
// surface while the entry exists.
SDL_Texture* SdlBackend::TextTexture(const SurfacePtr& surface) {
  auto it = texts_.find(surface.get());
  if (it == texts_.end()) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    it = texts_.emplace(surface.get(), TextEntry{surface, texture, false}).first;
  }
  it->second.used = true;
  return it->second.texture;
}

int SdlBackend::SwitchTarget(SDL_Texture* target) {
  // A switch runs the drawing queued so far; the driver sets up a render target's state for
  // the process's life the first time it draws into one.
  const SystemAllocations driver;
  return SDL_SetRenderTarget(renderer_, target);
}

bool SdlBackend::Execute(const Frame& frame, std::string* error) {
  if (!renderer_) {
    if (error) *error = "no renderer";
    return false;
  }
  std::string failure;
  for (const auto& pass : frame.passes) {
    int width = pass.width, height = pass.height;
    float sx = 1.f, sy = 1.f;
    if (pass.target) {
      SDL_Texture* target = TargetFor(pass);
      if (!target || SwitchTarget(target) != 0) {
        Fail(&failure, "cannot draw into " + pass.target->name);
        continue;
      }
    } else {
      SwitchTarget(nullptr);
      const int ow = outputWidth(), oh = outputHeight();
      // A pass without a size takes the output's, which makes the scale 1. Otherwise the pass is
      // stretched to fit: 1080x1920 on a 540x960 output gives sx = sy = 0.5. Passes with a target
      // keep scale 1, as their texture has exactly the pass's size.
      if (width < 1 || height < 1) width = ow, height = oh;
      sx = width > 0 ? static_cast<float>(ow) / width : 1.f;
      sy = height > 0 ? static_cast<float>(oh) / height : 1.f;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (pass.clear) {
      const SDL_Color c = ToSdl(pass.clearColor);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderClear(renderer_);
    }
    Draw(pass.list, height, sx, sy, &failure);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  // Leaves the screen as the current target, so that none of the textures destroyed below is still
  // being drawn into.
  SwitchTarget(nullptr);

  // Text images no frame used this time go; so do targets of render textures that are gone.
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (!it->second.used) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      // Cleared for the next Execute, where TextTexture has to set it again or the entry goes.
      it->second.used = false;
      ++it;
    }
  }
  std::erase_if(targets_, [](auto& t) {
    if (!t.first.expired()) return false;
    SDL_DestroyTexture(t.second);
    return true;
  });
  if (!failure.empty() && error) *error = failure;
  return failure.empty();
}

void SdlBackend::Draw(const DrawList& list, int height, float sx, float sy, std::string* error) {
  const auto flipX = [&](float x) { return x * sx; };
  // A rect's top edge is its yMax: with height 1920 and scale 1, y from 100 to 300 starts at 1920
  // - 300 = 1620 in SDL and is 200 high.
  const auto flipY = [&](float y) { return (static_cast<float>(height) - y) * sy; };
  // Frame rect -> SDL rect (top left origin, output pixels).
  const auto toSdl = [&](const Rect& r) {
    return SDL_FRect{flipX(r.xMin()), flipY(r.yMax()), (r.xMax() - r.xMin()) * sx,
                     (r.yMax() - r.yMin()) * sy};
  };

  // Clip stack in pass coordinates. Each entry is already cut to the one below it, so the top
  // alone describes the whole clip and a pop only has to apply the new top.
  std::vector<Rect> clips;
  bool clippedOut = false;
  const auto applyClip = [&] {
    clippedOut = false;
    if (clips.empty()) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    const SDL_FRect f = toSdl(clips.back());
    // Rounds outward so partly covered pixels stay visible. The small tolerance absorbs float
    // error: a left edge at 9.9996 gives 10 rather than 9, and a right edge at 20.0004 gives 20
    // rather than 21.
    const int x0 = static_cast<int>(std::floor(f.x + 1e-3f));
    const int y0 = static_cast<int>(std::floor(f.y + 1e-3f));
    const int x1 = static_cast<int>(std::ceil(f.x + f.w - 1e-3f));
    const int y1 = static_cast<int>(std::ceil(f.y + f.h - 1e-3f));
    if (x1 <= x0 || y1 <= y0) {
      // An empty clip is not passed to SDL; the flag makes the drawing commands skip themselves
      // until a push or pop applies a clip again.
      clippedOut = true;
      return;
    }
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
  };

  std::vector<SDL_Vertex> vertices;
  for (const auto& c : list.commands()) {
    switch (c.kind) {
      case DrawCommand::Kind::PushClip: {
        Rect r = c.rect;
        if (!clips.empty()) {
          const Rect& o = clips.back();
          const float x0 = std::max(r.xMin(), o.xMin()), x1 = std::min(r.xMax(), o.xMax());
          const float y0 = std::max(r.yMin(), o.yMin()), y1 = std::min(r.yMax(), o.yMax());
          // Within a parent spanning 0 to 100, a child from 80 to 150 becomes 80 to 100. A child
          // from 120 to 150 gets width 0 instead of a negative one, and applyClip then treats it
          // as clipped out.
          r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        } else {
          r = {r.xMin(), r.yMin(), r.xMax() - r.xMin(), r.yMax() - r.yMin()};
        }
        clips.push_back(r);
        applyClip();
        break;
      }
      case DrawCommand::Kind::PopClip:
        if (!clips.empty()) clips.pop_back();  // an unbalanced pop is ignored
        applyClip();
        break;
      case DrawCommand::Kind::Triangles: {
        if (clippedOut || c.vertices.size() < 3) break;
        vertices.clear();
        vertices.reserve(c.vertices.size());
        for (const auto& v : c.vertices)
          vertices.push_back({{flipX(v.position.x), flipY(v.position.y)}, ToSdl(v.color), {0, 0}});
        // SDL rejects a vertex count that isn't a multiple of three, so leftovers are dropped: 8
        // vertices draw as 6.
        const int n = static_cast<int>(vertices.size() / 3 * 3);
        if (SDL_RenderGeometry(renderer_, nullptr, vertices.data(), n, nullptr, 0) != 0)
          Fail(error, "cannot draw triangles");
        break;
      }
      case DrawCommand::Kind::Text: {
        if (clippedOut || !text_) break;
        RenderedText rendered = text_->Render(c);
        if (!rendered.surface) break;
        SDL_Texture* texture = TextTexture(rendered.surface);
        if (!texture) {
          Fail(error, "cannot make a text texture");
          break;
        }
        const SDL_FRect box = toSdl(c.rect);
        // The offset counts from the box's top left corner with y down, in pass pixels like the
        // surface's size, so both are scaled to the output here.
        const SDL_FRect dst{box.x + rendered.offset.x * sx, box.y + rendered.offset.y * sy,
                            rendered.surface->w * sx, rendered.surface->h * sy};
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        break;
      }
      case DrawCommand::Kind::Texture: {
        if (clippedOut || !c.texture) break;
        SDL_Texture* texture = nullptr;
        // The texture may come from a pass earlier in this frame or from a previous Execute, since
        // targets_ outlives the call.
        for (auto& [weak, t] : targets_)
          if (weak.lock() == c.texture) texture = t;
        if (!texture) break;  // never drawn into: nothing to show
        const SDL_Color tint = ToSdl(c.tint);
        // Colour and alpha modulation stay on the texture, so they are set on every use; otherwise
        // the last tint would carry over.
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        const SDL_FRect dst = toSdl(c.rect);
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        break;
      }
    }
  }
}

void SdlBackend::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

// Reads the screen output, not a render texture. SDL doesn't promise the back buffer's contents
// after a present, so call it between Execute and Present.
SurfacePtr SdlBackend::ReadPixels(std::string* error) {
  if (!renderer_) {
    if (error) *error = "no renderer";
    return nullptr;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  const int w = outputWidth(), h = outputHeight();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Fail(error, "cannot make a surface for the pixels");
    return nullptr;
  }
  // Takes ownership before the read, so the surface is freed if that fails.
  SurfacePtr out(s, SDL_FreeSurface);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) !=
      0) {
    Fail(error, "cannot read the frame's pixels");
    return nullptr;
  }
  return out;
}

// The suffix alone picks the format: .png in any case gives a PNG, and every other name gets BMP
// data whatever its extension.
bool SdlBackend::SaveImage(SDL_Surface* surface, const std::string& path, std::string* error) {
  if (!surface) {
    if (error) *error = "no image to write to '" + path + "'";
    return false;
  }
  if (EndsWith(path, ".png")) {
    // RGBA32 means the bytes R, G, B, A in memory on any byte order, which is the layout PngWriter
    // copies.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
      Fail(error, "cannot convert the image");
      return false;
    }
    const bool ok = PngWriter::Write(rgba, path);
    SDL_FreeSurface(rgba);
    if (!ok && error) *error = "cannot write '" + path + "'";
    return ok;
  }
  if (SDL_SaveBMP(surface, path.c_str()) != 0) {
    Fail(error, "cannot write '" + path + "'");
    return false;
  }
  return true;
}

}  // namespace engine
