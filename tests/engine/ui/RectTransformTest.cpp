/*
 * Checks the rectangle arithmetic of UI elements, then the images and texts that sit on them. Most
 * tests hang elements under the fixture's 1000 x 2000 root, change anchors, pivot, size or parent,
 * and compare the values derived from them without stepping a frame. The rich text tests need no
 * canvas and call the parser and the wrapper directly.
 */
#include <random>

#include "UiFixture.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

TEST_F(UiTest, RootCanvasCoversTheScreenInPixels) {
  Rect r = root->rect();
  EXPECT_FLOAT_EQ(r.width, 1000.f);
  EXPECT_FLOAT_EQ(r.height, 2000.f);
  Vector3 c[4];
  // Corner 0 is the bottom left and corner 2 the top right; the other two follow from them.
  root->GetWorldCorners(c);
  EXPECT_EQ(c[0], Vector3(0, 0, 0));
  EXPECT_EQ(c[2], Vector3(1000, 2000, 0));
}

TEST_F(UiTest, AnchorsPivotAndSizeGiveTheRect) {
  // Top right corner, 200 x 100, pivot at its own top right, 10 in from both edges.
  RectTransform* e = Element("e", root);
  e->SetAnchorMin({1, 1});
  e->SetAnchorMax({1, 1});
  e->SetPivot({1, 1});
  e->SetSizeDelta({200, 100});
  // The anchor point is (1000, 2000), so the pivot lands on (990, 1990), and the rect reaches 200
  // left and 100 down from there.
  e->SetAnchoredPosition({-10, -10});
  Vector3 c[4];
  e->GetWorldCorners(c);
  EXPECT_EQ(c[0], Vector3(790, 1890, 0));
  EXPECT_EQ(c[2], Vector3(990, 1990, 0));

  // Stretched horizontally with 50 inset on both sides.
  RectTransform* s = Element("s", root);
  s->SetAnchorMin({0, 0.5f});
  s->SetAnchorMax({1, 0.5f});
  // On a stretched axis the size delta is added to the span between the anchors: 1000 - 100 = 900.
  // Vertically the anchors coincide, so 40 is the height itself.
  s->SetSizeDelta({-100, 40});
  EXPECT_FLOAT_EQ(s->rect().width, 900.f);
  s->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(s->rect().width, 300.f);
  // The anchors stay apart, so a width of 300 is stored as 300 - 1000 = -700. Half of the missing
  // 700 lies left of the centred pivot, which gives the left offset of 350.
  EXPECT_FLOAT_EQ(s->sizeDelta().x, -700.f);
  EXPECT_EQ(s->offsetMin(), Vector2(350, -20));
}

TEST_F(UiTest, ChildrenKeepAnchoredPositionsWhenTheParentResizes) {
  RectTransform* panel = Element("panel", root, {}, {400, 400});
  RectTransform* corner = Element("corner", panel);
  corner->SetAnchorMin({0, 1});
  corner->SetAnchorMax({0, 1});
  corner->SetAnchoredPosition({20, -20});
  // The panel's top left corner moves from (-200, 200) to (-300, 400). The child keeps its offset
  // of (20, -20) from that corner, so its local position becomes (-280, 380).
  panel->SetSizeDelta({600, 800});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(20, -20));
  EXPECT_EQ(corner->localPosition(), Vector3(-280, 380, 0));
  // Setting the local position moves the anchored position with it.
  corner->SetLocalPosition({0, 0, 0});
  // Measured from the anchor at (-300, 400), the local origin is (300, -400).
  EXPECT_EQ(corner->anchoredPosition(), Vector2(300, -400));
}

