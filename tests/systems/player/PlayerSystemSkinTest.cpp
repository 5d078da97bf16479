// Face-skin unlocks of PlayerSystem: coins, advertisements and Direct skins, and what a restart keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/loop/Destroy.h"
#include "platform/engine/loop/Reachability.h"
#include "services/ads/AdFactory.h"
#include "tests/support/GameSystemsTest.h"

namespace {

using systems::CurrencyType;
using testsupport::GameSystemsTest;

class PlayerSystemSkinTest : public GameSystemsTest {
 protected:
  // GetSkinStatus returns null for an unknown id and the result is dereferenced here, so pass only
  // ids that exist in the test content.
  systems::SkinStatus& Skin(const std::string& id) { return *world.Player().GetSkinStatus(id); }
  std::string Stored(const std::string& entity, const std::string& id) {
    return world.Store().GetString("__entity." + entity + "." + id + ".isUnlock");
  }
};

// E_01 costs 50 coins, and having exactly that much is enough.
TEST_F(PlayerSystemSkinTest, ACoinUnlockChargesOnceAndCommitsOnce) {
  world.SetAmount(CurrencyType::Coin, 50);
  // Taken after the coins are set, so the setup does not count towards the one commit expected of
  // the unlock.
  const auto commits = world.Commits();
  int callbacks = 0;
  Skin("E_01").TryToUnlock([&] {
    ++callbacks;
    // The change is applied and saved before the callback.
    EXPECT_EQ(Stored("EyeStatus", "E_01"), "__bool.True");
  });
  EXPECT_TRUE(Skin("E_01").IsUnlock());
  EXPECT_EQ(world.Amount(CurrencyType::Coin), 0);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(world.Commits(), commits + 1);
  EXPECT_EQ(Stored("EyeStatus", "E_01"), "__bool.True");

  // There are now more than enough coins, so only the skin's unlocked state can stop a second
  // charge. The repeated call also skips the callback and the commit.
  world.SetAmount(CurrencyType::Coin, 500);
  const auto again = world.Commits();
  Skin("E_01").TryToUnlock([&] { ++callbacks; });
  EXPECT_EQ(world.Amount(CurrencyType::Coin), 500);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(world.Commits(), again);

  // The restarted system has to read the unlock and the coins back from the store.
  world.Restart();
  EXPECT_TRUE(Skin("E_01").IsUnlock());
  EXPECT_EQ(world.Amount(CurrencyType::Coin), 500);
}

// 49 is one coin short of the price. The missing key at the end shows that not even a locked state
// was written.
TEST_F(PlayerSystemSkinTest, TooFewCoinsChangeNothing) {
  world.SetAmount(CurrencyType::Coin, 49);
  const auto commits = world.Commits();
  bool called = false;
  Skin("E_01").TryToUnlock([&] { called = true; });
  EXPECT_FALSE(Skin("E_01").IsUnlock());
  EXPECT_FALSE(called);
  EXPECT_EQ(world.Amount(CurrencyType::Coin), 49);
  EXPECT_EQ(world.Commits(), commits);
  EXPECT_FALSE(world.Store().HasKey("__entity.EyeStatus.E_01.isUnlock"));
}

// IsUnlock() is true for a Direct skin while its isUnlock field is still false, so code that asks
// whether a skin can be used has to call the method. TryToUnlock changes nothing here, and the
// stored text stays as it was.
TEST_F(PlayerSystemSkinTest, ADirectSkinIsUnlockedWhateverIsStored) {
  world.Store().SetString("__entity.EyeStatus.E_00.isUnlock", "__bool.False");
  world.Restart();
  EXPECT_FALSE(Skin("E_00").isUnlock);
  EXPECT_TRUE(Skin("E_00").IsUnlock());
  Skin("E_00").TryToUnlock();
  EXPECT_EQ(world.Store().GetString("__entity.EyeStatus.E_00.isUnlock"), "__bool.False");
}

TEST_F(PlayerSystemSkinTest, AnAdvertisementUnlocksAtItsSuccessFrame) {
  std::vector<std::string> analytics;
  auto connection = services::AdFactory::Instance()->OnAdAnalysic.Connect(
      [&](const std::string& text) { analytics.push_back(text); });
  const long long requested = world.Frame();
  bool called = false;
  Skin("M_01").TryToUnlock([&] { called = true; });
  // The event is sent inside TryToUnlock, before any frame has run.
  EXPECT_EQ(analytics, std::vector<std::string>{"unlockskin_none_none"});
  // The limit of 40 frames ends the loop if no answer comes. The skin is checked before each step,
  // so it must not unlock in an earlier frame than the callback.
  while (!called && world.Frame() < requested + 40) {
    EXPECT_FALSE(Skin("M_01").IsUnlock());
    world.Step();
  }
  // One second, then one frame of the empty provider.
  EXPECT_EQ(world.Frame(), requested + 9);
  EXPECT_TRUE(Skin("M_01").IsUnlock());
  EXPECT_EQ(Stored("MouthStatus", "M_01"), "__bool.True");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "No advertisement provider installed"));
  world.Restart();
  EXPECT_TRUE(Skin("M_01").IsUnlock());
}

