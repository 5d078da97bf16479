// Text metrics of DejaVu Sans (fonts-dejavu-core 2.37), line breaking, the rich-text markup and what a
// label draws.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene/Node.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/texture/Sprite.h"
#include "platform/render/texture/Texture.h"
#include "platform/ui/graphic/SpriteSheet.h"
#include "platform/ui/text/FontFace.h"
#include "platform/ui/text/HtmlColor.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/RichText.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/text/TextStyles.h"
#include "platform/ui/text/Utf8.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/UiBuild.h"

namespace {

using testsupport::UiBuild;
using testsupport::UiPlace;

// The expected sizes are font units scaled by size / 2048, so this only has to absorb float
// rounding.
constexpr float kTolerance = 1e-4f;

// Each test gets its own canvas, and its labels are measured through the layout calls or drawn
// through Mesh.
class Text : public testsupport::HeadlessEngineTest {
 protected:
  Text() { canvas = UiBuild::Canvas("Canvas"); }

  // The box is 500 high and by default 1000 wide, so a test that passes no width measures its
  // short text without wrapping.
  ui::Label* Make(const std::string& text, float size, float width = 1000) {
    return UiBuild::Label("Label", canvas, UiPlace::Centre(width, 500), text, size);
  }
  // Glyphs hold no characters themselves: each one's element index leads back to the parsed text,
  // whose code point is appended as UTF-8. Trailing spaces are cut so that a space at a break does
  // not matter to the comparison.
  static std::string LineText(const ui::Label& label, const ui::LaidLine& line) {
    std::string out;
    for (const ui::LaidGlyph& g : line.glyphs) ui::Utf8::Append(out, label.Parsed().elements[static_cast<std::size_t>(g.element)].codepoint);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }

  engine::Node* canvas;
};

// The other expected numbers rest on these metrics, so a different font fails here with a plain
// cause.
TEST_F(Text, TheFontIsDejaVuSans) {
  const ui::FontFace* face = ui::Font::Default()->Primary(false);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->UnitsPerEm(), 2048);
  EXPECT_EQ(face->Ascender(), 1901);
  EXPECT_EQ(face->Descender(), -483);
}

struct WidthCase {
  const char* text;
  float size;
  float width;
};

TEST_F(Text, WidthsAreAdvancesPlusKerning) {
  // At size 32 one font unit is 1/64, so 81.109375 stands for 5191 units and 41.734375 for 2671.
  const WidthCase cases[] = {{"Hello", 32, 81.109375f}, {"AV", 32, 41.734375f}, {"Hello, world", 20, 118.4765625f}};
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NEAR(Make(c.text, c.size)->PreferredWidth(), c.width, kTolerance);
  }
  // Ascender minus descender is 1901 + 483 = 2384 units; 2384 * 20 / 2048 = 23.28125, and at size
  // 32 it is 37.25.
  EXPECT_NEAR(ui::TextLayout::LineHeight(*ui::Font::Default(), 20, 1), 23.28125f, kTolerance);
  EXPECT_NEAR(ui::TextLayout::LineHeight(*ui::Font::Default(), 32, 1), 37.25f, kTolerance);
}

TEST_F(Text, WrapsAtSpacesAndScalesWithSize) {
  for (const float size : {20.0f, 40.0f}) {
    SCOPED_TRACE(size);
    // The line width grows with the font size, so both passes must break at the same words and
    // each measure must simply be k times as large.
    const float k = size / 20.0f;
    ui::Label* label = Make("The quick brown fox jumps", size, 120 * k);
    const std::vector<ui::LaidLine> lines = label->LayoutLines(120 * k);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(LineText(*label, lines[0]), "The quick");
    EXPECT_EQ(LineText(*label, lines[1]), "brown fox");
    EXPECT_EQ(LineText(*label, lines[2]), "jumps");
    // The widths are written to six decimals and doubled at size 40, hence the wider tolerance.
    EXPECT_NEAR(lines[0].width, 97.060547f * k, 1e-3f);
    EXPECT_NEAR(lines[1].width, 98.603516f * k, 1e-3f);
    EXPECT_NEAR(lines[2].width, 60.830078f * k, 1e-3f);
    // Three lines of 23.28125 make 69.84375.
    EXPECT_NEAR(label->PreferredHeight(), 69.84375f * k, kTolerance);
  }
}

TEST_F(Text, MetricsDoNotDependOnTheCanvasScale) {
  ui::Label* label = Make("The quick brown fox jumps", 20, 120);
  const float before = label->PreferredHeight();
  label->SetMeshScale(2.75f);
  // Builds the mesh at the new scale first, so that a layout altered by that build would show in
  // the measures below.
  label->Mesh();
  EXPECT_FLOAT_EQ(label->PreferredHeight(), before);
  // The label is 120 wide and the other 1000, so this also shows that the preferred width is that
  // of the unwrapped text.
  EXPECT_FLOAT_EQ(label->PreferredWidth(), Make("The quick brown fox jumps", 20)->PreferredWidth());
}

