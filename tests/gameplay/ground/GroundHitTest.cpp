// DoHitGroundImpl on one peer: the mode's dye-layer mask, resets, locks and flashes, and every hit it
// must drop without touching the grid.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gameplay/ground/GroundColorTexture.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Destroy.h"
#include "tests/gameplay/ground/GroundFixture.h"
#include "tests/support/HeadlessEngine.h"

namespace gameplay {
namespace {

using systems::ColorType;
using systems::DyeLayer;

class GroundHit : public testsupport::HeadlessEngineTest {
 protected:
  // The rate limit counts seconds of the log's clock; each case starts a few seconds later.
  static double now;
  GroundHit() {
    engine::Log::SetClockSource([] { return now; });
  }
  ~GroundHit() override { engine::Log::SetClockSource(nullptr); }
};
double GroundHit::now = 0.0;

TEST_F(GroundHit, TheModesLayerMasksEachHitsLayer) {
  struct Case {
    DyeLayer mode, hit;
    bool paints;
  };
  const Case cases[] = {
      {DyeLayer::Player, DyeLayer::Player, true},
      {DyeLayer::Player, DyeLayer::DyeObject, false},
      {DyeLayer::Player, DyeLayer::All, true},
      {DyeLayer::DyeObject, DyeLayer::Player, false},
      {DyeLayer::DyeObject, DyeLayer::DyeObject, true},
      {DyeLayer::DyeObject, DyeLayer::All, true},
      {DyeLayer::All, DyeLayer::Player, true},
      {DyeLayer::All, DyeLayer::DyeObject, true},
      {DyeLayer::All, DyeLayer::All, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " / " + std::to_string(static_cast<int>(c.hit)));
    GroundBlockController* ground = test::MakeGround(c.mode);
    ground->GenerateOrReset({5, 5});
    ground->DoHitGroundImpl(2, 3, 0, ColorType::Pink, c.hit);
    EXPECT_EQ(ground->Grid().Color(2, 3), c.paints ? 3 : -1);
    // A reset through the same layer obeys the same mask.
    ground->DoHitGroundImpl(2, 3, 0, ColorType::NoColor, c.hit);
    EXPECT_EQ(ground->Grid().Color(2, 3), -1);
    EXPECT_EQ(ground->Texture().Vertex(2, 3), c.paints ? 1.0f : 0.0f);
  }
}

TEST_F(GroundHit, AResetUnlocksALockedCellKeepsItsColourAndStillFlashes) {
  GroundBlockController* ground = test::MakeGround();
  ground->GenerateOrReset({5, 5});
  ground->DoHitGroundImpl(1, 1, 0, ColorType::Blue, DyeLayer::Player);
  ground->SetBlockAvailable(1, 1, false);
  ground->Texture().FillProcessor(ground->Grid(), 0, 60.0f);  // fades every flash to 0
  ASSERT_EQ(ground->Texture().Vertex(1, 1), 0.0f);
  ground->DoHitGroundImpl(1, 1, 2, ColorType::Green, DyeLayer::Player);
  EXPECT_EQ(ground->Grid().Color(1, 1), 1);
  EXPECT_EQ(ground->Texture().Vertex(1, 1), 1.0f);
  EXPECT_EQ(ground->Texture().Intensity(1, 1), 1.0f);
  ground->DoHitGroundImpl(1, 1, 2, ColorType::NoColor, DyeLayer::DyeObject);
  EXPECT_EQ(ground->Grid().Color(1, 1), -1);
  EXPECT_TRUE(ground->CheckBlockAvailable(1, 1));
  ground->DoHitGroundImpl(1, 1, 2, ColorType::Green, DyeLayer::Player);
  EXPECT_EQ(ground->Grid().Color(1, 1), 2);
  // Bounds-checked.
  ground->ResetBlock(-1, 9);
  ground->SetBlockAvailable(5, 0, false);
  EXPECT_FALSE(ground->CheckBlockAvailable(5, 0));
}

TEST_F(GroundHit, BadHitsAreDroppedWithOneRateLimitedLinePerReason) {
  struct Case {
    const char* name;
    int x, y, color, layer;
    bool grid;
    const char* logged;
  };
  const Case cases[] = {
      {"x = X", 6, 0, 0, 1, true, "outside"},     {"y = -1", 0, -1, 0, 1, true, "outside"},
      {"colour 5", 0, 0, 5, 1, true, "colour 5"}, {"layer 3", 0, 0, 0, 3, true, "layer 3"},
      {"no grid", 0, 0, 0, 1, false, "no grid"},  {"another size", 3, 5, 0, 1, true, "outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroundBlockController* ground = test::MakeGround();
    if (c.grid) ground->GenerateOrReset({6, 5});
    now += 5.0;
    const std::size_t before = Capture().Entries().size();
    for (int k = 0; k < 100; ++k) {
      ground->DoHitGroundImpl(c.x, c.y, 0, static_cast<ColorType>(c.color), static_cast<DyeLayer>(c.layer));
      now += 0.004;
    }
    const std::vector<engine::LogEntry> entries = Capture().Entries();
    std::size_t lines = 0;
    for (std::size_t i = before; i < entries.size(); ++i) {
      if (entries[i].text.find(c.logged) != std::string::npos) ++lines;
    }
    EXPECT_GE(lines, 1u);
    EXPECT_LE(lines, 2u);
    EXPECT_EQ(ground->Grid().CellsPerColor(), (std::array<int, 5>{}));
    engine::Destroy(&ground->GetNode());
    Step();
  }
}

}  // namespace
}  // namespace gameplay

namespace gameplay {
namespace {

TEST_F(GroundHit, TotalBlocksCountsEveryCleanUpOfTheSong) {
  GroundBlockController* ground = test::MakeGround();
  ground->GenerateOrReset({10, 10});
  systems::BackgroundMusic twoCodes;
  twoCodes.cleanUpTiming = {30.0f, 60.0f};
  systems::BackgroundMusic none;
  struct Case {
    bool cleanUps;
    const systems::BackgroundMusic* song;
    int total;
  };
  for (const Case& c :
       {Case{false, &twoCodes, 100}, Case{true, &twoCodes, 300}, Case{true, &none, 100}, Case{true, nullptr, 100}}) {
    ground->standaloneMode.needCleanUp = c.cleanUps;
    EXPECT_EQ(ground->TotalBlocks(c.song), c.total);
  }
}

}  // namespace
}  // namespace gameplay
