#include "tests/support/ShippedContent.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/audio/SimpleAudioMixerAsset.h"
#include "content/load/ContentLoader.h"
#include "content/RegisterContent.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "utility/audio/SimpleAudio.h"

namespace testsupport {

ShippedContent::ShippedContent() {
  std::string error;
  files_ = content::ContentLoader::ReadFolder(content::ContentLoader::DefaultFolder(), error);
  if (!error.empty()) throw std::runtime_error(error);
  // pages.json names templates, which the game defines before it loads content.
  if (engine::CurrentEngineOrNull() != nullptr) content::DefineNamedTemplates();
}

std::string& ShippedContent::File(const std::string& name) {
  auto it = files_.find(name);
  // A lookup with [] would add an empty file under a misspelt name.
  if (it == files_.end()) throw std::runtime_error("no shipped file " + name);
  return it->second;
}

ShippedContent& ShippedContent::Replace(const std::string& file, const std::string& from, const std::string& to) {
  std::string& text = File(file);
  const std::size_t at = text.find(from);
  // The second search starts one character on, so overlapping matches count as well: "aa" in "aaa"
  // is found twice and throws.
  if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
    throw std::runtime_error(file + ": \"" + from + "\" is not there exactly once");
  }
  text.replace(at, from.size(), to);
  return *this;
}

ShippedContent& ShippedContent::EditJson(const std::string& file, const std::function<void(nlohmann::json&)>& edit) {
  nlohmann::json json = nlohmann::json::parse(File(file));
  edit(json);
  File(file) = json.dump(2);
  return *this;
}

void ShippedContent::Write(const std::filesystem::path& folder) const {
  for (const auto& [name, text] : files_) {
    std::ofstream out(folder / name, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
  }
}

content::ContentLoadResult ShippedContent::Load() const {
  if (engine::AssetRegistry::Find(utility::SimpleAudio::kMixerAsset) == nullptr) content::SimpleAudioMixerAsset::Register();
  return content::ContentLoader::LoadTexts(files_);
}

}  // namespace testsupport