TEST_F(Text, BreaksInsideWordsWiderThanTheLineAndAtNewLines) {
  ui::Label* label = Make("abcdefghij\nxy", 20, 40);
  const std::vector<ui::LaidLine> lines = label->LayoutLines(40);
  // Only a minimum is asked for: the new line ends one line, and the ten letters need at least two
  // lines of 40.
  ASSERT_GE(lines.size(), 3u);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_LE(lines[i].width, 40.001f);
  EXPECT_EQ(LineText(*label, lines.back()), "xy");
  // Joining the pieces shows that breaking inside a word neither loses a letter nor adds a hyphen.
  std::string joined;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) joined += LineText(*label, lines[i]);
  EXPECT_EQ(joined, "abcdefghij");
}

TEST_F(Text, TrailingSpacesDoNotCount) {
  EXPECT_NEAR(Make("Hello   ", 32)->PreferredWidth(), 81.109375f, kTolerance);
}

struct MarkupCase {
  const char* markup;
  const char* shown;
};

TEST_F(Text, MarkupIsStrippedFromTheShownText) {
  // The table below keeps only a pointer into this string, so it must be a named variable that
  // outlives the loop.
  const std::string escaped = "<color=#fff>" + ui::RichText::Escape("</color><size=300>Bob") + "</color>";
  // Unknown tags and tags with a bad value stay in the text as typed. A closing color tag is
  // removed even when its opening tag was refused, as in the "#12" case.
  const MarkupCase cases[] = {
      {"<color=#ff9000>1st</color>", "1st"},
      {"<sprite=2>100", "100"},
      {"<material=\"X\">Ann</material>", "Ann"},
      {"a < b", "a < b"},
      {"<foo>x</foo>", "<foo>x</foo>"},
      {"<b>bold <i>both</b> italic", "bold both italic"},
      {"<size=50%>half</size> <size=abc>x", "half <size=abc>x"},
      {"<color=#12>bad</color>", "<color=#12>bad"},
      {"<literal><b></literal>", "<b>"},
      {escaped.c_str(), "</color><size=300>Bob"},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(ui::RichText::Strip(c.markup), c.shown);
  }
}

// Player text such as a name may contain tags. After Escape they must show as plain characters,
// without ending the colour around them or changing the size.
TEST_F(Text, EscapedTextCannotChangeTheStylesAroundIt) {
  const std::string markup = "<color=#fff>" + ui::RichText::Escape("</color><size=300>Bob") + "</color>after";
  const ui::RichTextResult r = ui::RichText::Parse(markup, 20);
  ASSERT_EQ(ui::RichText::Strip(markup), "</color><size=300>Bobafter");
  for (std::size_t i = 0; i < r.elements.size(); ++i) {
    const ui::RichStyle& s = r.styles[static_cast<std::size_t>(r.elements[i].style)];
    EXPECT_FLOAT_EQ(s.size, 20.0f);
    // The escaped part is 21 characters long, so elements 0 to 20 are white and the five of
    // "after" have no colour of their own.
    const bool inside = i < std::string("</color><size=300>Bob").size();
    EXPECT_EQ(s.color.has_value(), inside) << i;
    if (inside) EXPECT_EQ(*s.color, engine::Color::White());
  }
}

TEST_F(Text, ColorsTagsAndHtmlNames) {
  const ui::RichTextResult r = ui::RichText::Parse("<color=#ff9000>1st</color>", 20);
  ASSERT_EQ(r.elements.size(), 3u);
  const ui::RichStyle& s = r.styles[static_cast<std::size_t>(r.elements[0].style)];
  ASSERT_TRUE(s.color.has_value());
  EXPECT_NEAR(s.color->r, 1.0f, 1e-3f);
  // Hex 90 is 144, and 144 / 255 is about 0.565.
  EXPECT_NEAR(s.color->g, 0.565f, 1e-3f);
  EXPECT_NEAR(s.color->b, 0.0f, 1e-3f);
  EXPECT_NEAR(s.color->a, 1.0f, 1e-3f);
  EXPECT_EQ(*ui::HtmlColor::Parse("darkblue"), engine::Color(0, 0, 160.0f / 255.0f, 1));
  EXPECT_EQ(*ui::HtmlColor::Parse("#FF000080"), engine::Color(1, 0, 0, 128.0f / 255.0f));
  // In the short form each digit counts twice, so the alpha 8 becomes hex 88, which is 136.
  EXPECT_EQ(*ui::HtmlColor::Parse("#0f08"), engine::Color(0, 1, 0, 136.0f / 255.0f));
  // Five digits fit none of the accepted lengths, so the result is empty and not a guessed colour.
  EXPECT_FALSE(ui::HtmlColor::Parse("#12345").has_value());
  EXPECT_FALSE(ui::HtmlColor::Parse("nocolour").has_value());
  EXPECT_EQ(ui::HtmlColor::ToHex(engine::Color(1, 0, 0, 128.0f / 255.0f)), "FF000080");
}

