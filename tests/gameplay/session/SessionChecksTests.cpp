// The checks of what guests and the host send, as a table.
#include <gtest/gtest.h>

#include "gameplay/session/SessionChecks.h"
#include "systems/player/PlayerNameRules.h"

namespace {

using gameplay::ChangeSkinMessage;
using gameplay::CreatePlayerMessage;
using gameplay::SessionChecks;
using gameplay::SessionLimits;
using systems::ColorType;
using systems::SimpleSkillStatus;
using systems::SkillType;
using Skills = std::vector<SimpleSkillStatus>;

SessionLimits Limits() {
  SessionLimits limits;
  limits.eyeCount = 4;
  limits.mouthCount = 2;
  limits.skillLevels = [](SkillType type) -> std::optional<std::int32_t> {
    if (type == SkillType::Giant || type == SkillType::Bomb) return 3;
    return std::nullopt;
  };
  return limits;
}

TEST(SessionChecks, APlayerRequestIsMadeSafe) {
  struct Row {
    std::string name;
    CreatePlayerMessage in;
    CreatePlayerMessage out;
  };
  const std::vector<Row> rows = {
      {"well formed, unchanged", {ColorType::Blue, 3, 1, "Ann", Skills{{SkillType::Giant, 2}}},
       {ColorType::Blue, 3, 1, "Ann", Skills{{SkillType::Giant, 2}}}},
      {"colour, faces", {static_cast<ColorType>(9), -1, 1000, "Ann", Skills{}}, {ColorType::NoColor, 0, 0, "Ann", Skills{}}},
      {"no name, no skills", {ColorType::NoColor, 0, 0, std::nullopt, std::nullopt},
       {ColorType::NoColor, 0, 0, "", std::nullopt}},
      {"skills",
       {ColorType::Yellow, 0, 0, "A",
        Skills{{SkillType::Giant, 99}, {SkillType::Giant, 1}, {static_cast<SkillType>(7), 1}, {SkillType::Bomb, -3}}},
       {ColorType::Yellow, 0, 0, "A", Skills{{SkillType::Giant, 2}, {SkillType::Bomb, 0}}}},
      {"a long name with control characters", {ColorType::Yellow, 0, 0, std::string("\x01 <size=200>") + std::string(40, 'x'), Skills{}},
       {ColorType::Yellow, 0, 0, systems::PlayerNameRules::Sanitize(std::string("\x01 <size=200>") + std::string(40, 'x')), Skills{}}},
  };
  for (const Row& row : rows) EXPECT_EQ(SessionChecks::CheckCreatePlayer(row.in, Limits()), row.out) << row.name;
}

TEST(SessionChecks, SkinChangesFromAGuestAndFromTheHost) {
  struct Row {
    std::string name;
    ChangeSkinMessage in;
    int senderSeat;
    std::optional<ChangeSkinMessage> out;
  };
  const ColorType held = ColorType::Green;
  const std::vector<Row> rows = {
      {"own seat, faces", {2, ColorType::Green, 1, 1}, 2, ChangeSkinMessage{2, held, 1, 1}},
      {"own seat, another colour: the held one", {2, ColorType::Purple, 1, 1}, 2, ChangeSkinMessage{2, held, 1, 1}},
      {"another seat", {3, ColorType::Green, 1, 1}, 2, std::nullopt},
      {"eye out of range", {2, ColorType::Green, 4, 0}, 2, std::nullopt},
      {"mouth out of range", {2, ColorType::Green, 0, -1}, 2, std::nullopt},
      {"no seat", {0, ColorType::Green, 0, 0}, -1, std::nullopt},
      {"seat 0 keeps its wish", {0, ColorType::Purple, 0, 0}, 0, ChangeSkinMessage{0, ColorType::Purple, 0, 0}},
      {"seat 0, an unknown colour", {0, static_cast<ColorType>(7), 0, 0}, 0, std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SessionChecks::CheckGuestSkin(row.in, row.senderSeat, held, Limits()), row.out) << row.name;
  }
  EXPECT_TRUE(SessionChecks::CheckHostSkin({5, ColorType::NoColor, 3, 1}, Limits()));
  EXPECT_FALSE(SessionChecks::CheckHostSkin({6, ColorType::Blue, 0, 0}, Limits()));
  EXPECT_FALSE(SessionChecks::CheckHostSkin({1, static_cast<ColorType>(5), 0, 0}, Limits()));
  EXPECT_FALSE(SessionChecks::CheckHostSkin({1, ColorType::Blue, 0, 2}, Limits()));
}

TEST(SessionChecks, APaintedCell) {
  using L = systems::DyeLayer;
  EXPECT_TRUE(SessionChecks::CheckHitGround({1, 2, 0, ColorType::NoColor, L::All}));
  EXPECT_TRUE(SessionChecks::CheckHitGround({1, 2, 0, ColorType::Purple, L::DyeObject}));
  EXPECT_TRUE(SessionChecks::CheckHitGround({1, 2, 0, ColorType::Yellow, L::Player}));
  EXPECT_FALSE(SessionChecks::CheckHitGround({1, 2, 0, static_cast<ColorType>(5), L::Player}));
  EXPECT_FALSE(SessionChecks::CheckHitGround({1, 2, 0, static_cast<ColorType>(-2), L::Player}));
  EXPECT_FALSE(SessionChecks::CheckHitGround({1, 2, 0, ColorType::Blue, static_cast<L>(3)}));
  EXPECT_FALSE(SessionChecks::CheckHitGround({1, 2, 0, ColorType::Blue, static_cast<L>(0)}));
}

}  // namespace
