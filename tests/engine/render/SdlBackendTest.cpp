/*
 * Draws small frames off screen through the SDL backend and compares single pixels, or the bytes
 * of a saved file, with colours worked out by hand. A test records commands into a Frame, runs it
 * with Execute, and only then copies the result out with ReadPixels. Draw commands count y upwards
 * from the bottom left while PixelAt counts rows down from the top, so in a 30 high output the
 * bottom row, y = 0, is image row 29. A stub text renderer, set on the backend before Execute,
 * supplies a block of known size instead of glyphs.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/draw/SdlBackend.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
// googletest finds this by argument lookup and prints readable colours when a comparison fails.
std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// x, y: image pixels, top left origin.
Rgb PixelAt(SDL_Surface* s, int x, int y) {
  // Converting first gives four bytes a pixel in a known channel order whatever format the surface
  // has, such as that of a loaded BMP. The whole surface is converted on each call, which is
  // affordable only for images this small.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  // Rows are stepped by pitch, not by width * 4, since SDL may pad them. Neither x nor y is
  // checked against the surface's size.
  const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
  std::uint32_t p;
  // The pixel is copied out before the converted surface is freed.
  std::memcpy(&p, row + x * 4, 4);
  SDL_FreeSurface(argb);
  return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
          static_cast<int>(p & 0xff)};
}

// A text renderer that hands back a solid block, so placement can be checked pixel by pixel.
class BlockText : public TextRenderer {
 public:
  // The 4 x 2 magenta block is made on the first call and shared by later ones. The offset {1, 1}
  // moves it right and down from the box's top left: a box whose corner is at image (2, 8) shows
  // it at x 3..6, rows 9..10.
  RenderedText Render(const DrawCommand& c) override {
    ++calls;
    if (!block) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
      block.reset(s, SDL_FreeSurface);
    }
    lastText = c.text;
    return {block, {1, 1}};
  }
  SurfacePtr block;
  std::string lastText;
  // Tells text that was never rendered from text rendered and then clipped away, which look the
  // same in the pixels.
  int calls = 0;
};

class SdlBackendTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's files.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("convoy-backend-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

constexpr Rgb kBlue{0, 0, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kMagenta{255, 0, 255};

TEST_F(SdlBackendTest, FrameOfRectsTextureClipAndTextLandsWhereTheBmpShowsIt) {
  std::string error;
  auto backend = SdlBackend::Offscreen(40, 30, &error);
  ASSERT_TRUE(backend) << error;
  BlockText text;
  backend->SetTextRenderer(&text);

  Frame frame;
  auto rt = RenderTexture::Create(8, 8, 0);
  // The target pass is asked for after the screen's and still drawn first.
  frame.Screen(40, 30, Color::blue());
  DrawList& target = frame.Target(rt, Color::green());
  // No clear colour this time: the blue given in the first call has to survive, as the blue cases
  // below check.
  DrawList& screen = frame.Screen(40, 30);
  target.FillRect({0, 0, 4, 4}, Color::red());          // the texture's bottom left quarter
  screen.FillRect({0, 0, 10, 10}, Color::red());        // bottom left corner
  // The 8 x 8 texture is doubled, so its red 4 x 4 corner covers x 20..27 and image rows 12..19.
  screen.Texture({20, 10, 16, 16}, rt);                 // x 20..36, y 10..26 from the bottom
  screen.PushClip({0, 27, 40, 10});
  screen.PushClip({30, 0, 10, 40});  // nested: only x 30..40, y 27..30
  // Asks for the whole screen, but the two clips leave x 30..39 and image rows 0..2.
  screen.FillRect({0, 0, 40, 30}, Color::green());
  screen.PopClip();
  screen.PopClip();
  screen.PopClip();                        // unbalanced: ignored
  screen.Text({2, 12, 10, 10}, "hi", {});  // box top left at image (2, 8)
  ASSERT_TRUE(backend->Execute(frame, &error)) << error;

  const auto path = (dir / "frame.bmp").string();
  ASSERT_TRUE(SdlBackend::SaveImage(backend->ReadPixels().get(), path, &error)) << error;
  SDL_Surface* bmp = SDL_LoadBMP(path.c_str());
  ASSERT_TRUE(bmp) << SDL_GetError();
  EXPECT_EQ(bmp->w, 40);
  EXPECT_EQ(bmp->h, 30);
  struct Case {
    int x, y;
    Rgb expected;
    const char* what;
  };
  // Many cases sit in pairs on either side of an edge, such as x = 9 red and x = 10 blue, so that
  // a shift of one pixel or a flipped axis shows.
  const Case cases[] = {
      {0, 29, kRed, "rect: bottom left pixel"},
      {9, 20, kRed, "rect: its top right pixel"},
      {10, 20, kBlue, "rect: right of it"},
      {9, 19, kBlue, "rect: above it"},
      {20, 19, kRed, "texture: its red quarter, bottom left"},
      {27, 12, kRed, "texture: red quarter's top right"},
      {28, 12, kGreen, "texture: its green rest"},
      {35, 4, kGreen, "texture: top right"},
      {36, 4, kBlue, "texture: right of it"},
      {20, 3, kBlue, "texture: above it"},
      {30, 0, kGreen, "clip: inside both rects"},
      {39, 2, kGreen, "clip: its bottom right"},
      {29, 0, kBlue, "clip: outside the inner rect"},
      {35, 3, kBlue, "clip: below the outer rect"},
      {3, 9, kMagenta, "text: box top left plus the offset"},
      {6, 10, kMagenta, "text: the image's far corner"},
      {2, 9, kBlue, "text: left of the image"},
      {7, 10, kBlue, "text: right of the image"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PixelAt(bmp, c.x, c.y), c.expected) << c.what << " at " << c.x << "," << c.y;
  SDL_FreeSurface(bmp);
  EXPECT_EQ(text.lastText, "hi");
}

TEST_F(SdlBackendTest, ScreenPassIsScaledToTheOutputAndBlendsAlpha) {
  auto backend = SdlBackend::Offscreen(40, 30);
  ASSERT_TRUE(backend);
  Frame frame;
  // 20 x 15 units on 40 x 30 pixels is a factor of 2: the red 5 x 5 square fills x 0..9 and rows
  // 20..29, the white one x 20..39 and rows 0..9.
  DrawList& screen = frame.Screen(20, 15, Color::black());  // half the output's size
  screen.FillRect({0, 0, 5, 5}, Color::red());
  screen.FillRect({10, 10, 10, 5}, Color(1.f, 1.f, 1.f, 0.5f));
  ASSERT_TRUE(backend->Execute(frame));
  SurfacePtr shot = backend->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_EQ(PixelAt(shot.get(), 9, 29), kRed);
  EXPECT_EQ(PixelAt(shot.get(), 10, 29), (Rgb{0, 0, 0}));
  const Rgb half = PixelAt(shot.get(), 30, 5);
  // Half of white over black is 127.5; the tolerance allows for rounding in the blend.
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(PixelAt(shot.get(), 30, 10), (Rgb{0, 0, 0}));
}

TEST_F(SdlBackendTest, TextureNeverDrawnIntoAndEmptyClipShowNothing) {
  auto backend = SdlBackend::Offscreen(10, 10);
  ASSERT_TRUE(backend);
  BlockText text;
  backend->SetTextRenderer(&text);
  Frame frame;
  DrawList& screen = frame.Screen(10, 10, Color::blue());
  // No pass targets this texture, so the blue background must stay visible where it is placed.
  screen.Texture({0, 0, 10, 10}, RenderTexture::Create(4, 4, 0));
  screen.PushClip({0, 0, 5, 5});
  screen.PushClip({6, 6, 2, 2});  // disjoint: nothing inside
  screen.FillRect({0, 0, 10, 10}, Color::red());
  screen.Text({0, 0, 10, 10}, "hidden", {});
  screen.PopClip();
  screen.PopClip();
  ASSERT_TRUE(backend->Execute(frame));
  SurfacePtr shot = backend->ReadPixels();
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(PixelAt(shot.get(), x, y), kBlue) << x << "," << y;
  EXPECT_EQ(text.calls, 0);
}

TEST_F(SdlBackendTest, PngHoldsTheImageAndBadPathsFail) {
  auto backend = SdlBackend::Offscreen(3, 2);
  ASSERT_TRUE(backend);
  Frame frame;
  frame.Screen(3, 2, Color::red()).FillRect({0, 0, 3, 1}, Color::green());
  ASSERT_TRUE(backend->Execute(frame));
  SurfacePtr shot = backend->ReadPixels();
  // The upper case extension must still select PNG, which the signature check below confirms.
  const auto path = (dir / "shot.PNG").string();
  ASSERT_TRUE(SdlBackend::SaveImage(shot.get(), path));
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), {});
  ASSERT_GT(bytes.size(), 60u);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4),
            (std::vector<unsigned char>{0x89, 'P', 'N', 'G'}));
  // PNG stores sizes as four bytes, highest first, so the last byte alone holds a value below 256.
  EXPECT_EQ(bytes[19], 3);  // width
  EXPECT_EQ(bytes[23], 2);  // height
  // Stored deflate data: row 0 (top, red), after its filter byte.
  const std::size_t row0 = 8 + 25 + 8 + 2 + 5;
  // row0 is 48: signature 8, header chunk 25, length and type of the data chunk 8, zlib header 2,
  // stored block header 5. Filter type 0 means that the row's bytes are the plain pixel values.
  EXPECT_EQ(bytes[row0], 0);
  EXPECT_EQ((std::vector<unsigned char>(bytes.begin() + row0 + 1, bytes.begin() + row0 + 5)),
            (std::vector<unsigned char>{255, 0, 0, 255}));
  const std::size_t row1 = row0 + 1 + 3 * 4;
  // A row takes 13 bytes, the filter byte and three RGBA pixels, so row1 is 61 and two bytes on is
  // the first pixel's green, which would be 0 in a red row.
  EXPECT_EQ(bytes[row1 + 2], 255);  // green

  std::string error;
  // SaveImage does not create missing directories; it fails and fills in the error.
  EXPECT_FALSE(SdlBackend::SaveImage(shot.get(), (dir / "no/such/dir/x.bmp").string(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(SdlBackend::SaveImage(nullptr, (dir / "x.bmp").string()));
  EXPECT_FALSE(SdlBackend::Offscreen(0, 10, &error));
}

}  // namespace
