/*
 * Resolves the names used in content to objects of the engine, through the asset registry and the
 * templates. When Sprite or Template finds nothing, it makes a placeholder under that name, so
 * that a later lookup can find it, and remembers its key. Clip and Asset only look up and add no
 * placeholder.
 */
#include "content/load/ContentRefs.h"

#include "content/load/PlaceholderSprite.h"
#include "platform/engine/asset/AssetRegistry.h"

namespace content {

// Splits at the first colon, so "clip:a:b" gives kind "clip" and name "a:b", while "clip:" and
// ":a" give nullopt.
std::optional<ParsedRef> ContentRefs::Parse(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) return std::nullopt;
  return ParsedRef{std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

engine::Object* ContentRefs::Sprite(const std::string& name) {
  if (engine::DataAsset* found = engine::AssetRegistry::Find(SpriteKey(name))) return found;
  auto* placeholder = engine::DataAsset::Create<PlaceholderSprite>();
  placeholder->SetName(name);
  engine::AssetRegistry::Add(SpriteKey(name), placeholder);
  placeholders_.insert(SpriteKey(name));
  return placeholder;
}

engine::Template* ContentRefs::Template(const std::string& name) {
  if (engine::Template* found = engine::Template::Find(name)) return found;
  placeholders_.insert("template:" + name);
  return engine::Template::Define(name, [](engine::Node&) {});
}

audio::AudioClip* ContentRefs::Clip(const std::string& name) const {
  return engine::AssetRegistry::Load<audio::AudioClip>(ClipKey(name));
}

engine::DataAsset* ContentRefs::Asset(const std::string& name) const {
  return engine::AssetRegistry::Find(AssetKey(name));
}

void ContentRefs::RegisterClip(audio::AudioClip& clip) { engine::AssetRegistry::Add(ClipKey(clip.Name()), &clip); }

void ContentRefs::RegisterAsset(const std::string& name, engine::DataAsset& asset) {
  engine::AssetRegistry::Add(AssetKey(name), &asset);
}

}  // namespace content
