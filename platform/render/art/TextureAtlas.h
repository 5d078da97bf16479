#pragma once
// Packs images into one texture with libstb's rectangle packer (2 pixels between images), and gives a
// sprite per image in input order. The atlas is the smallest power-of-two square that holds them.
#include <memory>
#include <span>
#include <vector>

#include "platform/render/texture/Sprite.h"
#include "platform/render/texture/Texture.h"

namespace render {

class TextureAtlas {
 public:
  struct Packed {
    std::shared_ptr<Texture> texture;
    std::vector<std::shared_ptr<Sprite>> sprites;
  };

  // Images that do not fit in maxSize × maxSize throw engine::Error. The atlas is `format`, transparent
  // where no image lies, and not uploaded.
  static Packed Pack(std::span<const std::shared_ptr<Texture>> images, int maxSize = 4096, int padding = 2,
                     TextureFormat format = TextureFormat::Rgba8);
};

}  // namespace render
