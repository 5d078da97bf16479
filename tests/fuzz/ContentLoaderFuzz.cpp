// Feeds arbitrary bytes to the content loader in place of one shipped file (chosen by the first byte),
// the rest of the set unchanged: every outcome must be error lines, never a crash.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>

#include "content/load/ContentLoader.h"
#include "content/ui/UIRootTemplate.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/loop/HeadlessPlatform.h"

namespace {

const std::map<std::string, std::string>& Shipped() {
  static const std::map<std::string, std::string> files = [] {
    std::string error;
    return content::ContentLoader::ReadFolder(content::ContentLoader::DefaultFolder(), error);
  }();
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetStderrEnabled(false);
  std::map<std::string, std::string> files = Shipped();
  if (files.empty()) return 0;
  const std::size_t pick = size == 0 ? 0 : data[0] % files.size();
  auto it = std::next(files.begin(), static_cast<std::ptrdiff_t>(pick));
  it->second.assign(reinterpret_cast<const char*>(data), size);
  engine::HeadlessPlatform platform;
  engine::Engine world(engine::EngineConfig{}, platform);
  engine::EngineScope scope(world);
  // pages.json names the root canvas, which the game defines before it loads content.
  content::UIRootTemplate::Define();
  const content::ContentLoadResult result = content::ContentLoader::LoadTexts(files);
  if (result.content == nullptr) __builtin_trap();
  return 0;
}
