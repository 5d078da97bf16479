#pragma once
// Settings of the on-disk store that tests and benchmarks change.
#include <filesystem>
#include <functional>

namespace prefs {

struct SqlitePrefsOptions {
  // synchronous=FULL instead of NORMAL: every commit is also safe from a power cut (slower).
  bool fullSync = false;
  // How an unreadable file is moved aside; it must not replace `to`. Tests make it fail.
  std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)> move;
};

}  // namespace prefs
