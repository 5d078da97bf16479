#pragma once
// The shipped content files as texts, for tests that load them as they are or with one change.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "content/load/ContentLoadResult.h"

namespace testsupport {

class ShippedContent {
 public:
  ShippedContent();

  std::map<std::string, std::string>& Files() { return files_; }
  std::string& File(const std::string& name);
  // Replaces the one occurrence of `from` in a file; throws when it is not there exactly once.
  ShippedContent& Replace(const std::string& file, const std::string& from, const std::string& to);
  // Parses a file, lets `edit` change it and writes it back.
  ShippedContent& EditJson(const std::string& file, const std::function<void(nlohmann::json&)>& edit);
  // Writes the files into `folder` (which must exist), for a program run with --content-dir.
  void Write(const std::filesystem::path& folder) const;
  // Loads the files on the current engine, registering the shipped mixer first when it has none, as the
  // game does.
  content::ContentLoadResult Load() const;

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace testsupport
