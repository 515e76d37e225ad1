#pragma once
// Texts with SDL_ttf: the metrics the UI measures with while a window runs, and the images of
// the frame's Text commands. Latin comes from DejaVu Sans (its bold and oblique faces for bold
// and italic), every glyph it lacks from WenQuanYi Micro Hei (CJK), glyph by glyph. Kerning is
// off, so a line is as wide as the sum of its advances, which is what the UI lays out with.
// Rendered strings are cached (the same surface for the same command) up to a bound.
//
//   std::string error;
//   std::shared_ptr<TtfText> text = TtfText::Open(TtfText::DefaultFonts(), &error);
//   if (!text) LogError(error);          // the estimates stay
//   else { TextMetrics::Install(text); backend.SetTextRenderer(text.get()); }
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/render/draw/TextRenderer.h"
#include "engine/ui/TextMetrics.h"

struct _TTF_Font;
struct SDL_Surface;

namespace engine {

struct TtfFontFiles {
  std::string regular, bold, italic, boldItalic;  // Latin faces; bold/italic may be empty
  std::string cjk;                                // fallback face; may be empty
};

class TtfText : public TextMetrics, public TextRenderer {
 public:
  // The Debian font packages' files (fonts-dejavu-core, fonts-wqy-microhei).
  static TtfFontFiles DefaultFonts();
  // Null with `error` naming the file when the regular face cannot be opened. A missing
  // fallback or style face is reported in `warning` (if given) and left out.
  static std::shared_ptr<TtfText> Open(const TtfFontFiles& files, std::string* error = nullptr,
                                       std::string* warning = nullptr);
  ~TtfText() override;
  TtfText(const TtfText&) = delete;
  TtfText& operator=(const TtfText&) = delete;

  float Advance(std::uint32_t codePoint, int size, bool bold) const override;
  float LineHeight(int size, float lineSpacing) const override;
  RenderedText Render(const DrawCommand& command) override;

  bool hasFallback() const { return !files_.cjk.empty(); }
  // Whether the fallback face draws the code point (the Latin one lacks it).
  bool UsesFallback(std::uint32_t codePoint) const;
  int cachedStrings() const { return static_cast<int>(cache_.size()); }
  static constexpr int kMaxCachedStrings = 512;

 private:
  explicit TtfText(TtfFontFiles files);
  // A font file at a pixel size in an SDL_ttf style (opened on first use); null when it
  // cannot be opened.
  _TTF_Font* Font(const std::string& file, int size, int style) const;
  // The font that draws a code point: the Latin face of the style when it has the glyph (a
  // missing bold or italic face is made by SDL_ttf from the regular one), else the fallback
  // when it has it, else the Latin face (its missing-glyph box).
  _TTF_Font* FontFor(std::uint32_t codePoint, int size, bool bold, bool italic) const;
  // One line in the style's colour (alpha 255); null for an empty line or on failure.
  SDL_Surface* RenderLine(const std::string& line, int size, bool bold, bool italic,
                          Color color) const;

  TtfFontFiles files_;
  bool initialised_ = false;
  mutable std::map<std::tuple<std::string, int, int>, _TTF_Font*> fonts_;  // (file, style, size)
  mutable std::unordered_map<std::uint64_t, float> advances_;
  struct Cached {
    RenderedText image;
    std::list<std::string>::iterator age;
  };
  std::unordered_map<std::string, Cached> cache_;
  std::list<std::string> ages_;  // most recently used first
};

}  // namespace engine
