#pragma once
// Loads the editor data of the game systems from content/data/*.json on the current engine: each file
// starts with "$type" and "version": 1, goes to the reader of its type, registers its assets, and then
// the whole set is checked. Every problem comes back as one line; nothing stops at the first.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "content/load/ContentLoadResult.h"
#include "content/load/JsonRecord.h"

namespace content {

class ContentLoader {
 public:
  using FileLoader = std::function<void(JsonRecord& root, GameContent& content)>;

  // Files of another $type (the page asset, later) go to the loader registered for it. Process-wide;
  // register at start-up.
  static void RegisterFileType(const std::string& type, FileLoader loader);

  // The shipped data folder of this build.
  static std::filesystem::path DefaultFolder();
  static ContentLoadResult LoadFolder(const std::filesystem::path& folder);
  // The same from file texts by file name.
  static ContentLoadResult LoadTexts(const std::map<std::string, std::string>& files);
  // Every *.json of a folder by file name; a folder that cannot be read gives an error line.
  static std::map<std::string, std::string> ReadFolder(const std::filesystem::path& folder, std::string& error);

  // The content loaded last on the current engine; null before.
  static std::shared_ptr<const GameContent> Current();
};

}  // namespace content
