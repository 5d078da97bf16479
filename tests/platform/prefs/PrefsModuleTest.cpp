// The engine's store and the module that commits it when progress could otherwise be lost.
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/LogCapture.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PrefsBatch.h"
#include "platform/prefs/PrefsModule.h"

namespace {

using prefs::MemoryPrefsDisk;
using prefs::MemoryPrefsStore;

// Writes a key from its OnQuit, as a component saving its state at exit would.
class QuitWriter : public engine::Cloneable<QuitWriter, engine::Behaviour> {
 protected:
  // Writes through the current engine's store and never calls Save, so the value lasts only if
  // something commits after OnQuit.
  void OnQuit() override { engine::CurrentEngine().Prefs().SetInt("fromOnQuit", 1); }
};

// The test keeps its own pointer to the disk, so it can count transactions and open a second store
// on it. engine_ is declared last and so is destroyed before the platform it refers to.
class PrefsModuleTest : public ::testing::Test {
 protected:
  PrefsModuleTest() : disk_(std::make_shared<MemoryPrefsDisk>()) {
    engine::EngineConfig config;
    config.prefs = std::make_shared<MemoryPrefsStore>(disk_);
    engine_ = std::make_unique<engine::Engine>(config, platform_);
    engine_->AddModule(std::make_unique<prefs::PrefsModule>());
  }
  engine::Engine& E() { return *engine_; }
  const MemoryPrefsDisk& Disk() const { return *disk_; }

  engine::LogCapture capture_{engine::LogCapture::Stderr::Silence};
  engine::HeadlessPlatform platform_;
  std::shared_ptr<MemoryPrefsDisk> disk_;
  std::unique_ptr<engine::Engine> engine_;
};

// Without a configured store, two engines in one process must not see each other's keys.
TEST(EnginePrefsTest, AnEngineWithoutAStoreGetsItsOwnMemoryStore) {
  engine::HeadlessPlatform platform;
  engine::Engine a(engine::EngineConfig{}, platform);
  engine::Engine b(engine::EngineConfig{}, platform);
  a.Prefs().SetInt("k", 1);
  EXPECT_NE(dynamic_cast<MemoryPrefsStore*>(&a.Prefs()), nullptr);
  EXPECT_FALSE(b.Prefs().HasKey("k"));
}

TEST_F(PrefsModuleTest, PlainWritesStayUncommittedDuringFrames) {
  E().Prefs().SetInt("plain", 1);
  for (int i = 0; i < 3; ++i) E().Step(1.0 / 60);
  // Frames alone never commit: the key is still pending after three steps.
  EXPECT_EQ(Disk().Transactions(), 0u);
}

TEST_F(PrefsModuleTest, PauseAndFocusLossCommit) {
  struct Case {
    const char* name;
    // A pointer to member function lets one table drive both kinds of event. The flag's sense
    // differs: true means paused for PostPause, while false means focus lost for PostFocus.
    void (engine::HeadlessPlatform::*post)(bool);
    bool flag;
    bool commits;
  };
  const Case cases[] = {{"pause", &engine::HeadlessPlatform::PostPause, true, true},
                        {"resume", &engine::HeadlessPlatform::PostPause, false, false},
                        {"focus loss", &engine::HeadlessPlatform::PostFocus, false, true},
                        {"focus gain", &engine::HeadlessPlatform::PostFocus, true, false}};
  int key = 0;
  for (const Case& c : cases) {
    const auto before = Disk().Transactions();
    // A new key per case makes sure there is something pending, so a count of 0 means the event
    // did not commit.
    E().Prefs().SetInt("k" + std::to_string(++key), 1);
    (platform_.*c.post)(c.flag);
    // The posted event takes effect in the next step.
    E().Step(1.0 / 60);
    EXPECT_EQ(Disk().Transactions() - before, c.commits ? 1u : 0u) << c.name;
    E().Prefs().Save();  // leave nothing pending for the next case
  }
}

TEST_F(PrefsModuleTest, ShutdownCommitsWhatComponentsWroteInOnQuit) {
  E().Prefs().SetInt("plain", 7);
  {
    // Node::Create takes no engine, so the scope has to make this one current first.
    engine::EngineScope scope(E());
    engine::Node::Create("writer")->AddComponent<QuitWriter>();
  }
  E().Step(1.0 / 60);
  E().Shutdown();
  // A second store on the same disk sees committed data and nothing of the first store's memory.
  MemoryPrefsStore reopened(disk_);
  EXPECT_EQ(reopened.GetInt("plain"), 7);
  // Proves the order within Shutdown: OnQuit runs first and the commit follows.
  EXPECT_EQ(reopened.GetInt("fromOnQuit"), 1);
}

TEST_F(PrefsModuleTest, ABatchOpenAtTheEndOfAFrameIsAnError) {
  // Held by pointer so that the test can close the batch between two frames.
  auto batch = std::make_unique<prefs::PrefsBatch>(E().Prefs());
  E().Step(1.0 / 60);
  EXPECT_TRUE(capture_.Contains(engine::LogLevel::Error, "PrefsBatch still open at the end of the frame"));
  batch.reset();
  // Removes the error of the first frame, so the count below speaks for the second frame alone.
  capture_.Clear();
  E().Step(1.0 / 60);
  EXPECT_EQ(capture_.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
