/*
 * Packs by trial: it starts from a lower bound on the square's side and doubles it until every
 * padded image fits, then copies the pixels and builds the sprites. With no images the result is a
 * 1x1 texture and no sprites.
 */
#include "platform/render/art/TextureAtlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <string>

#include "platform/engine/core/Error.h"

namespace render {

TextureAtlas::Packed TextureAtlas::Pack(std::span<const std::shared_ptr<Texture>> images, int maxSize, int padding,
                                        TextureFormat format) {
  padding = std::max(0, padding);
  long long area = 0;
  int largest = 1;
  for (const auto& image : images) {
    if (image == nullptr) throw engine::Error("TextureAtlas: an image is missing");
    area += static_cast<long long>(image->Width() + padding) * (image->Height() + padding);
    largest = std::max({largest, image->Width() + padding, image->Height() + padding});
  }
  // Three 30x30 images with padding 2 take 3 * 32 * 32 = 3072 pixels, so the first side tried is
  // 64, since 32 * 32 is too small.
  int size = 1;
  while (size < largest || static_cast<long long>(size) * size < area) size *= 2;

  std::vector<stbrp_rect> rects(images.size());
  for (; size <= maxSize; size *= 2) {
    for (std::size_t i = 0; i < images.size(); ++i) {
      rects[i] = stbrp_rect{};
      rects[i].id = static_cast<int>(i);
      rects[i].w = images[i]->Width() + padding;
      rects[i].h = images[i]->Height() + padding;
    }
    // One node per pixel of width lets the packer place rectangles at exact positions instead of
    // rounding their widths up.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(size));
    stbrp_context context;
    stbrp_init_target(&context, size, size, nodes.data(), size);
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1) break;
  }
  // Reached with no fit at any tried size. Only powers of two are tried, so a maxSize of 3000
  // stops at 2048.
  if (size > maxSize) {
    throw engine::Error("TextureAtlas: the images do not fit in " + std::to_string(maxSize) + "x" + std::to_string(maxSize));
  }

  Packed packed;
  packed.texture = std::make_shared<Texture>(size, size, format);
  packed.sprites.resize(images.size());
  for (const stbrp_rect& r : rects) {
    const Texture& image = *images[static_cast<std::size_t>(r.id)];
    // Half the padding on each side of every image: `padding` pixels between neighbours.
    const int x = r.x + padding / 2, y = r.y + padding / 2;
    // Odd padding splits unevenly: 3 leaves 1 pixel before the image and 2 after it.
    packed.texture->SetRegion32({x, y, image.Width(), image.Height()}, image.GetRegion32());
    // Stored by id, which is the input index, so the result does not depend on the order of the
    // rectangles.
    packed.sprites[static_cast<std::size_t>(r.id)] = std::make_shared<Sprite>(
        packed.texture, engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(image.Width()),
                                     static_cast<float>(image.Height())));
  }
  return packed;
}

}  // namespace render
