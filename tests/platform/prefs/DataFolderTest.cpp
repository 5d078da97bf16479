// Which folder an instance uses, and how it is made.
#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/prefs/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace {

using prefs::DataFolder;

// Checks which folder Resolve picks from an option and a set of variables, and what modes Create
// gives the folders it makes. Env turns a map into the lookup function Resolve takes, so the
// choice does not depend on the variables of the machine running the tests. The second test works
// on real folders below a temporary one.
DataFolder::Environment Env(std::map<std::string, std::string> values) {
  // The map is captured by copy because the returned function outlives the parameter. An absent
  // name gives nullopt, which differs from a name set to an empty string.
  return [values](const std::string& name) -> std::optional<std::string> {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

TEST(DataFolderTest, TheFirstMatchWins) {
  struct Case {
    std::optional<std::string> option;
    std::map<std::string, std::string> environment;
    std::string folder;
  };
  const std::map<std::string, std::string> home = {{"HOME", "/home/p"}};
  // Adds HOME to a case's variables, so a rejected value has a fallback to land on. insert keeps a
  // key that is already there.
  auto with = [&](std::map<std::string, std::string> extra) {
    extra.insert(home.begin(), home.end());
    return extra;
  };
  // The option and MURLO_DATA_DIR are used as they stand, while XDG_DATA_HOME gets "murlo"
  // appended: /t/c becomes /t/c/murlo. Empty values and the relative "rel" are passed over.
  const Case cases[] = {
      {"/t/a", with({{"MURLO_DATA_DIR", "/t/b"}, {"XDG_DATA_HOME", "/t/c"}}), "/t/a"},
      {std::nullopt, with({{"MURLO_DATA_DIR", "/t/b"}, {"XDG_DATA_HOME", "/t/c"}}), "/t/b"},
      {std::nullopt, with({{"XDG_DATA_HOME", "/t/c"}}), "/t/c/murlo"},
      {std::nullopt, with({}), "/home/p/.local/share/murlo"},
      {std::nullopt, with({{"XDG_DATA_HOME", ""}}), "/home/p/.local/share/murlo"},
      {std::nullopt, with({{"XDG_DATA_HOME", "rel"}}), "/home/p/.local/share/murlo"},
      {std::nullopt, with({{"MURLO_DATA_DIR", ""}}), "/home/p/.local/share/murlo"},
  };
  for (const Case& c : cases) {
    const auto folder = DataFolder::Resolve(c.option, Env(c.environment));
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->string(), c.folder);
  }
  // With no option and no HOME there is nothing to build a path from, so the result is empty.
  EXPECT_FALSE(DataFolder::Resolve(std::nullopt, Env({})).has_value());
}

TEST(DataFolderTest, MissingFoldersAreMadeWithMode0700) {
  testsupport::TempFolder temp;
  const std::filesystem::path target = temp / "a" / "b" / "murlo";
  // With the mask cleared, the modes seen below come from Create itself. The old mask is put back
  // before the first assertion, so a failure cannot leave it changed for other tests.
  const mode_t oldMask = ::umask(0);
  std::string error;
  const bool made = DataFolder::Create(target, error);
  ::umask(oldMask);
  ASSERT_TRUE(made) << error;
  for (const auto& p : {temp / "a", temp / "a" / "b", target}) {
    struct stat info {};
    ASSERT_EQ(::stat(p.c_str(), &info), 0);
    // The 0777 mask strips the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << p;
  }
  // An existing folder keeps its mode.
  ::chmod((temp / "a").c_str(), 0755);
  EXPECT_TRUE(DataFolder::Create(target, error));
  struct stat info {};
  ::stat((temp / "a").c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0755u);
}

}  // namespace
