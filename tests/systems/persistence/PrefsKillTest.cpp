// A compound operation through the mapper, one PrefsBatch each, in a child process killed with SIGKILL
// at every commit stage and at random points: after each kill the store opens clean and the operation
// is either fully there or not at all. Without the batch the same kill breaks the invariant.
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/LogCapture.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/math/Random.h"
#include "platform/prefs/PrefsBatch.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "systems/currency/CurrencyStatus.h"
#include "systems/keyprize/KeyPrizeStatus.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/persistence/PrefsProvider.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using prefs::CommitStage;
using prefs::PrefsOpenOutcome;
using prefs::SqlitePrefsStore;
using systems::PrefsMapper;

// At 1000 coins an operation this lasts for 100,000 operations, so the amount does not run out
// during the test.
constexpr std::int32_t kStartCoins = 100'000'000;
const char* const kCoinKey = "__entity.CurrencyStatus.C_Coin.amount";
const char* const kKeyKey = "__entity.CurrencyStatus.C_Key.amount";
const char* const kListKey = "__entity.KeyPrizeStatus.__single.alreadyOpenedPrize";
const char* const kCounterKey = "n";
// One batch writes six keys: coins, keys, the three key-chest members and the counter.
constexpr int kStatementsPerCommit = 6;
// The nine points are before BEGIN, after each of the six statements, before COMMIT and after it.
// If the batch gains or loses a key, kStatementsPerCommit has to follow, or the points shift.
constexpr int kStagePoints = 3 + kStatementsPerCommit;

struct Snapshot {
  std::int32_t coins = 0;
  std::int32_t keys = 0;
  std::string list;
  std::int32_t n = 0;
};

// The store as a restart finds it; fails the test when it does not open cleanly.
Snapshot Inspect(const std::filesystem::path& folder) {
  prefs::PrefsOpenResult result = SqlitePrefsStore::Open(folder);
  EXPECT_EQ(result.outcome, PrefsOpenOutcome::Opened) << result.reason;
  // The empty snapshot has no coins, so it also fails Consistent and cannot pass for a good state.
  if (!result.store) return {};
  EXPECT_EQ(static_cast<SqlitePrefsStore&>(*result.store).IntegrityCheck(), "ok");
  Snapshot s;
  s.coins = result.store->GetInt(kCoinKey, -1);
  s.keys = result.store->GetInt(kKeyKey, -1);
  s.list = result.store->GetString(kListKey, "<none>");
  s.n = result.store->GetInt(kCounterKey, -1);
  return s;
}

// The folder must hold no file with ".corrupt-" in its name, so a store that opens after being
// replaced does not count as having survived.
bool NoCorruptFiles(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return false;
  }
  return true;
}

// Everything is derived from the number of finished operations. After two, the store must hold
// 99,998,000 coins, 6 keys and the list "__li.2". A state caught between saves fits no single
// number.
bool Consistent(const Snapshot& s) {
  const std::string list = s.n == 0 ? "<none>" : "__li." + std::to_string(s.n % 9);
  return s.coins == kStartCoins - 1000 * s.n && s.keys == 3 * s.n && s.list == list;
}

struct ChildPlan {
  bool batched = true;
  // Kill itself at this commit (counted from 1) and stage point (0 before BEGIN, 1..6 after each
  // statement, 7 before COMMIT, 8 after it).
  std::optional<std::pair<int, int>> probeKill;
  // Kill itself right after the first save of this operation (without a batch).
  std::optional<int> killAfterFirstSaveOf;
};

// The child: an engine over the store, running operations until it is killed.
int RunOperations(const std::filesystem::path& folder, const ChildPlan& plan,
                  const testsupport::ChildProcess::Channel& channel) {
  engine::LogCapture quiet(engine::LogCapture::Stderr::Silence);
  prefs::PrefsOpenResult result = SqlitePrefsStore::Open(folder);
  if (!result.store) return 2;
  // The plain pointer is taken before the store moves into the engine's config below. It points to
  // the same object, which the config's shared pointer then owns.
  auto* sqlite = static_cast<SqlitePrefsStore*>(result.store.get());
  int commits = 0;
  if (plan.probeKill) {
    sqlite->SetCommitProbe([&](CommitStage stage, int statement) {
      // A commit is counted when it begins, so all its later stages carry the same number and can
      // be matched against the plan.
      if (stage == CommitStage::BeforeBegin) ++commits;
      if (commits != plan.probeKill->first) return;
      // Statements count from 0, so the one numbered 2 is point 3. Before COMMIT is point 7 and
      // after it is point 8.
      const int point = stage == CommitStage::BeforeBegin      ? 0
                        : stage == CommitStage::AfterStatement ? 1 + statement
                        : stage == CommitStage::BeforeCommit   ? 1 + kStatementsPerCommit
                                                               : 2 + kStatementsPerCommit;
      // SIGKILL cannot be caught: no destructor runs and nothing is flushed, so only what the
      // store has already written remains.
      if (point == plan.probeKill->second) ::raise(SIGKILL);
    });
  }
  engine::HeadlessPlatform platform;
  engine::EngineConfig config;
  config.prefs = std::shared_ptr<prefs::PrefsStore>(std::move(result.store));
  engine::Engine world(config, platform);
  engine::EngineScope scope(world);

  systems::CurrencyStatus coins;
  // The currency type is part of the storage key (C_Coin, C_Key), so it must be set before the
  // load.
  coins.currencyData.type = systems::CurrencyType::Coin;
  PrefsMapper::Load(coins);
  systems::CurrencyStatus keys;
  keys.currencyData.type = systems::CurrencyType::Key;
  PrefsMapper::Load(keys);
  auto keyPrize = PrefsMapper::Load<systems::KeyPrizeStatus>();
  // The counter continues from the stored value, so each new child carries on where the last one
  // was killed.
  std::int32_t n = systems::PrefsProvider::GetInt(kCounterKey, 0);

  for (int op = 1;; ++op) {
    auto operation = [&] {
      coins.SetAmount(coins.GetAmount() - 1000);
      PrefsMapper::Save(coins);
      // An empty optional equals no number, so plans without this kill pass straight through.
      if (plan.killAfterFirstSaveOf == op) ::raise(SIGKILL);
      keys.SetAmount(keys.GetAmount() + 3);
      PrefsMapper::Save(keys);
      ++n;
      // The list is always replaced by one item derived from n, which ties it to the counter:
      // after 10 operations it holds 1.
      keyPrize.alreadyOpenedPrize = {n % 9};
      PrefsMapper::Save(keyPrize);
      systems::PrefsProvider::SetInt(kCounterKey, n);
      systems::PrefsProvider::Save();
    };
    if (plan.batched) {
      // The batch ends with this block, before the line is sent below. An announced operation is
      // therefore already committed.
      prefs::PrefsBatch batch;
      operation();
    } else {
      operation();
    }
    channel.Send("op " + std::to_string(op));
  }
}

