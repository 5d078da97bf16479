/*
 * Picks the data folder from an option and environment variables, and makes it on disk. Resolve
 * only computes a path through the lookup function it is given; Create does the file system work
 * and reports a failure as text.
 */
#include "platform/prefs/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace prefs {

DataFolder::Environment DataFolder::ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::optional<std::filesystem::path> DataFolder::Resolve(const std::optional<std::string>& dataDirOption,
                                                         const Environment& environment) {
  if (dataDirOption && !dataDirOption->empty()) return std::filesystem::path(*dataDirOption);
  // An empty variable counts as unset, so the search moves on; without a lookup function every
  // variable is unset.
  auto variable = [&](const char* name) -> std::optional<std::string> {
    std::optional<std::string> value = environment ? environment(name) : std::nullopt;
    if (value && value->empty()) return std::nullopt;
    return value;
  };
  if (auto dir = variable("MURLO_DATA_DIR")) return std::filesystem::path(*dir);
  if (auto xdg = variable("XDG_DATA_HOME")) {
    const std::filesystem::path base(*xdg);
    if (base.is_absolute()) return base / "murlo";
  }
  if (auto home = variable("HOME")) return std::filesystem::path(*home) / ".local" / "share" / "murlo";
  return std::nullopt;
}

bool DataFolder::Create(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  // The missing ancestors, outermost first.
  std::vector<std::filesystem::path> missing;
  for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
    // symlink_status does not follow links, so a dangling link counts as existing and ends the
    // walk.
    if (std::filesystem::exists(std::filesystem::symlink_status(p, ec))) break;
    missing.push_back(p);
    // The root is its own parent; without this test the walk would not end there.
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0) {
      // Someone else made the folder since the walk, so its mode is left alone.
      if (errno == EEXIST) continue;
      error = "cannot create " + it->string() + ": " + std::strerror(errno);
      return false;
    }
    // Exactly 0700, whatever the umask.
    ::chmod(it->c_str(), 0700);
  }
  // Catches what the loop lets pass, such as a plain file at `folder`.
  if (!std::filesystem::is_directory(folder, ec)) {
    error = folder.string() + " is not a folder";
    return false;
  }
  return true;
}

}  // namespace prefs