TEST_F(Text, SpritesAreOneEmHighFromTheSheet) {
  // The texture is 64 by 32, twice as wide as high, so at size 20 a sprite is 20 high and advances
  // by 40.
  auto texture = std::make_shared<render::Texture>(64, 32);
  auto* sheet = engine::DataAsset::Create<ui::SpriteSheet>();
  for (int i = 0; i < 3; ++i) {
    auto sprite = std::make_shared<render::Sprite>(texture);
    sprite->SetName("coin" + std::to_string(i));
    sheet->Add(sprite->Name(), sprite);
  }
  ui::Label* label = Make("<sprite=2>100", 20);
  label->SetSprites(sheet);
  // A width of 0 means no wrapping here: everything stays on one line.
  const std::vector<ui::LaidLine> lines = label->LayoutLines(0);
  ASSERT_EQ(lines.size(), 1u);
  // The sprite counts as one glyph, followed by the three digits.
  ASSERT_EQ(lines[0].glyphs.size(), 4u);
  EXPECT_TRUE(lines[0].glyphs[0].visible);
  EXPECT_NEAR(lines[0].glyphs[0].advance, 40.0f, kTolerance);  // one em high, 2:1
  EXPECT_NEAR(lines[0].glyphs[1].x, 40.0f, kTolerance);
  label->Mesh();
  // The sprite is drawn from its texture, the digits from the glyph atlas.
  ASSERT_GE(label->Mesh().parts.size(), 2u);
  EXPECT_EQ(label->Mesh().parts[0].texture, texture);

  ui::Label* missing = Make("<sprite name=\"gem\">x", 20);
  missing->SetSprites(sheet);
  const std::vector<ui::LaidLine> box = missing->LayoutLines(0);
  EXPECT_FALSE(box[0].glyphs[0].visible);
  EXPECT_NEAR(box[0].glyphs[1].x, 20.0f, kTolerance);  // an empty em box
  missing->Mesh();
  // Marking the vertices dirty forces a second build, which must not log the missing sprite again.
  missing->SetVerticesDirty();
  missing->Mesh();
  EXPECT_EQ(Capture().Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "has no sprite \"gem\""));
}

TEST_F(Text, AnUnknownTextStyleIsLoggedOnceAndDrawsTheDefault) {
  ui::Label* label = Make("<material=\"X\">Ann</material>", 20);
  label->Mesh();
  // The second label has other text but the same unknown style, so the single warning is shared
  // between labels.
  ui::Label* again = Make("<material=\"X\">Bob</material>", 20);
  again->Mesh();
  EXPECT_EQ(Capture().Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"X\""));
  ui::TextStyle red;
  // Top and bottom are both red, so the check does not depend on which corner the first vertex is.
  red.faceTop = engine::Color::Red();
  red.faceBottom = engine::Color::Red();
  ui::TextStyles::Register("Red", red);
  ui::Label* styled = Make("<material=\"Red\">A</material>", 20);
  const ui::UiMesh& mesh = styled->Mesh();
  ASSERT_FALSE(mesh.vertices.empty());
  EXPECT_EQ(mesh.vertices[0].color, engine::Color::Red());
}

TEST_F(Text, AMissingGlyphIsLoggedOncePerCodePoint) {
  ui::Label* label = Make("\xEF\xBF\xBF\xEF\xBF\xBF", 20);  // U+FFFF twice
  label->Mesh();
  EXPECT_EQ(Capture().Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "U+FFFF"));
}

TEST_F(Text, DrawnColourIsTheTagsOrTheLabels) {
  ui::Label* label = Make("a<color=#ff9000>b</color>", 20);
  label->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
  const ui::UiMesh& mesh = label->Mesh();
  // Each glyph is a quad of four vertices, so "a" owns 0 to 3 and "b" owns 4 to 7.
  ASSERT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.vertices[0].color, engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_NEAR(mesh.vertices[4].color.g, 0.565f, 1e-3f);
  // The tag replaces the label's colour but not its transparency: the tag is opaque, yet the glyph
  // keeps the label's alpha of 0.5.
  EXPECT_NEAR(mesh.vertices[4].color.a, 0.5f, 1e-3f);
}

TEST_F(Text, TruncationDropsLinesThatDoNotFit) {
  ui::Label* label = UiBuild::Label("Label", canvas, UiPlace::Centre(120, 50), "The quick brown fox jumps", 20);
  EXPECT_EQ(label->Mesh().vertices.size(), 16u * 4u);  // two lines of 23.28 fit in 50: "The quick", "brown fox"
  label->SetVerticalWrap(ui::VerticalWrap::Overflow);
  // Spaces have no quads. The first two lines hold 8 letters each, 16 in all, and "jumps" adds 5
  // once lines may overflow; three lines need 69.84, more than the box of 50.
  EXPECT_EQ(label->Mesh().vertices.size(), 21u * 4u);
}

}  // namespace
