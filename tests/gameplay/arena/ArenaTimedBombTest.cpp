// The timed bomb and the players' painting skills with the real templates, between a host and a guest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/arena/ArenaItemTemplates.h"
#include "gameplay/arena/SkillObjectSetup.h"
#include "gameplay/arena/items/BonusObjectTimerTrigger.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/RigidBody.h"
#include "tests/gameplay/arena/ArenaFixture.h"

namespace {

using gameplay::BonusObjectTimerTrigger;
using systems::ColorType;
using systems::SkillType;
using testsupport::ArenaFixture;

// Appends the text when it changed.
void Note(std::vector<std::string>& seen, const std::string& text) {
  if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
}

class ArenaTimedBomb : public ArenaFixture {};

TEST_F(ArenaTimedBomb, AThreeSecondCountDownShowsTwoOneZeroEverywhereThenPaints) {
  utility::PoolableObject* bomb = Spawn("skill/TimeBomb", {2.0f, 0.0f, -1.0f});
  ASSERT_NE(bomb, nullptr);
  Frame(6);
  auto* copy = GuestCopy<BonusObjectTimerTrigger>(*bomb);
  ASSERT_NE(copy, nullptr);
  auto* timer = bomb->GetComponent<BonusObjectTimerTrigger>();
  Host().Do([&] { gameplay::SkillObjectSetup().SetupTimeBomb(bomb->GetNode(), 4.0f, 3, ColorType::Pink); });
  std::vector<std::string> host, guest;
  for (int f = 0; f < 160 && Out(&bomb->GetNode()); ++f) {
    Note(host, timer->timeText);
    Note(guest, copy->timeText);
    Frame();
  }
  Frame(10);
  Note(guest, copy->timeText);
  EXPECT_EQ(host, (std::vector<std::string>{"2", "1", "0"}));
  EXPECT_EQ(guest, (std::vector<std::string>{"2", "1", "0"}));
  EXPECT_FALSE(Out(&bomb->GetNode()));
  Frame(50);  // the blob of radius 4 grows for 1 s
  EXPECT_EQ(CellsOf(Host(), ColorType::Pink), SphereCells({2.0f, 1.5f, -1.0f}, 2.0));
  EXPECT_EQ(CellsOf(Guest(), ColorType::Pink), CellsOf(Host(), ColorType::Pink));
}

class ArenaPlayerSkills : public ArenaFixture {
 protected:
  void SetUp() override {
    Start([](testsupport::SessionPeerOptions& o) {
      o.editContent = [](testsupport::SystemsContent& c) {
        content::DefineArenaItemTemplates();
        for (const auto& [type, name] :
             {std::pair{SkillType::Bomb, "skill/Bomb"}, std::pair{SkillType::TimeBomb, "skill/TimeBomb"},
              std::pair{SkillType::Shoot, "skill/Shoot"}}) {
          c.Skill(type)->template_ = engine::Template::Find(name);
          c.Skill(type)->skillLevels = {{6.0f, 10, 1.0f}};
        }
      };
    });
  }
  gameplay::PlayerController& Local(engine::Vec3 at) {
    gameplay::PlayerController* p = Host().Registry().GetPlayer(0);
    Host().Do([&] {
      p->GetTransform().SetPosition(at);
      p->GetTransform().SetRotation(engine::Quat::Identity());
      if (physics::RigidBody* body = p->Body()) body->SetPosition(at);
    });
    return *p;
  }
};

TEST_F(ArenaPlayerSkills, BombTimedBombsAndShotPaintTheHostsGridInThePlayersColour) {
  gameplay::PlayerController& p = Local({-8.0f, 0.0f, -8.0f});
  const ColorType colour = p.skin_color.Get();
  ASSERT_NE(colour, ColorType::NoColor);
  Host().Do([&] { p.CmdBomb(); });
  Frame(25);
  const std::size_t afterBomb = CellsOf(Host(), colour).size();
  EXPECT_EQ(CellsOf(Host(), colour), SphereCells({-8.0f, 1.5f, -8.0f}, 3.0));

  Local({6.0f, 0.0f, -8.0f});
  Host().Do([&] { p.CmdShoot(); });
  Frame(60);
  const std::size_t afterShot = CellsOf(Host(), colour).size();
  EXPECT_GT(afterShot, afterBomb + 20);

  // The player paints where it stands too.
  Local({8.0f, 0.0f, 8.0f});
  Frame(2);
  const std::size_t standing = CellsOf(Host(), colour).size();
  Host().Do([&] { p.CmdTimerBomb(); });
  Frame(50);
  EXPECT_EQ(CellsOf(Host(), colour).size(), standing);  // still counting down
  Frame(300);
  EXPECT_GT(CellsOf(Host(), colour).size(), afterShot + 20);
  EXPECT_EQ(static_cast<int>(CellsOf(Host(), colour).size()), PaintedCells(Host()));
  EXPECT_EQ(CellsOf(Guest(), colour), CellsOf(Host(), colour));
}

}  // namespace
