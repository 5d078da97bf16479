#pragma once
// References in content, "<kind>:<name>", and where each kind lives on the current engine:
//   sprite:   the sprites registered in the asset registry as "sprite:<name>"
//   template: the engine's templates by name
//   clip:     the audio clips registered as "clip:<name>"
//   asset:    the data assets the loader registers, under the file stem or stem/name
// A sprite or template that nothing registered gets a named placeholder (a 1x1 white sprite or an empty
// template), and its name is listed.
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/scene/Template.h"

namespace content {

struct ParsedRef {
  std::string kind;
  std::string name;
};

class ContentRefs {
 public:
  // "<kind>:<name>" with both parts non-empty, else nullopt.
  static std::optional<ParsedRef> Parse(std::string_view text);

  // The registry names used for sprites and clips.
  static std::string SpriteKey(const std::string& name) { return "sprite:" + name; }
  static std::string ClipKey(const std::string& name) { return "clip:" + name; }
  static std::string AssetKey(const std::string& name) { return "asset:" + name; }

  engine::Object* Sprite(const std::string& name);
  engine::Template* Template(const std::string& name);
  audio::AudioClip* Clip(const std::string& name) const;
  engine::DataAsset* Asset(const std::string& name) const;

  static void RegisterClip(audio::AudioClip& clip);
  static void RegisterAsset(const std::string& name, engine::DataAsset& asset);

  // "sprite:<name>" and "template:<name>" of every placeholder made here, sorted.
  const std::set<std::string>& Placeholders() const { return placeholders_; }

 private:
  std::set<std::string> placeholders_;
};

}  // namespace content
