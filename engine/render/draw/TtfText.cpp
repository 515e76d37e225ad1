/*
 * Turns Text commands into ARGB images with SDL_ttf and measures glyphs for the UI's layout. Open
 * starts the library and probes the faces; after that fonts open on demand and stay in one map for
 * the object's life. Measuring and drawing both choose a face per code point through FontFor, and
 * Render wraps with this object's own metrics, so line breaks follow the fonts that draw. Finished
 * images are kept in a least-recently-used cache, which Render looks up before any layout.
 */
#include "engine/render/draw/TtfText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Math.h"

namespace engine {

namespace {
bool Readable(const std::string& path) {
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  return in.good();
}

// Clamps first so the cast cannot wrap, then rounds: 0.5 gives 127.5, stored as 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }
}  // namespace

TtfFontFiles TtfText::DefaultFonts() {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  TtfFontFiles f;
  f.regular = dejavu + "DejaVuSans.ttf";
  f.bold = dejavu + "DejaVuSans-Bold.ttf";
  f.italic = dejavu + "DejaVuSans-Oblique.ttf";
  f.boldItalic = dejavu + "DejaVuSans-BoldOblique.ttf";
  f.cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  return f;
}

TtfText::TtfText(TtfFontFiles files) : files_(std::move(files)) {}

std::shared_ptr<TtfText> TtfText::Open(const TtfFontFiles& files, std::string* error,
                                       std::string* warning) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return nullptr;
  };
  if (!Readable(files.regular)) return fail("text font not found: " + files.regular);
  if (TTF_Init() != 0) return fail(std::string("SDL_ttf does not start: ") + TTF_GetError());
  std::shared_ptr<TtfText> text(new TtfText(files));
  // Set before the first probe: if that fails, `text` is destroyed on return and its destructor
  // balances the TTF_Init above.
  text->initialised_ = true;
  if (!text->Font(files.regular, 16, TTF_STYLE_NORMAL))
    return fail("text font cannot be read: " + files.regular + " (" + TTF_GetError() + ")");
  std::string missing;
  for (std::string* face :
       {&text->files_.bold, &text->files_.italic, &text->files_.boldItalic, &text->files_.cjk}) {
    if (face->empty()) continue;
    if (!text->Font(*face, 16, TTF_STYLE_NORMAL)) {
      missing += (missing.empty() ? "" : ", ") + *face;
      // An empty path marks the face as absent: Font returns null for it, FontFor then styles the
      // regular face instead, and hasFallback turns false when it is the cjk one.
      face->clear();
    }
  }
  if (warning) {
    warning->clear();
    if (!missing.empty()) *warning = "fonts left out (not found or unreadable): " + missing;
  }
  return text;
}

TtfText::~TtfText() {
  cache_.clear();
  // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit. Null entries
  // are remembered failures.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (initialised_) TTF_Quit();
}

TTF_Font* TtfText::Font(const std::string& file, int size, int style) const {
  if (file.empty() || size <= 0) return nullptr;
  // The style is part of the key because TTF_SetFontStyle changes the font object itself; a plain
  // and a synthesised bold use of one file need separate objects.
  auto key = std::make_tuple(file, style, size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, 0);
  if (font) {
    TTF_SetFontKerning(font, 0);
    TTF_SetFontStyle(font, style);
  }
  fonts_[key] = font;  // a failure is remembered too
  return font;
}

TTF_Font* TtfText::FontFor(std::uint32_t cp, int size, bool bold, bool italic) const {
  const std::string& styled = bold && italic ? files_.boldItalic
                              : bold         ? files_.bold
                              : italic       ? files_.italic
                                             : files_.regular;
  // Styles for SDL_ttf to synthesise. They apply to the regular face when the styled file is
  // absent, and to the fallback whenever a style is asked for, since it has just one file.
  const int synth = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
  TTF_Font* latin =
      styled.empty() ? Font(files_.regular, size, synth) : Font(styled, size, TTF_STYLE_NORMAL);
  if (!latin) return nullptr;
  if (TTF_GlyphIsProvided32(latin, cp)) return latin;
  if (TTF_Font* cjk = Font(files_.cjk, size, synth); cjk && TTF_GlyphIsProvided32(cjk, cp))
    return cjk;
  return latin;
}

