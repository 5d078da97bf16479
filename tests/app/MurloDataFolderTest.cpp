// murlo over its data folder, as a person runs it: damaged, held, refused and separate folders, the
// default folder, --dump-prefs, content errors, and an orderly quit on SIGTERM. MURLO_BINARY, when set,
// names another murlo to run than the one of this build.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/load/ContentLoader.h"
#include "platform/engine/core/LogCapture.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/support/SqliteFiles.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using prefs::PrefsOpenOutcome;
using prefs::SqlitePrefsStore;
using testsupport::Subprocess;

class MurloDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* binary = std::getenv("MURLO_BINARY");
    murlo_ = binary != nullptr && *binary != '\0' ? binary : MURLO_PROGRAM;
  }
  // One short headless match over `folder`.
  std::pair<int, std::string> Match(const fs::path& folder, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--matches", "1", "--seed", "3", "--data-dir", folder.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Subprocess::Run(murlo_, args);
  }

  std::string murlo_;
  engine::LogCapture capture_{engine::LogCapture::Stderr::Silence};
  testsupport::TempFolder temp_;
};

TEST_F(MurloDataFolderTest, ADamagedStoreIsMovedAsideAndTheMatchRuns) {
  for (const prefstest::DamagedStore& damaged : prefstest::DamagedStores()) {
    const fs::path folder = temp_ / damaged.name;
    fs::create_directory(folder);
    damaged.make(folder);
    const std::string original = prefstest::ReadBytes(folder / "prefs.db");
    const auto [code, output] = Match(folder);
    EXPECT_EQ(code, 0) << damaged.name << "\n" << output;
    const auto moved = prefstest::FilesStartingWith(folder, "prefs.db.corrupt-");
    ASSERT_FALSE(moved.empty()) << damaged.name;
    EXPECT_EQ(prefstest::ReadBytes(folder / moved.front()), original) << damaged.name;
    EXPECT_NE(output.find("(MovedAside, 0 keys)"), std::string::npos) << damaged.name << "\n" << output;
    prefs::PrefsOpenResult fresh = SqlitePrefsStore::Open(folder);
    EXPECT_EQ(fresh.outcome, PrefsOpenOutcome::Opened) << damaged.name;
  }
}

TEST_F(MurloDataFolderTest, AHeldStoreStopsASecondInstanceAndADumpWithCode3) {
  prefstest::MakeGoodStore(temp_.Path(), 2);
  testsupport::ChildProcess holder([&](const testsupport::ChildProcess::Channel& channel) {
    prefs::PrefsOpenResult held = SqlitePrefsStore::Open(temp_.Path());
    channel.Send(std::string(prefs::OutcomeName(held.outcome)));
    for (;;) ::pause();
    return 0;
  });
  ASSERT_EQ(holder.ReadLine(), "Opened");
  const std::string before = prefstest::ReadBytes(temp_ / "prefs.db");
  const auto [code, output] = Match(temp_.Path());
  EXPECT_EQ(code, 3) << output;
  EXPECT_NE(output.find("murlo: the data folder " + temp_.Path().string() +
                        " cannot be used: it is held by another process. Give each instance its own folder with "
                        "--data-dir or MURLO_DATA_DIR."),
            std::string::npos)
      << output;
  EXPECT_EQ(prefstest::ReadBytes(temp_ / "prefs.db"), before);
  const auto [dumpCode, dumpOutput] = Subprocess::Run(murlo_, {"--dump-prefs", "--data-dir", temp_.Path().string()});
  EXPECT_EQ(dumpCode, 3) << dumpOutput;
  EXPECT_NE(dumpOutput.find("cannot be used: it is held by another process"), std::string::npos) << dumpOutput;
  EXPECT_EQ(prefstest::ReadBytes(temp_ / "prefs.db"), before);
}

TEST_F(MurloDataFolderTest, ANewerStoreStopsMurloWithCode3AndStaysUntouched) {
  prefstest::MakeRawDatabase(temp_ / "prefs.db", {prefstest::kOurId, "PRAGMA user_version = 9", prefstest::kOurTable});
  const std::string before = prefstest::ReadBytes(temp_ / "prefs.db");
  const auto [code, output] = Match(temp_.Path());
  EXPECT_EQ(code, 3) << output;
  EXPECT_NE(output.find("written by a newer murlo"), std::string::npos) << output;
  EXPECT_EQ(prefstest::ReadBytes(temp_ / "prefs.db"), before);
}

