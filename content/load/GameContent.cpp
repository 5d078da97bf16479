/*
 * Looks up files by $type; a type that was never read counts as broken, just like one whose
 * reading failed.
 */
#include "content/load/GameContent.h"

#include "content/load/ContentFileTypes.h"

namespace content {

bool GameContent::Broken(const std::string& type) const {
  auto it = files.find(type);
  return it == files.end() || brokenFiles.count(it->second) > 0;
}

std::string GameContent::FileOf(const std::string& type) const {
  auto it = files.find(type);
  if (it != files.end()) return it->second;
  return UsualFileOf(type);
}

}  // namespace content
