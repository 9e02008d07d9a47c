/*
 * Follows text from its UTF-8 bytes through tag parsing and layout to the vertices that a canvas
 * draws. The fixture reads lines back out of glyph positions, so the wrapping tests can compare
 * plain strings. Line widths in those tests are mostly measured with the same font first, which
 * keeps them independent of exact glyph sizes. The label test needs a world step after each change
 * before it reads the height.
 */
#include <gmock/gmock.h>

#include "CanvasFixture.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/TextLayout.h"

namespace rf {
namespace {

struct CanvasText : testing::Test {
    /// Lays the text out at 32 pixels, wrapped at `width`, and gives back its lines.
    std::vector<std::string> Lines(std::string_view text, float width) {
        // With `false`, tags stay as text, so the styled characters match the codes decoded below
        // one for one.
        const std::vector<StyledChar> styled = ParseStyledText(text, colors::white, false);
        const TextBlock block = LayOutText(styled, {font.get(), 32, width});
        std::vector<std::string> lines;
        // Each line lies one line height below the last, and its glyphs stand on its baseline.
        std::map<int, std::u32string> rows;
        const std::u32string codes = DecodeUtf8(text);
        // Counts visible characters only, because spaces and line breaks have no glyph in the
        // block; advancing it for them would pair later letters with the wrong glyphs.
        size_t glyph = 0;
        for (const char32_t code : codes) {
            if (code == U' ' || code == U'\n') continue;
            const float top = block.glyphs.at(glyph++).area.max.y;
            // Y points up, so lower lines have more negative tops: a top 1.2 line heights below
            // the origin gives row 1. The map then yields the rows from top to bottom.
            rows[FloorToInt(-top / font->LineHeight(32))] += code;
        }
        for (const auto& [row, letters] : rows) lines.push_back(EncodeUtf8(letters));
        return lines;
    }

    TestWorld world;
    std::shared_ptr<Font> font = Font::Default();
};

TEST_F(CanvasText, TheFontCoversLatinAndCyrillic) {
    for (const char32_t code : DecodeUtf8("AzЖщЁё€")) EXPECT_TRUE(font->HasGlyph(code)) << static_cast<int>(code);
    const Glyph& zhe = font->GetGlyph(U'Ж', 32);
    EXPECT_GE(zhe.page, 0);
    EXPECT_GT(zhe.size.x, 10.0f);
    EXPECT_GT(font->Pages().at(static_cast<size_t>(zhe.page))->version, 0u);
}

TEST_F(CanvasText, WidthGrowsWithTheTextAndAWordWrapsAsAWhole) {
    const auto width = [&](std::string_view text) {
        const std::vector<StyledChar> styled = ParseStyledText(text, colors::white, false);
        return LayOutText(styled, {font.get(), 32}).size.x;
    };
    EXPECT_LT(width("Назад"), width("Настройки"));
    EXPECT_NEAR(width("ab") + width("cd"), width("abcd"), 2.0f);
    const float oneWord = width("Настройки");
    // Five spare pixels hold the first word but not the second.
    EXPECT_THAT(Lines("Настройки графики", oneWord + 5), testing::ElementsAre("Настройки", "графики"));
    // Both words share a row here, and the space between them is missing because the helper skips
    // it.
    EXPECT_THAT(Lines("Настройки графики", 10 * oneWord), testing::ElementsAre("Настройкиграфики"));
    EXPECT_THAT(Lines("one\ntwo", 1000), testing::ElementsAre("one", "two"));
    // A word wider than the line breaks inside it rather than running out.
    EXPECT_EQ(Lines("Ааааааааааааааа", oneWord).size(), 2u);
}

TEST_F(CanvasText, ColourTagsNestAndAnythingElseInBracketsIsText) {
    const std::vector<StyledChar> styled =
        ParseStyledText("a<color=#FF0000>b<color=green>c</color>d</color><b>e", colors::white, true);
    std::u32string codes;
    for (const StyledChar& c : styled) codes += c.code;
    // The colour tags vanish, while the unknown tag stays as three characters, so index 4 below is
    // its opening bracket.
    EXPECT_EQ(EncodeUtf8(codes), "abcd<b>e");
    EXPECT_EQ(styled[0].color, colors::white);
    EXPECT_EQ(styled[1].color, colors::red);
    EXPECT_EQ(styled[2].color, colors::green);
    // Closing green returns to the enclosing red, not to the base white.
    EXPECT_EQ(styled[3].color, colors::red);
    EXPECT_EQ(styled[4].color, colors::white);
    // With tags switched off, the 15 characters of the tag and the letter after it all count.
    EXPECT_EQ(ParseStyledText("<color=#FF0000>x", colors::white, false).size(), 16u);
}

TEST_F(CanvasText, MalformedUtf8BecomesReplacementCharacters) {
    // The literal is split because a hex escape takes in every hex digit that follows, and `b` is
    // one.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
    // A lead byte that promises a second byte, with the text ending first.
    EXPECT_EQ(DecodeUtf8("\xD0"), U"\uFFFD");
    EXPECT_EQ(DecodeUtf8("Ж"), U"Ж");
    // Covers sequences of two, one, three and four bytes, in that order.
    EXPECT_EQ(EncodeUtf8(U"Жa€😀"), "Жa€😀");
}

TEST(Label, ItsHeightFollowsItsWidthAndItIsSetAtTheScreensPixelSize) {
    CanvasFixture ui({1280, 720});
    RectTransform& box = ui.Add("box", {0.5f, 0.5f}, {}, {2000, 100});
    Label& label = box.Owner().Add<Label>();
    label.SetFontSize(48);
    label.SetText("Один два три четыре пять шесть семь восемь");
    ui.world.Step();
    const float oneLine = label.PreferredHeight();
    box.SetSizeDelta({300, 100});
    ui.world.Step();
    EXPECT_GT(label.PreferredHeight(), 2.5f * oneLine);
    // 48 units at two thirds of a pixel each: the glyphs are rasterised at 32 pixels.
    const CanvasDrawList& list = ui.canvas->DrawList();
    ASSERT_FALSE(list.vertices.empty());
    // The first letter of the label's text, in Cyrillic.
    const float capital = label.GetFont()->GetGlyph(U'О', 32).size.y;
    EXPECT_NEAR(list.vertices[1].position.y - list.vertices[0].position.y, capital, 0.01f);
}

}  // namespace
}  // namespace rf