TEST_F(PlayerSystemSkinTest, AnAdvertisementWithoutNetworkLeavesTheSkinLocked) {
  engine::Reachability::SetNetworkReachable(false);
  bool called = false;
  Skin("M_01").TryToUnlock([&] { called = true; });
  // Success would come after nine frames, so 40 leave no doubt that no answer is on its way.
  world.StepFrames(40);
  EXPECT_FALSE(called);
  EXPECT_FALSE(Skin("M_01").IsUnlock());
  EXPECT_FALSE(world.Store().HasKey("__entity.MouthStatus.M_01.isUnlock"));
}

TEST_F(PlayerSystemSkinTest, AnAnswerAfterTheSystemIsGoneIsDropped) {
  bool called = false;
  Skin("M_01").TryToUnlock([&] { called = true; });
  // Two frames are well before the answer at frame nine, and the 20 frames after the removal go
  // past it.
  world.StepFrames(2);
  // The system goes while the advertisement runs: its late Success must not touch it.
  engine::DestroyImmediate(&world.Player());
  world.StepFrames(20);
  EXPECT_FALSE(called);
  // The store is checked directly, because Skin() would need the system that has just been
  // destroyed.
  EXPECT_FALSE(world.Store().HasKey("__entity.MouthStatus.M_01.isUnlock"));
}

TEST_F(PlayerSystemSkinTest, LockedSkinsAreListedAndEachCanBePicked) {
  EXPECT_FALSE(world.Player().IsAllSkinUnlocked());
  std::set<std::string> seen;
  // With two locked skins, 100 draws make it practically certain that both appear. The exact set
  // also shows that skins already unlocked are not drawn.
  for (int i = 0; i < 100; ++i) seen.insert(world.Player().GetRandomOneNotUnlockSkin());
  EXPECT_EQ(seen, (std::set<std::string>{"E_01", "M_01"}));
  // DirectUnlock and Unlock both take a skin off the locked list, and with none left the random
  // pick is an empty string.
  Skin("M_01").DirectUnlock();
  EXPECT_EQ(world.Player().GetRandomOneNotUnlockSkin(), "E_01");
  Skin("E_01").Unlock();
  EXPECT_TRUE(world.Player().IsAllSkinUnlocked());
  EXPECT_EQ(world.Player().GetRandomOneNotUnlockSkin(), "");
}

TEST_F(PlayerSystemSkinTest, SkinLookupsByIdAndIndex) {
  EXPECT_EQ(world.Player().GetSkinStatus("M_01")->data.unlockMethod, systems::UnlockMethod::Ad);
  EXPECT_EQ(world.Player().GetSkinStatus("E_09"), nullptr);
  const systems::CharacterSkinData& skins = world.Player().SkinData();
  EXPECT_EQ(skins.GetEyeIndexById("E_01"), 1);
  // An unknown id gives index 0, the same as the first eye, so the index does not tell whether the
  // id exists. GetSkinStatus does, by returning null.
  EXPECT_EQ(skins.GetEyeIndexById("E_77"), 0);
  EXPECT_EQ(skins.GetMouthIndexById("M_01"), 1);
  std::set<int> eyes;
  for (int i = 0; i < 50; ++i) eyes.insert(skins.GetRandomEye());
  EXPECT_EQ(eyes, (std::set<int>{0, 1}));
}

}  // namespace