TEST_F(UiTest, ReparentingKeepsWorldPlaceOrAnchoredValues) {
  RectTransform* a = Element("a", root, {-200, 0}, {200, 200});
  RectTransform* b = Element("b", root, {200, 0}, {200, 200});
  RectTransform* e = Element("e", a, {10, 10}, {20, 20});
  Vector3 before = e->position();
  // Passing true keeps the world place: e is at x 500 - 200 + 10 = 310 and b's centre at 700, so
  // the anchored x becomes 310 - 700 = -390.
  e->SetParent(b, true);
  EXPECT_EQ(e->position(), before);
  EXPECT_EQ(e->anchoredPosition(), Vector2(-390, 10));
  // Passing false keeps the anchored values instead, so the element moves in the world.
  e->SetParent(a, false);
  EXPECT_EQ(e->anchoredPosition(), Vector2(-390, 10));
  EXPECT_EQ(e->position(), Vector3(500 - 200 - 390, 1010, 0));
}

TEST_F(UiTest, CopiesKeepRectValues) {
  RectTransform* e = Element("e", root, {30, 40}, {50, 60});
  e->SetPivot({0, 0});
  e->gameObject()->AddComponent<Image>()->SetColor(Color::red());
  // The copy goes under the same parent as the source, so equal anchored values also mean the same
  // place.
  Handle<GameObject> copy = Instantiate(e->gameObject(), root);
  ASSERT_TRUE(copy);
  // The cast checks that the copy received a rect transform and not a plain one.
  auto* rt = dynamic_cast<RectTransform*>(copy->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(30, 40));
  EXPECT_EQ(rt->sizeDelta(), Vector2(50, 60));
  EXPECT_EQ(rt->pivot(), Vector2(0, 0));
  ASSERT_NE(copy->GetComponent<Image>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Image>()->color(), Color::red());
}

TEST_F(UiTest, ImageNativeSizeAndFill) {
  RectTransform* e = Element("e", root);
  auto* img = e->gameObject()->AddComponent<Image>();
  img->SetNativeSize();  // no sprite: nothing changes
  EXPECT_EQ(e->sizeDelta(), Vector2(100, 100));
  img->SetSprite(Sprite{"icon", 64, 32, "Common"});
  img->SetNativeSize();
  EXPECT_EQ(e->sizeDelta(), Vector2(64, 32));
  // Fill amounts are clamped to the range 0 to 1 on both sides.
  img->SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1.f);
  img->SetFillAmount(-1.f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.f);
  img->SetSprite(std::optional<Sprite>{});
  EXPECT_FALSE(img->hasSprite());

  auto* raw = Element("raw", root)->gameObject()->AddComponent<RawImage>();
  raw->SetTexture(RenderTexture::Create(540, 960));
  // Half the texture's width is shown, so the native size is 540 * 0.5 = 270 by 960.
  raw->uvRect = {0, 0, 0.5f, 1};
  raw->SetNativeSize();
  EXPECT_EQ(raw->rectTransform()->sizeDelta(), Vector2(270, 960));
  raw->SetTexture(RenderTexturePtr{});
  EXPECT_FALSE(raw->texture().valid());
}

