#pragma once
// Where a game instance keeps its progress. First match wins: --data-dir, MURLO_DATA_DIR,
// $XDG_DATA_HOME/murlo (set, non-empty and absolute), $HOME/.local/share/murlo. Every instance on one
// machine needs its own folder: the store in it is held by one process at a time.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace prefs {

class DataFolder {
 public:
  // A variable's value, nullopt when it is not set.
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;

  static Environment ProcessEnvironment();
  // nullopt only when nothing names a folder (no option, no variables, no HOME).
  static std::optional<std::filesystem::path> Resolve(const std::optional<std::string>& dataDirOption,
                                                      const Environment& environment);
  // Creates the missing folders of `folder`, each with mode 0700; existing ones are left as they are.
  // False with `error` set when that fails or `folder` is not a folder.
  static bool Create(const std::filesystem::path& folder, std::string& error);
};

}  // namespace prefs
