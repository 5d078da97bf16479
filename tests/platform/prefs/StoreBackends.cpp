/*
 * Each back end owns the state that outlasts a store, a shared in-memory disk or a temporary
 * folder, together with the one store now open over it. Construction already calls `Reopen`, so
 * `Store` can be used as soon as `MakeBackend` returns. A later `Reopen` destroys the old store
 * first, which leaves references obtained earlier dangling.
 */
#include "tests/platform/prefs/StoreBackends.h"

#include <stdexcept>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/support/TempFolder.h"

namespace prefstest {
namespace {

class MemoryBackend final : public StoreBackend {
 public:
  MemoryBackend() : disk_(std::make_shared<prefs::MemoryPrefsDisk>()) { Reopen(); }
  prefs::PrefsStore& Reopen() override {
    store_.reset();
    store_ = std::make_unique<prefs::MemoryPrefsStore>(disk_);
    return *store_;
  }
  prefs::PrefsStore& Store() override { return *store_; }
  void SetDiskFull(bool full) override { disk_->SetFailing(full); }

 private:
  std::shared_ptr<prefs::MemoryPrefsDisk> disk_;
  std::unique_ptr<prefs::MemoryPrefsStore> store_;
};

class SqliteBackend final : public StoreBackend {
 public:
  SqliteBackend() { Reopen(); }
  prefs::PrefsStore& Reopen() override {
    store_.reset();
    prefs::PrefsOpenResult result = prefs::SqlitePrefsStore::Open(folder_.Path());
    // Any other outcome is thrown, so a test can't go on over a store that was not simply created
    // or opened.
    if (result.outcome != prefs::PrefsOpenOutcome::Fresh && result.outcome != prefs::PrefsOpenOutcome::Opened) {
      throw std::runtime_error("the test store did not open: " + std::string(prefs::OutcomeName(result.outcome)));
    }
    store_.reset(static_cast<prefs::SqlitePrefsStore*>(result.store.release()));
    return *store_;
  }
  prefs::PrefsStore& Store() override { return *store_; }
  void SetDiskFull(bool full) override {
    if (full) {
      // The limit is set on the open store, not on the folder, so a store made by a later `Reopen`
      // has not been given it. The memory back end sets its failure on the disk, which survives a
      // reopen.
      store_->SetPageLimit(static_cast<std::uint32_t>(store_->PageCount()));
    } else {
      store_->SetPageLimit(std::nullopt);
    }
  }

 private:
  // Declared before the store so that it is destroyed after it: the database closes before its
  // folder goes away.
  testsupport::TempFolder folder_;
  std::unique_ptr<prefs::SqlitePrefsStore> store_;
};

}  // namespace

std::unique_ptr<StoreBackend> MakeBackend(BackendKind kind) {
  switch (kind) {
    case BackendKind::Memory:
      return std::make_unique<MemoryBackend>();
    case BackendKind::Sqlite:
      return std::make_unique<SqliteBackend>();
  }
  // Reached only by a value outside the enumerators.
  return nullptr;
}

std::string BackendName(BackendKind kind) { return kind == BackendKind::Memory ? "Memory" : "Sqlite"; }

}  // namespace prefstest
