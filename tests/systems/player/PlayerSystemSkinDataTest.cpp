// CharacterSkinData's lookups for indexes and colours that peers send: out of range gives entry 0 or
// the NoColor answer with a warning; a legal NoColor gives none.
#include <gtest/gtest.h>

#include <string>

#include "systems/player/CharacterSkinData.h"
#include "tests/support/GameSystemsTest.h"

namespace {

using systems::CharacterSkinData;
using systems::ColorType;
using testsupport::GameSystemsTest;

// Warnings() counts from the start of the test, so later checks either expect a running total or
// compare with a count taken before.
class PlayerSystemSkinDataTest : public GameSystemsTest {
 protected:
  const CharacterSkinData& Skins() { return world.Player().SkinData(); }
  std::size_t Warnings() { return LoggedCount(engine::LogLevel::Warning, "out of range"); }
  // A null sprite becomes "(none)", so a missing sprite shows up as a failed comparison and is not
  // dereferenced.
  static std::string NameOf(const systems::SpriteRef& sprite) { return sprite ? sprite->Name() : "(none)"; }
};

TEST_F(PlayerSystemSkinDataTest, TextColourMaterialsAreExact) {
  EXPECT_EQ(CharacterSkinData::GetTextColorMaterial(ColorType::Yellow),
            "<material=\"Chewy-Regular_PlayerItem_Yellow\">");
  EXPECT_EQ(CharacterSkinData::GetTextColorMaterial(ColorType::Blue), "<material=\"Chewy-Regular_PlayerItem_Blue\">");
  EXPECT_EQ(CharacterSkinData::GetTextColorMaterial(ColorType::Green), "<material=\"Chewy-Regular_PlayerItem_Green\">");
  EXPECT_EQ(CharacterSkinData::GetTextColorMaterial(ColorType::Pink), "<material=\"Chewy-Regular_PlayerItem_Pink\">");
  EXPECT_EQ(CharacterSkinData::GetTextColorMaterial(ColorType::Purple),
            "<material=\"Chewy-Regular_PlayerItem_Purple\">");
  // NoColor is a legal value that has no material tag, so the answer is empty and no warning is
  // logged.
  EXPECT_EQ(CharacterSkinData::GetTextColorMaterial(ColorType::NoColor), "");
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(PlayerSystemSkinDataTest, ColoursOutsideTheTableGiveTheNoColorAnswerWithAWarning) {
  struct Case {
    int colour;
    std::size_t warnings;
  };
  // 7 and -2 lie outside the table on either side and warn on each lookup. -1 is NoColor and gives
  // the same answers quietly.
  for (const Case c : {Case{7, 1}, Case{-2, 1}, Case{-1, 0}}) {
    const auto colour = static_cast<ColorType>(c.colour);
    // The log is not cleared between cases, so each one measures its own increase.
    const std::size_t before = Warnings();
    EXPECT_EQ(CharacterSkinData::GetTextColorMaterial(colour), "") << c.colour;
    EXPECT_EQ(Warnings() - before, c.warnings) << c.colour;
    EXPECT_FALSE(Skins().GetMiniMapIcon(colour)) << c.colour;
    // Gradients have no NoColor entry to fall back on, so entry 0 is used.
    EXPECT_EQ(Skins().GetGradient(colour).vertex1, Skins().gradientColors[0].vertex1) << c.colour;
    EXPECT_TRUE(Skins().GetBodyColorLoopEffect(systems::BodyType::C00, colour).empty()) << c.colour;
    EXPECT_EQ(NameOf(CharacterSkinData::GetSpriteByColor(Skins().eyesData[1].sprite, colour)), "eyes/E_01/NoColor")
        << c.colour;
    // Five lookups have run since the count was taken, with one warning each for a bad colour: 5
    // for 7 and for -2, and 0 for -1.
    EXPECT_EQ(Warnings() - before, 5 * c.warnings) << c.colour;
  }
}

TEST_F(PlayerSystemSkinDataTest, TeamColoursIndexTheirOwnEntries) {
  EXPECT_EQ(NameOf(Skins().GetMiniMapIcon(ColorType::Green)), "minimap/Green");
  EXPECT_EQ(Skins().GetGradient(ColorType::Purple).vertex1, Skins().gradientColors[4].vertex1);
  EXPECT_EQ(NameOf(CharacterSkinData::GetSpriteByColor(Skins().mouthData[1].sprite, ColorType::Pink)),
            "mouth/M_01/Pink");
  EXPECT_EQ(NameOf(CharacterSkinData::GetColorSprite(Skins().mouthData[1].sprite, ColorType::NoColor)),
            "mouth/M_01/NoColor");
  // GetColorSprite is the plain lookup. For 5, one past Purple at 4, it returns no sprite and logs
  // nothing, whereas GetSpriteByColor would fall back to NoColor with a warning.
  EXPECT_FALSE(CharacterSkinData::GetColorSprite(Skins().mouthData[1].sprite, static_cast<ColorType>(5)));
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(PlayerSystemSkinDataTest, AMissingColourSpriteFallsBackToNoColor) {
  // This is a copy, so removing the blue sprite does not change the skin data itself. Blue is a
  // valid colour, so the fallback comes without a warning.
  systems::ColorSpriteData sprites = Skins().eyesData[1].sprite;
  sprites.blue = nullptr;
  EXPECT_EQ(NameOf(sprites.GetSpriteByColor(ColorType::Blue)), "eyes/E_01/NoColor");
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(PlayerSystemSkinDataTest, EyeAndMouthIndexesOutsideTheTableGiveEntryZero) {
  EXPECT_EQ(Skins().GetEye(99).id, "E_00");
  EXPECT_EQ(Skins().GetEye(-1).id, "E_00");
  // The mouth table has two entries, so 2 is the first index past its end. With the two eye
  // lookups above this makes three warnings, and the body lookup below adds the fourth.
  EXPECT_EQ(Skins().GetMouth(2).id, "M_00");
  EXPECT_EQ(Warnings(), 3u);
  EXPECT_EQ(Skins().GetEye(1).id, "E_01");
  EXPECT_EQ(Skins().GetMouth(1).id, "M_01");
  // Comparing addresses shows that the table's own first entry is returned and not an equal copy.
  EXPECT_EQ(&Skins().GetBody(static_cast<systems::BodyType>(3)), &Skins().bodyData[0]);
  EXPECT_EQ(Warnings(), 4u);
}

TEST_F(PlayerSystemSkinDataTest, SetColorSpriteStoresATeamColourAndLogsIt) {
  systems::ColorSpriteData sprites;
  const systems::SpriteRef sprite = testsupport::SystemsContent::Sprite("eyes/new");
  CharacterSkinData::SetColorSprite(sprites, ColorType::Green, sprite);
  EXPECT_EQ(sprites.green, sprite);
  // The literal is split because a hex escape takes in all hex digits that follow it, and the
  // first letter of "eyes" is one.
  EXPECT_TRUE(Logged(engine::LogLevel::Info,
                     "SetColorSprite\xef\xbc\x9a"
                     "eyes/new"));
  // NoColor and colours outside the range are ignored without a log line, so noColor stays empty
  // and the count below stays at 1.
  CharacterSkinData::SetColorSprite(sprites, ColorType::NoColor, sprite);
  CharacterSkinData::SetColorSprite(sprites, static_cast<ColorType>(9), sprite);
  EXPECT_FALSE(sprites.noColor);
  EXPECT_EQ(LoggedCount(engine::LogLevel::Info, "SetColorSprite"), 1u);
}

}  // namespace