bool TtfText::UsesFallback(std::uint32_t cp) const {
  TTF_Font* cjk = Font(files_.cjk, 16, TTF_STYLE_NORMAL);
  // Comparing pointers works because Font hands back the same object for the same file, style and
  // size, and a plain request gives both calls the same key.
  return cjk && FontFor(cp, 16, false, false) == cjk;
}

float TtfText::Advance(std::uint32_t cp, int size, bool bold) const {
  if (size <= 0) return 0.f;
  // Code point in bits 0-31, size in 32-47, bold in 48; the cap keeps a huge size out of the bold
  // bit. Bold "A" at 16 gives 0x0001001000000041.
  const std::uint64_t key = std::uint64_t{cp} | (std::uint64_t(std::min(size, 0xFFFF)) << 32) |
                            (std::uint64_t{bold} << 48);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  int advance = 0;
  TTF_Font* font = FontFor(cp, size, bold, false);
  float w = font && TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance) == 0
                ? static_cast<float>(advance)
                : EstimatedTextMetrics().Advance(cp, size, bold);
  advances_[key] = w;
  return w;
}

float TtfText::LineHeight(int size, float lineSpacing) const {
  if (size <= 0) return 0.f;
  int skip = 0;
  // The taller of the two faces counts whatever the text holds, so lines keep one height with or
  // without fallback glyphs: skips of 19 and 21 at spacing 1.5 give 31.5.
  if (TTF_Font* f = Font(files_.regular, size, TTF_STYLE_NORMAL)) skip = TTF_FontLineSkip(f);
  if (TTF_Font* f = Font(files_.cjk, size, TTF_STYLE_NORMAL))
    skip = std::max(skip, TTF_FontLineSkip(f));
  if (skip <= 0) return TextMetrics::LineHeight(size, lineSpacing);
  return skip * lineSpacing;
}

SDL_Surface* TtfText::RenderLine(const std::string& line, int size, bool bold, bool italic,
                                 Color color) const {
  // Stretches of one font each, rendered and laid side by side.
  struct Piece {
    TTF_Font* font;
    std::string text;
    SDL_Surface* image = nullptr;
  };
  std::vector<Piece> pieces;
  for (size_t i = 0; i < line.size();) {
    size_t at = i;
    // Moves `i` past the code point, so the bytes from `at` to `i` are its encoding and go into
    // the piece unchanged.
    std::uint32_t cp = NextCodePoint(line, i);
    TTF_Font* font = FontFor(cp, size, bold, italic);
    if (!font) continue;
    if (pieces.empty() || pieces.back().font != font) pieces.push_back({font, {}});
    pieces.back().text.append(line, at, i - at);
  }
  const SDL_Color fg{Byte(color.r), Byte(color.g), Byte(color.b), 255};
  int width = 0, height = 0;
  for (Piece& p : pieces) {
    p.image = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), fg);
    if (!p.image) continue;
    width += p.image->w;
    height = std::max(height, p.image->h);
  }
  SDL_Surface* out = nullptr;
  if (width > 0 && height > 0)
    out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  int x = 0;
  for (Piece& p : pieces) {
    if (!p.image) continue;
    if (out) {
      // Copies colour and alpha as they are. Blending onto the empty surface would multiply the
      // colour by alpha and darken the glyph edges.
      SDL_SetSurfaceBlendMode(p.image, SDL_BLENDMODE_NONE);
      SDL_Rect to{x, (height - p.image->h) / 2, p.image->w, p.image->h};
      SDL_BlitSurface(p.image, nullptr, out, &to);
    }
    x += p.image->w;
    SDL_FreeSurface(p.image);
  }
  return out;
}

