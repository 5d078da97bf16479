// What opening the store makes of files the test leaves in the data folder, and what it leaves on disk:
// one row per case, each checking the outcome, the message and every file's checksum afterwards. The
// wrong-type rows go on to load an entity through the mapper.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "platform/engine/core/LogCapture.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "systems/persistence/EnginePrefsProvider.h"
#include "systems/persistence/PrefsMapper.h"
#include "systems/persistence/PrefsProvider.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/SqliteFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/systems/persistence/TestEntities.h"

namespace {

namespace fs = std::filesystem;
using prefs::PrefsOpenOutcome;
using prefs::SqlitePrefsStore;

// What the folder holds afterwards.
enum class Files {
  Untouched,   // every entry as it was
  MovedAside,  // every file as it was, under the moved-aside name; a fresh prefs.db beside them
  Replaced,    // a fresh store in place of what SQLite recovered; nothing moved aside
};

struct StoreCase {
  const char* name;
  std::function<void(const fs::path& folder)> make;
  PrefsOpenOutcome outcome;
  // A part of the reason or of a logged line.
  const char* message;
  Files files;
  // Unreadable only to a user other than root.
  bool needsNonRoot = false;
  // The AllKinds member that must keep its constructor value after a load.
  const char* keptMember = nullptr;
};

void PrintTo(const StoreCase& row, std::ostream* out) { *out << row.name; }

const std::string kNewer = "PRAGMA user_version = 2";

void WrongTypeRow(const fs::path& folder, const std::function<void(prefs::PrefsStore&)>& put) {
  prefs::PrefsOpenResult result = SqlitePrefsStore::Open(folder);
  put(*result.store);
  if (!result.store->Save()) throw std::runtime_error("WrongTypeRow: save failed");
}

const StoreCase kCases[] = {
    {"NewerStoreWithALiveWal",
     [](const fs::path& f) {
       prefstest::MakeLiveWalDatabase(f / "prefs.db", {prefstest::kOurId, kNewer, prefstest::kOurTable,
                                                       "INSERT INTO prefs VALUES('k', 0, 1)"});
     },
     PrefsOpenOutcome::Refused, "written by a newer murlo", Files::Untouched},
    {"NewerStoreInWalModeWithoutAWal",
     [](const fs::path& f) {
       prefstest::MakeRawDatabase(f / "prefs.db", {"PRAGMA journal_mode = WAL", prefstest::kOurId, kNewer,
                                                   prefstest::kOurTable});
     },
     PrefsOpenOutcome::Refused, "written by a newer murlo", Files::Untouched},
    {"DamagedStoreWithALiveWal",
     [](const fs::path& f) {
       prefstest::MakeLiveWalDatabase(f / "prefs.db",
                                      {"PRAGMA application_id = 1234", "PRAGMA user_version = 1", prefstest::kOurTable});
     },
     PrefsOpenOutcome::MovedAside, "another application", Files::MovedAside},
    {"Mode000",
     [](const fs::path& f) {
       prefstest::MakeGoodStore(f, 3);
       fs::permissions(f / "prefs.db", fs::perms::none);
     },
     PrefsOpenOutcome::Unusable, "progress will not be saved in this run", Files::Untouched, true},
    {"AFolderNamedPrefsDb",
     [](const fs::path& f) {
       fs::create_directory(f / "prefs.db");
       prefstest::WriteBytes(f / "prefs.db" / "inside", "kept");
     },
     PrefsOpenOutcome::Unusable, "is not a regular file", Files::Untouched},
    {"AFifoNamedPrefsDb", [](const fs::path& f) { ::mkfifo((f / "prefs.db").c_str(), 0600); },
     PrefsOpenOutcome::Unusable, "progress will not be saved in this run", Files::Untouched},
    {"AnEmptyFileBesideALiveWal",
     [](const fs::path& f) {
       prefstest::MakeLiveWalDatabase(f / "prefs.db", {prefstest::kOurId, "PRAGMA user_version = 1",
                                                       prefstest::kOurTable, "INSERT INTO prefs VALUES('k', 0, 1)"});
       fs::resize_file(f / "prefs.db", 0);
     },
     PrefsOpenOutcome::MovedAside, "prefs.db-wal beside it holds", Files::MovedAside},
    {"AFirstStartKilledInItsSchemaTransaction", prefstest::MakeInterruptedFirstStart, PrefsOpenOutcome::Fresh, "",
     Files::Replaced},
    {"AStringUnderAnIntMember",
     [](const fs::path& f) {
       WrongTypeRow(f, [](prefs::PrefsStore& s) { s.SetString("__entity.AllKinds.__single.number", "7"); });
     },
     PrefsOpenOutcome::Opened, "cannot read __entity.AllKinds.__single.number: it holds a string, not an int",
     Files::Untouched, false, "number"},
    {"AnIntUnderAFloatMember",
     [](const fs::path& f) {
       WrongTypeRow(f, [](prefs::PrefsStore& s) { s.SetInt("__entity.AllKinds.__single.real", 3); });
     },
     PrefsOpenOutcome::Opened, "cannot read __entity.AllKinds.__single.real: it holds an int, not a float",
     Files::Untouched, false, "real"},
    {"AFloatUnderAStringMember",
     [](const fs::path& f) {
       WrongTypeRow(f, [](prefs::PrefsStore& s) { s.SetFloat("__entity.AllKinds.__single.text", 1.5f); });
     },
     PrefsOpenOutcome::Opened, "cannot read __entity.AllKinds.__single.text: it holds a float, not a string",
     Files::Untouched, false, "text"},
};

class PrefsFileOutcomeTest : public testsupport::HeadlessEngineTest, public ::testing::WithParamInterface<StoreCase> {
 protected:
  // The reason and every logged line, one text.
  std::string Said(const std::string& reason) {
    std::string said = reason;
    for (const engine::LogEntry& entry : Capture().Entries()) said += " | " + entry.text;
    return said;
  }