TEST_F(MurloDataFolderTest, TwoInstancesOnTwoFoldersRunSideBySide) {
  std::vector<std::string> args = {"--headless", "--matches", "2", "--seed", "5", "--data-dir"};
  auto withFolder = [&](const char* name) {
    std::vector<std::string> a = args;
    a.push_back((temp_ / name).string());
    return a;
  };
  Subprocess first(murlo_, withFolder("one"));
  Subprocess second(murlo_, withFolder("two"));
  const std::string out1 = first.ReadAll();
  const std::string out2 = second.ReadAll();
  EXPECT_EQ(first.Wait(), 0) << out1;
  EXPECT_EQ(second.Wait(), 0) << out2;
  EXPECT_TRUE(fs::exists(temp_ / "one" / "prefs.db"));
  EXPECT_TRUE(fs::exists(temp_ / "two" / "prefs.db"));
}

TEST_F(MurloDataFolderTest, TheDefaultFolderIsUnderHomeWithMode0700) {
  const fs::path home = temp_ / "home";
  fs::create_directory(home);
  const auto [code, output] =
      Subprocess::Run(murlo_, {"--headless", "--matches", "1"},
                      {{"HOME", home.string()}, {"MURLO_DATA_DIR", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}});
  EXPECT_EQ(code, 0) << output;
  const fs::path folder = home / ".local" / "share" / "murlo";
  EXPECT_TRUE(fs::exists(folder / "prefs.db"));
  EXPECT_NE(output.find("data folder: " + folder.string() + " (Fresh, 0 keys)"), std::string::npos) << output;
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // MURLO_DATA_DIR wins over HOME.
  const auto [code2, output2] = Subprocess::Run(murlo_, {"--headless", "--matches", "1"},
                                                {{"HOME", home.string()}, {"MURLO_DATA_DIR", (temp_ / "env").string()},
                                                 {"XDG_DATA_HOME", std::nullopt}});
  EXPECT_EQ(code2, 0) << output2;
  EXPECT_TRUE(fs::exists(temp_ / "env" / "prefs.db"));
}

TEST_F(MurloDataFolderTest, DumpPrefsPrintsTheEntries) {
  {
    prefs::PrefsOpenResult result = SqlitePrefsStore::Open(temp_.Path());
    result.store->SetInt("IsMusicMute", 1);
    result.store->SetFloat("f", 0.5f);
    result.store->SetString("__entity.PlayerStatus.__single.playerName", "Murlo_4821\t\"x\"");
    ASSERT_TRUE(result.store->Save());
  }
  const auto [code, output] = Subprocess::Run(murlo_, {"--dump-prefs", "--data-dir", temp_.Path().string()});
  EXPECT_EQ(code, 0);
  EXPECT_EQ(output,
            "IsMusicMute\tint\t1\n"
            "__entity.PlayerStatus.__single.playerName\tstring\tMurlo_4821\\t\\\"x\\\"\n"
            "f\tfloat\t0.5\n");
}

// --dump-prefs only reads: whatever the folder holds, every file is as it was afterwards and nothing is
// created, not even the folder.
struct DumpCase {
  const char* name;
  std::function<void(const fs::path& folder)> make;  // none: the folder does not exist
  int code;
  const char* said;
};

