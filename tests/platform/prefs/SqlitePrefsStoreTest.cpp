// The on-disk store's commits: their stages, failures, and what a process that dies leaves behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/core/LogCapture.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using prefs::CommitStage;
using prefs::PrefsOpenOutcome;
using prefs::SqlitePrefsStore;

// Takes ownership out of the result and downcasts it, because the tests need calls such as
// `SetCommitProbe` and `SetPageLimit` on the concrete type. A wrong outcome marks the test as
// failed but does not stop it here.
std::unique_ptr<SqlitePrefsStore> OpenStore(const std::filesystem::path& folder) {
  prefs::PrefsOpenResult result = SqlitePrefsStore::Open(folder);
  EXPECT_TRUE(result.outcome == PrefsOpenOutcome::Fresh || result.outcome == PrefsOpenOutcome::Opened);
  return std::unique_ptr<SqlitePrefsStore>(static_cast<SqlitePrefsStore*>(result.store.release()));
}

class SqlitePrefsStoreTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the capture outlives the folder, and stores local
  // to a test body are gone before both.
  engine::LogCapture capture_{engine::LogCapture::Stderr::Silence};
  testsupport::TempFolder folder_;
};

TEST_F(SqlitePrefsStoreTest, TheProbeSeesEveryStageInOrder) {
  auto store = OpenStore(folder_.Path());
  std::vector<std::pair<CommitStage, int>> seen;
  store->SetCommitProbe([&](CommitStage stage, int statement) { seen.emplace_back(stage, statement); });
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->DeleteAll();
  store->SetInt("c", 3);
  store->DeleteKey("zz");
  ASSERT_TRUE(store->Save());
  // The earlier writes of a and b produce no statements, since the wipe supersedes them. Deleting
  // the absent key zz still counts as one. Stages that belong to no statement report -1.
  const std::vector<std::pair<CommitStage, int>> expected = {
      {CommitStage::BeforeBegin, -1},   {CommitStage::AfterStatement, 0},  // the wipe
      {CommitStage::AfterStatement, 1}, {CommitStage::AfterStatement, 2},  // c, zz
      {CommitStage::BeforeCommit, -1},  {CommitStage::AfterCommit, -1}};
  EXPECT_EQ(seen, expected);
}

TEST_F(SqlitePrefsStoreTest, AFullDiskIsLoggedOncePerDistinctErrorUntilACommitSucceeds) {
  auto store = OpenStore(folder_.Path());
  store->SetInt("small", 1);
  ASSERT_TRUE(store->Save());
  const std::string big(1 << 20, 'z');
  for (int round = 0; round < 2; ++round) {
    capture_.Clear();
    // Pins the file at its present size, so a 1 MiB value can't fit. The count is read again each
    // round because the previous round's value has made the file grow.
    store->SetPageLimit(static_cast<std::uint32_t>(store->PageCount()));
    store->SetString("big" + std::to_string(round), big);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    // Three failed saves give one log entry. The second round logs again because the first one
    // ended with a successful commit.
    EXPECT_EQ(capture_.Count(engine::LogLevel::Error), 1u) << round;
    EXPECT_TRUE(capture_.Contains(engine::LogLevel::Error, "full")) << round;
    // A failed commit must not lose the pending value: it stays readable, and the save after the
    // limit is lifted writes it.
    EXPECT_EQ(store->GetString("big" + std::to_string(round)), big);
    store->SetPageLimit(std::nullopt);
    EXPECT_TRUE(store->Save());
  }
  store.reset();
  auto again = OpenStore(folder_.Path());
  // The three keys are small, big0 and big1.
  EXPECT_EQ(again->KeyCount(), 3u);
  EXPECT_EQ(again->IntegrityCheck(), "ok");
}

TEST_F(SqlitePrefsStoreTest, AChildThatExitsWithoutSavingLeavesOnlyWhatItCommitted) {
  testsupport::ChildProcess child([&](const testsupport::ChildProcess::Channel&) {
    auto store = OpenStore(folder_.Path());
    store->SetInt("saved", 1);
    if (!store->Save()) return 1;
    // A new key, an overwrite and a wipe are all left pending. `_exit` runs no destructors, so the
    // store gets no chance to act on them while closing.
    store->SetInt("unsaved", 2);
    store->SetInt("saved", 3);
    store->DeleteAll();
    ::_exit(0);
  });
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // Opened is required here, because a Fresh store would mean that the child's committed file was
  // not found.
  prefs::PrefsOpenResult result = SqlitePrefsStore::Open(folder_.Path());
  ASSERT_EQ(result.outcome, PrefsOpenOutcome::Opened);
  EXPECT_EQ(result.store->GetInt("saved"), 1);
  EXPECT_FALSE(result.store->HasKey("unsaved"));
}

TEST_F(SqlitePrefsStoreTest, ACommitSurvivesKillNine) {
  testsupport::ChildProcess child([&](const testsupport::ChildProcess::Channel& channel) {
    auto store = OpenStore(folder_.Path());
    for (int i = 0; i < 50; ++i) {
      store->SetInt("n", i);
      if (!store->Save()) return 1;
    }
    // Sent only after the last save has returned, so the parent can't kill the child before all 50
    // commits are done; the last one wrote 49.
    channel.Send("committed");
    for (;;) ::pause();
    return 0;
  });
  ASSERT_EQ(child.ReadLine(), "committed");
  // SIGKILL can't be caught, so no cleanup runs in the child. Waiting ensures that the process is
  // gone before the parent opens the same folder.
  child.Kill(SIGKILL);
  child.Wait();
  auto store = OpenStore(folder_.Path());
  EXPECT_EQ(store->GetInt("n"), 49);
  EXPECT_EQ(store->IntegrityCheck(), "ok");
}

}  // namespace