RenderedText TtfText::Render(const DrawCommand& command) {
  const DrawTextStyle& s = command.style;
  if (command.kind != DrawCommand::Kind::Text || command.text.empty() || s.size <= 0 ||
      s.color.a <= 0.f)
    return {};
  const float boxWidth = command.rect.width, boxHeight = command.rect.height;
  // The key holds all that shapes the image, but not the box's position, so equal texts in
  // different places share one. The zero byte keeps digits at the text's end apart from the
  // numbers.
  std::string key = command.text;
  key += '\0';
  for (float v : {static_cast<float>(s.size), s.color.r, s.color.g, s.color.b, s.color.a,
                  s.lineSpacing, boxWidth, boxHeight})
    key += std::to_string(v) + ',';
  for (int v : {int{s.bold}, int{s.italic}, int{s.wrap}, static_cast<int>(s.horizontal),
                static_cast<int>(s.vertical)})
    key += std::to_string(v);
  if (auto it = cache_.find(key); it != cache_.end()) {
    // splice relinks the node without invalidating the iterator stored in the cache entry.
    ages_.splice(ages_.begin(), ages_, it->second.age);
    return it->second.image;
  }

  const std::vector<std::string> lines =
      WrapLines(*this, command.text, s.size, s.bold, s.wrap ? boxWidth : Mathf::Infinity, s.wrap);
  const float lineHeight = LineHeight(s.size, s.lineSpacing);
  std::vector<SDL_Surface*> images;
  int width = 0;
  for (const std::string& line : lines) {
    // Null results are kept too, so an index still equals its line number and an empty line leaves
    // its gap.
    images.push_back(RenderLine(line, s.size, s.bold, s.italic, s.color));
    if (images.back()) width = std::max(width, images.back()->w);
  }
  const int height = static_cast<int>(std::ceil(lines.size() * lineHeight));
  RenderedText result;
  SDL_Surface* out = width > 0 && height > 0 ? SDL_CreateRGBSurfaceWithFormat(
                                                   0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                                             : nullptr;
  for (size_t i = 0; i < images.size(); ++i) {
    SDL_Surface* line = images[i];
    if (!line) continue;
    if (out) {
      const int free = width - line->w;
      const int x = s.horizontal == DrawAlign::Begin    ? 0
                    : s.horizontal == DrawAlign::Center ? free / 2
                                                        : free;
      const int y = static_cast<int>(std::lround(i * lineHeight + (lineHeight - line->h) / 2.f));
      SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
      SDL_Rect to{x, y, line->w, line->h};
      SDL_BlitSurface(line, nullptr, out, &to);
    }
    SDL_FreeSurface(line);
  }
  if (out) {
    // The style's alpha goes into the pixels: the backend draws the image as it is.
    if (s.color.a < 1.f && SDL_LockSurface(out) == 0) {
      for (int y = 0; y < out->h; ++y) {
        // Rows are stepped by pitch in bytes, since a surface may pad them beyond its width.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
          Uint32 a = row[x] >> 24;
          a = static_cast<Uint32>(std::lround(a * s.color.a));
          row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
        }
      }
      SDL_UnlockSurface(out);
    }
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    result.surface = std::shared_ptr<SDL_Surface>(out, SDL_FreeSurface);
    // Negative when the text overflows. Vertical End is the top: for a box 100 high and text 68
    // high, End gives 0, Center 16, Begin 32.
    const float freeX = boxWidth - width, freeY = boxHeight - height;
    result.offset = {s.horizontal == DrawAlign::Begin    ? 0.f
                     : s.horizontal == DrawAlign::Center ? freeX / 2.f
                                                         : freeX,
                     s.vertical == DrawAlign::End      ? 0.f
                     : s.vertical == DrawAlign::Center ? freeY / 2.f
                                                       : freeY};
  }

  // Results without a surface are cached as well, so a text that yields no image is not laid out
  // again.
  ages_.push_front(key);
  cache_[key] = {result, ages_.begin()};
  while (static_cast<int>(cache_.size()) > kMaxCachedStrings) {
    // The list's back is the longest unused key; erasing it drops just the cache's reference, so a
    // surface still held elsewhere stays alive. The new entry is at the front and survives.
    cache_.erase(ages_.back());
    ages_.pop_back();
  }
  return result;
}

}  // namespace engine