class PrefsKillTest : public ::testing::Test {
 protected:
  // The store is created and filled here, then goes out of scope with the result, so a child opens
  // it as an existing store.
  void SetUp() override {
    prefs::PrefsOpenResult result = SqlitePrefsStore::Open(folder_.Path());
    ASSERT_EQ(result.outcome, PrefsOpenOutcome::Fresh);
    result.store->SetInt(kCoinKey, kStartCoins);
    result.store->SetInt(kKeyKey, 0);
    ASSERT_TRUE(result.store->Save());
  }

  engine::LogCapture capture_{engine::LogCapture::Stderr::Silence};
  testsupport::TempFolder folder_;
};

TEST_F(PrefsKillTest, EveryKillLeavesWholeOperations) {
  // The fixed seed repeats the same plans in every run, though the exact moment of an outside kill
  // still varies.
  engine::Random random(20240102);
  std::vector<bool> stageCovered(kStagePoints, false);
  std::int32_t lastN = 0;
  int probeRounds = 0;
  for (int round = 0; round < 200; ++round) {
    ChildPlan plan;
    int announcedTarget = 0;
    // Even rounds let the child kill itself at a chosen stage; odd rounds kill it from outside at
    // no particular point. The 100 even rounds go through the nine points in turn, so each comes
    // up at least 11 times.
    if (round % 2 == 0) {
      const int point = probeRounds++ % kStagePoints;
      plan.probeKill = std::make_pair(random.Range(1, 6), point);
      stageCovered[static_cast<std::size_t>(point)] = true;
    } else {
      announcedTarget = random.Range(1, 12);
    }
    testsupport::ChildProcess child(
        [&](const testsupport::ChildProcess::Channel& channel) { return RunOperations(folder_.Path(), plan, channel); });
    if (!plan.probeKill) {
      // Waiting for some announcements makes sure the child is at work before the kill, which then
      // lands wherever the next operation happens to be.
      for (int seen = 0; seen < announcedTarget; ++seen) {
        if (!child.ReadLine()) break;
      }
      child.Kill(SIGKILL);
    }
    const int status = child.Wait();
    // This also rejects a child that ended by itself, for example with 2 because the store did not
    // open.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << " status " << status;

    const Snapshot s = Inspect(folder_.Path());
    ASSERT_TRUE(Consistent(s)) << "round " << round << ": n " << s.n << ", coins " << s.coins << ", keys " << s.keys
                               << ", list " << s.list;
    // The folder is shared by all rounds, so the counter may only stay or grow. A drop would mean
    // that a committed operation was lost.
    ASSERT_GE(s.n, lastN) << "round " << round;
    lastN = s.n;
    ASSERT_TRUE(NoCorruptFiles(folder_.Path())) << "round " << round;
  }
  for (int point = 0; point < kStagePoints; ++point) EXPECT_TRUE(stageCovered[static_cast<std::size_t>(point)]) << point;
  // Guards against passing on idle children: over the rounds more than a hundred operations must
  // really have been stored.
  EXPECT_GT(lastN, 100);
}

TEST_F(PrefsKillTest, WithoutTheBatchAKillBetweenSavesBreaksTheInvariant) {
  ChildPlan plan;
  plan.batched = false;
  // Two operations finish, and the third dies after its coins are saved but before its keys and
  // counter.
  plan.killAfterFirstSaveOf = 3;
  testsupport::ChildProcess child(
      [&](const testsupport::ChildProcess::Channel& channel) { return RunOperations(folder_.Path(), plan, channel); });
  child.Wait();
  const Snapshot s = Inspect(folder_.Path());
  EXPECT_EQ(s.n, 2);
  // The coins have gone down three times while the counter says two: 99,997,000 where Consistent
  // expects 99,998,000.
  EXPECT_FALSE(Consistent(s)) << "coins " << s.coins << ", keys " << s.keys;
}

}  // namespace