TEST_F(MurloDataFolderTest, DumpPrefsOnlyReads) {
  const DumpCase cases[] = {
      {"NoFolder", nullptr, 0, "no store at "},
      {"AnEmptyFolder", [](const fs::path&) {}, 0, "no store at "},
      {"AnEmptyFile", [](const fs::path& f) { prefstest::WriteBytes(f / "prefs.db", ""); }, 0, "no store at "},
      {"AGoodStore", [](const fs::path& f) { prefstest::MakeGoodStore(f, 1); }, 0, "key0\tstring\ta"},
      {"AGoodStoreWithALiveWal",
       [](const fs::path& f) {
         prefstest::MakeLiveWalDatabase(f / "prefs.db", {prefstest::kOurId, "PRAGMA user_version = 1", prefstest::kOurTable,
                                                         "INSERT INTO prefs VALUES('k', 0, 7)"});
       },
       0, "k\tint\t7\n"},
      {"ADamagedStore", [](const fs::path& f) { prefstest::WriteBytes(f / "prefs.db", std::string(5000, 'x')); }, 3,
       "could not be read (file is not a database"},
      {"ADamagedStoreWithALiveWal",
       [](const fs::path& f) {
         prefstest::MakeLiveWalDatabase(f / "prefs.db",
                                        {"PRAGMA application_id = 7", "PRAGMA user_version = 1", prefstest::kOurTable});
       },
       3, "another application"},
      {"ANewerStore",
       [](const fs::path& f) {
         prefstest::MakeLiveWalDatabase(f / "prefs.db", {prefstest::kOurId, "PRAGMA user_version = 2", prefstest::kOurTable});
       },
       3, "cannot be used: it was written by a newer murlo"},
      {"AFolderNamedPrefsDb", [](const fs::path& f) { fs::create_directory(f / "prefs.db"); }, 3, "is not a regular file"},
      {"AnInterruptedFirstStart", prefstest::MakeInterruptedFirstStart, 3, "murlo rolls it back when it next starts"},
  };
  for (const DumpCase& c : cases) {
    const fs::path folder = temp_ / c.name;
    if (c.make) {
      fs::create_directory(folder);
      c.make(folder);
    }
    const auto before = c.make ? prefstest::Checksums(folder) : std::map<std::string, std::uint64_t>{};
    const auto [code, output] = Subprocess::Run(murlo_, {"--dump-prefs", "--data-dir", folder.string()});
    EXPECT_EQ(code, c.code) << c.name << "\n" << output;
    EXPECT_NE(output.find(c.said), std::string::npos) << c.name << "\n" << output;
    if (!c.make) {
      EXPECT_FALSE(fs::exists(folder)) << c.name;
    } else {
      EXPECT_EQ(prefstest::Checksums(folder), before) << c.name;
    }
  }
}

TEST_F(MurloDataFolderTest, ANumberTooLargeForADoubleIsAContentError) {
  const fs::path content = temp_ / "content";
  fs::create_directory(content);
  std::string error;
  for (const auto& [name, text] : content::ContentLoader::ReadFolder(content::ContentLoader::DefaultFolder(), error)) {
    prefstest::WriteBytes(content / name, text);
  }
  std::string songs = prefstest::ReadBytes(content / "songs.json");
  songs.replace(songs.find("\"bpm\": 124"), 10, "\"bpm\": 1e400");
  prefstest::WriteBytes(content / "songs.json", songs);
  const auto [code, output] = Match(temp_ / "data", {"--content-dir", content.string()});
  EXPECT_EQ(code, 4) << output;
  EXPECT_NE(output.find("songs.json: backgroundMusics[0]: bpm: number overflow parsing '1e400' (line "), std::string::npos)
      << output;
}

TEST_F(MurloDataFolderTest, ContentErrorsExitWithCode4) {
  const fs::path content = temp_ / "content";
  fs::create_directory(content);
  prefstest::WriteBytes(content / "modes.json", "{\"$type\": \"PlayModes\", \"version\": 1, \"playMode\": [}");
  const auto [code, output] = Match(temp_ / "data", {"--content-dir", content.string()});
  EXPECT_EQ(code, 4) << output;
  EXPECT_NE(output.find("modes.json:1:"), std::string::npos) << output;
  EXPECT_NE(output.find("songs.json: BackgroundMusicSetting: -: the file is missing"), std::string::npos) << output;
}

TEST_F(MurloDataFolderTest, SigtermQuitsInOrder) {
  Subprocess run(murlo_, {"--headless", "--matches", "100000", "--frames", "100000000", "--data-dir",
                          temp_.Path().string()});
  // Wait until the match loop runs.
  for (auto line = run.ReadLine(); line; line = run.ReadLine()) {
    if (line->rfind("frame ", 0) == 0) break;
  }
  run.Signal(SIGTERM);
  const std::string rest = run.ReadAll();
  EXPECT_EQ(run.Wait(), 0) << rest;
  EXPECT_NE(rest.find("summary: "), std::string::npos) << rest;
  EXPECT_EQ(SqlitePrefsStore::Open(temp_.Path()).outcome, PrefsOpenOutcome::Opened);
}

}  // namespace
