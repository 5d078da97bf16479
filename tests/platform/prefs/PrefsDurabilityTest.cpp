// Plain keys written without a Save reach the disk through the prefs module: at Shutdown, and on pause
// or focus loss, so that a process killed right after still has them.
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/core/LogCapture.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/prefs/PrefsModule.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using prefs::PrefsOpenOutcome;
using prefs::SqlitePrefsStore;

// Writes keys through a running engine without calling Save, ends the run in different ways and
// reopens the folder to see what survived. OpenShared turns the opened store into the shared
// pointer an engine config takes, and EngineOverStore puts an engine with the prefs module on top.
// The kill tests run that engine in a child process, which reports over a channel when it has
// reached the wanted point.
std::shared_ptr<prefs::PrefsStore> OpenShared(const std::filesystem::path& folder) {
  prefs::PrefsOpenResult result = SqlitePrefsStore::Open(folder);
  return std::shared_ptr<prefs::PrefsStore>(std::move(result.store));
}

// platform is declared before engine because the engine is built on a reference to it. Destruction
// runs in reverse, so the engine goes first.
struct EngineOverStore {
  explicit EngineOverStore(std::shared_ptr<prefs::PrefsStore> store) {
    engine::EngineConfig config;
    config.prefs = std::move(store);
    engine = std::make_unique<engine::Engine>(config, platform);
    engine->AddModule(std::make_unique<prefs::PrefsModule>());
  }
  engine::HeadlessPlatform platform;
  std::unique_ptr<engine::Engine> engine;
};

TEST(PrefsDurabilityTest, APlainKeyIsCommittedByShutdown) {
  engine::LogCapture capture(engine::LogCapture::Stderr::Silence);
  testsupport::TempFolder folder;
  {
    // The scope ends the engine and lets go of the store before the folder is opened again.
    EngineOverStore run(OpenShared(folder.Path()));
    run.engine->Step(1.0 / 60);
    run.engine->Prefs().SetInt("IsMusicMute", 1);
    run.engine->Shutdown();
  }
  auto reopened = OpenShared(folder.Path());
  EXPECT_EQ(reopened->GetInt("IsMusicMute"), 1);
}

TEST(PrefsDurabilityTest, APauseOrFocusLossThenKillNineKeepsThePlainKey) {
  for (const bool pause : {true, false}) {
    testsupport::TempFolder folder;
    testsupport::ChildProcess child([&](const testsupport::ChildProcess::Channel& channel) {
      engine::LogCapture quiet(engine::LogCapture::Stderr::Silence);
      EngineOverStore run(OpenShared(folder.Path()));
      run.engine->Step(1.0 / 60);
      run.engine->Prefs().SetInt("PP_IsSfxMute", 1);
      if (pause) {
        run.platform.PostPause(true);
      } else {
        run.platform.PostFocus(false);
      }
      // The posted event is handled during this step. The message after it tells the parent that
      // the commit has had its chance.
      run.engine->Step(1.0 / 60);
      channel.Send("event handled");
      // Keeps the child from leaving the lambda, where destructors could write the key and hide a
      // missing commit.
      for (;;) ::pause();
      return 0;
    });
    ASSERT_EQ(child.ReadLine(), "event handled");
    child.Kill(SIGKILL);
    // The child must be gone before the reopen, since a store held by a live process is refused.
    child.Wait();
    prefs::PrefsOpenResult result = SqlitePrefsStore::Open(folder.Path());
    ASSERT_EQ(result.outcome, PrefsOpenOutcome::Opened);
    EXPECT_EQ(result.store->GetInt("PP_IsSfxMute"), 1) << (pause ? "pause" : "focus loss");
  }
}

// The counterpart of the test above: an ordinary step commits nothing, so the key kept there is
// owed to the pause or focus event.
TEST(PrefsDurabilityTest, WithoutAnEventKillNineLosesThePlainKey) {
  testsupport::TempFolder folder;
  testsupport::ChildProcess child([&](const testsupport::ChildProcess::Channel& channel) {
    EngineOverStore run(OpenShared(folder.Path()));
    run.engine->Prefs().SetInt("plain", 1);
    run.engine->Step(1.0 / 60);
    channel.Send("stepped");
    for (;;) ::pause();
    return 0;
  });
  ASSERT_EQ(child.ReadLine(), "stepped");
  child.Kill(SIGKILL);
  child.Wait();
  prefs::PrefsOpenResult result = SqlitePrefsStore::Open(folder.Path());
  EXPECT_FALSE(result.store->HasKey("plain"));
}

}  // namespace