  testsupport::TempFolder folder_;
};

// The constructor value of an AllKinds member, compared with a loaded one.
bool KeptConstructorValue(const mappertest::AllKinds& loaded, const std::string& member) {
  const mappertest::AllKinds fresh;
  if (member == "number") return loaded.number == fresh.number;
  if (member == "real") return loaded.real == fresh.real;
  return loaded.text == fresh.text;
}

// Root reads a file of mode 000, so the open runs in a child that gave up root; the folder is left
// writable to it, so that only the file keeps it out. Answers the outcome's name and what was said, or
// nullopt when root cannot be given up here.
std::optional<std::pair<std::string, std::string>> OpenAsNobody(const fs::path& folder) {
  fs::permissions(folder, fs::perms::all);
  testsupport::ChildProcess child([&](const testsupport::ChildProcess::Channel& channel) {
    engine::LogCapture quiet(engine::LogCapture::Stderr::Silence);
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 1;
    prefs::PrefsOpenResult result = SqlitePrefsStore::Open(folder);
    std::string said = result.reason;
    for (const engine::LogEntry& entry : quiet.Entries()) said += " | " + entry.text;
    std::replace(said.begin(), said.end(), '\n', ' ');
    channel.Send(std::string(prefs::OutcomeName(result.outcome)));
    channel.Send(said);
    return 0;
  });
  auto outcome = child.ReadLine();
  auto said = child.ReadLine();
  child.Wait();
  if (!outcome || !said) return std::nullopt;
  return std::make_pair(*outcome, *said);
}

TEST_P(PrefsFileOutcomeTest, LeavesTheFilesAsItSays) {
  const StoreCase& row = GetParam();
  ExpectError("");
  row.make(folder_.Path());
  const std::map<std::string, std::uint64_t> before = prefstest::Checksums(folder_.Path());

  prefs::PrefsOpenResult result;
  std::string outcome;
  std::string said;
  if (row.needsNonRoot && ::geteuid() == 0) {
    const auto seen = OpenAsNobody(folder_.Path());
    if (!seen) GTEST_SKIP() << "running as root, and root cannot be given up here";
    std::tie(outcome, said) = *seen;
  } else {
    result = SqlitePrefsStore::Open(folder_.Path());
    outcome = prefs::OutcomeName(result.outcome);
    if (row.keptMember != nullptr) {
      ASSERT_NE(result.store, nullptr);
      systems::PrefsProvider::SetProvider(std::make_shared<systems::EnginePrefsProvider>(*result.store));
      const auto loaded = systems::PrefsMapper::Load<mappertest::AllKinds>();
      EXPECT_TRUE(KeptConstructorValue(loaded, row.keptMember));
      // Exactly one line for the one row, naming the key and both types.
      std::size_t lines = 0;
      for (const engine::LogEntry& entry : Capture().Entries()) {
        lines += entry.text.find("cannot read") != std::string::npos;
      }
      EXPECT_EQ(lines, 1u);
    }
    said = Said(result.reason);
  }
  EXPECT_EQ(outcome, prefs::OutcomeName(row.outcome)) << said;
  EXPECT_NE(said.find(row.message), std::string::npos) << row.message << "\nsaid: " << said;
  if (row.outcome == PrefsOpenOutcome::Fresh) {
    EXPECT_EQ(Capture().Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(Capture().Count(engine::LogLevel::Warning), 0u);
  }
  result.store.reset();
  const std::map<std::string, std::uint64_t> after = prefstest::Checksums(folder_.Path());

  switch (row.files) {
    case Files::Untouched:
      EXPECT_EQ(after, before);
      break;
    case Files::MovedAside: {
      ASSERT_FALSE(result.movedTo.empty());
      const std::string moved = result.movedTo.filename().string();
      for (const auto& [name, sum] : before) {
        const std::string suffix = name.substr(std::string("prefs.db").size());
        ASSERT_TRUE(after.count(moved + suffix)) << name;
        EXPECT_EQ(after.at(moved + suffix), sum) << name;
        // The moved-aside line names every file it moved.
        EXPECT_TRUE(Capture().Contains(engine::LogLevel::Error, (folder_ / name).string())) << name;
      }
      EXPECT_EQ(result.movedFiles.size(), before.size());
      EXPECT_EQ(SqlitePrefsStore::Open(folder_.Path()).outcome, PrefsOpenOutcome::Opened);
      break;
    }
    case Files::Replaced:
      EXPECT_TRUE(prefstest::FilesStartingWith(folder_.Path(), "prefs.db.corrupt").empty());
      EXPECT_FALSE(fs::exists(folder_ / "prefs.db-journal"));
      EXPECT_EQ(SqlitePrefsStore::Open(folder_.Path()).outcome, PrefsOpenOutcome::Opened);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsFileOutcomeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StoreCase>& p) { return p.param.name; });

}  // namespace
