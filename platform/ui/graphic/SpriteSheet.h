#pragma once
// An indexed, named list of sprites, for the <sprite=N> and <sprite name="x"> tags of labels.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/asset/DataAsset.h"

namespace render {
class Sprite;
}

namespace ui {

class SpriteSheet : public engine::Cloneable<SpriteSheet, engine::DataAsset> {
 public:
  void Add(std::string name, std::shared_ptr<render::Sprite> sprite);
  int Count() const { return static_cast<int>(sprites_.size()); }
  // Null when the index or name is not there.
  std::shared_ptr<render::Sprite> At(int index) const;
  std::shared_ptr<render::Sprite> Find(const std::string& name) const;
  const std::string& NameAt(int index) const;

 private:
  std::vector<std::pair<std::string, std::shared_ptr<render::Sprite>>> sprites_;
};

}  // namespace ui