TEST(Text, RichTextKeepsRawAndGivesPlain) {
  // Tags leave the plain text only as valid, matched pairs. An unclosed tag or one with a bad
  // colour stays as written, and of two crossed pairs the i pair is taken while the b tags remain
  // as text.
  struct Case {
    const char* raw;
    const char* plain;
  } cases[] = {
      {"<color=#FF0000>12</color>/30", "12/30"},
      {"<b>Bold</b> and <i>it</i>", "Bold and it"},
      {"<color=red><b>x</b></color>", "x"},
      {"<b>unclosed", "<b>unclosed"},
      {"a < b > c", "a < b > c"},
      {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
      {"<b><i>x</b></i>", "<b>x</b>"},
      {"<size=40>big</size>", "big"},
  };
  for (const auto& c : cases) {
    Text t;
    t.SetText(c.raw);
    EXPECT_EQ(t.text(), c.raw);
    EXPECT_EQ(t.plainText(), c.plain) << c.raw;
  }
  auto runs = Text::ParseRichText("<color=#00FF00>go</color> on");
  // The size is asserted first because the lines below index both runs.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0].hasColor);
  EXPECT_EQ(runs[0].color, Color(0, 1, 0, 1));
  EXPECT_EQ(runs[1].text, " on");
  EXPECT_FALSE(runs[1].hasColor);
}

TEST_F(UiTest, TextBestFitAndWrap) {
  RectTransform* e = Element("t", root, {}, {100, 50});
  auto* t = e->gameObject()->AddComponent<Text>();
  t->SetText("abcdefghij");  // 10 glyphs of half the size each
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 10;
  t->resizeTextMaxSize = 40;
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(t->fontSizeUsedForBestFit(), 20);  // 10 * 20 / 2 = 100 wide
  t->resizeTextForBestFit = false;
  t->fontSize = 20;
  t->horizontalOverflow = HorizontalWrapMode::Wrap;
  t->SetText("aaaa bbbb cccc");
  auto lines = t->lines();
  // At size 20 a narrow glyph is 10 wide: "aaaa bbbb" takes 90 of the 100, and the third word
  // would make it 140. The space at the break belongs to neither line.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "aaaa bbbb");
  EXPECT_EQ(lines[1], "cccc");
  // The preferred width is that of the unwrapped text, 14 glyphs of 10, even while wrapping is on.
  EXPECT_FLOAT_EQ(t->preferredWidth(), 140.f);
  // A wide glyph takes a whole font size.
  EXPECT_FLOAT_EQ(Text::LineWidth("作弊", 20), 40.f);
}

TEST_F(UiTest, ARectTransformSwappedInKeepsThePlace) {
  RectTransform* panel = Element("panel", root, {}, {200, 200});
  panel->SetPivot({0, 0});
  GameObject* go = GameObject::Create("plain", panel);
  go->transform()->SetLocalPosition({10, 20, 0});
  auto* rt = go->AddComponent<RectTransform>();
  // The panel's pivot is its bottom left corner, so its centre, where the new rect is anchored, is
  // (100, 100). The old place (10, 20) is (-90, -80) from there.
  EXPECT_EQ(rt->anchoredPosition(), Vector2(-90, -80));
  rt->SetSizeDelta({50, 50});
  EXPECT_EQ(rt->localPosition(), Vector3(10, 20, 0));
  // A graphic on a plain object brings its rect transform along.
  GameObject* bare = GameObject::Create("bare", panel);
  bare->AddComponent<Image>();
  ASSERT_NE(dynamic_cast<RectTransform*>(bare->transform()), nullptr);
  // Replacing the plain transform must not lose the link to the parent.
  EXPECT_EQ(bare->transform()->parent(), panel);
}

TEST(Text, AnyBytesParseAndWrapWithoutHarm) {
  // Texts come from translation files: broken tags, stray bytes and cut UTF-8 must not hurt.
  std::mt19937 rng(7);
  const std::string pieces[] = {"<",     ">",     "/", "b",        "color=", "#FF00",
                                "size=", "99999", "=", "\xE4\xBD", "\xA0",   "\xFF",
                                " ",     "\n",    "i", "</b>",     "<b>",    "x"};
  for (int n = 0; n < 2000; ++n) {
    std::string s;
    // Lengths run from 0 to 11 pieces, so the empty string is tried too.
    int len = static_cast<int>(rng() % 12);
    for (int k = 0; k < len; ++k) s += pieces[rng() % std::size(pieces)];
    std::string plain;
    for (const TextRun& r : Text::ParseRichText(s)) plain += r.text;
    // Parsing may only remove tags, so the plain text cannot outgrow its source. Without a '<'
    // there is no tag and nothing may change.
    EXPECT_LE(plain.size(), s.size());
    if (s.find('<') == std::string::npos) EXPECT_EQ(plain, s);
    auto lines = Text::Wrap(plain, 10, 20.f, true);
    size_t total = 0;
    for (const auto& l : lines) total += l.size();
    // Wrapping may drop bytes at a break but must not add or repeat any.
    EXPECT_LE(total, plain.size());
  }
}
