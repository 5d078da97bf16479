#pragma once
// A texture written by the CPU. Its pixels always live on the CPU, stored quantised to its format; a GL
// device copies them to the GPU on first use and then whatever Upload sends (the changed rectangle).
// Rows and pixel coordinates start at the bottom left.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/RectInt.h"
#include "platform/render/texture/TextureBase.h"

namespace render {

class Texture : public TextureBase {
 public:
  // Sizes from 1 to kMaxSize; anything else throws engine::Error. Pixels start as (0, 0, 0, 0).
  Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8, bool mipmaps = false);
  // Same pixels and settings, a new id, no GPU side.
  Texture(const Texture& other);

  static constexpr int kMaxSize = 16384;

  TextureFormat Format() const { return format_; }
  bool MipMaps() const { return mipmaps_; }
  engine::RectInt Bounds() const { return {0, 0, Width(), Height()}; }

  // Reads follow the wrap mode; writes outside the texture are ignored.
  engine::Color GetPixel(int x, int y) const;
  engine::Color32 GetPixel32(int x, int y) const;
  void SetPixel(int x, int y, engine::Color color);
  void SetPixel32(int x, int y, engine::Color32 color);
  // u, v in 0…1 over the whole texture, texel centres at (i + 0.5) / size.
  engine::Color SampleBilinear(float u, float v) const;
  engine::Color SamplePoint(float u, float v) const;
  // By the filter mode.
  engine::Color Sample(float u, float v) const;

  // Row by row from the bottom. A rectangle must lie inside the texture and a region must have exactly
  // width × height values, otherwise engine::Error is thrown and nothing changes.
  std::vector<engine::Color> GetRegion() const { return GetRegion(Bounds()); }
  std::vector<engine::Color> GetRegion(engine::RectInt rect) const;
  void SetRegion(std::span<const engine::Color> pixels) { SetRegion(Bounds(), pixels); }
  void SetRegion(engine::RectInt rect, std::span<const engine::Color> pixels);
  std::vector<engine::Color32> GetRegion32() const { return GetRegion32(Bounds()); }
  std::vector<engine::Color32> GetRegion32(engine::RectInt rect) const;
  void SetRegion32(std::span<const engine::Color32> pixels) { SetRegion32(Bounds(), pixels); }
  void SetRegion32(engine::RectInt rect, std::span<const engine::Color32> pixels);
  void Fill(engine::Color color);

  // New size (and format), every pixel (0, 0, 0, 0); sizes as for the constructor.
  void Resize(int width, int height);
  void Resize(int width, int height, TextureFormat format, bool mipmaps);

  // Sends the pixels changed since the last upload to the current engine's GPU (nothing on the null back
  // end or without an engine) and starts a new changed rectangle.
  void Upload(bool updateMipmaps = true);
  // The pixels changed since the last Upload, and what the last Upload sent (empty when nothing).
  engine::RectInt DirtyRect() const { return dirty_; }
  engine::RectInt LastUploadRect() const { return lastUpload_; }

  // Copies `source` of the current render target (or the screen) to (destX, destY) of this texture,
  // converting the format. Parts of the rectangle outside the source read as black; parts outside this
  // texture are dropped. Synchronous.
  void ReadBack(engine::RectInt source, int destX, int destY);

  // Device-internal: the stored bytes (rows from the bottom, no padding) and a counter of their changes.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::uint64_t StorageVersion() const { return storageVersion_; }

 private:
  void CheckSize(int width, int height) const;
  void MarkDirty(engine::RectInt rect) { dirty_ = engine::RectInt::Union(dirty_, rect); }
  void CheckRect(engine::RectInt rect, std::size_t count) const;
  int WrapX(int x) const;
  int WrapY(int y) const;
  const std::uint8_t* At(int x, int y) const {
    return bytes_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)) *
                               static_cast<std::size_t>(bpp_);
  }
  std::uint8_t* At(int x, int y) { return const_cast<std::uint8_t*>(static_cast<const Texture*>(this)->At(x, y)); }

  TextureFormat format_;
  bool mipmaps_;
  int bpp_;
  std::vector<std::uint8_t> bytes_;
  engine::RectInt dirty_;
  engine::RectInt lastUpload_;
  std::uint64_t storageVersion_ = 0;  // size or format changes: the GPU side must be made again
};

}  // namespace render
