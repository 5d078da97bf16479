/*
 * Holds a texture's pixels as encoded bytes in CPU memory and tracks which rectangle has changed
 * since the last Upload. Reads and writes go through PixelCodec, and sampling through CpuSampler.
 * Writes change only the CPU bytes and mark them dirty; Upload then hands the dirty rectangle to
 * the device. A caller that edits pixels, or fills them with ReadBack, must call Upload for the
 * GPU to see the result.
 */
#include "platform/render/texture/Texture.h"

#include <algorithm>
#include <string>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/texture/CpuSampler.h"
#include "platform/render/texture/PixelCodec.h"
#include "platform/render/texture/RenderTarget.h"

namespace render {

using engine::Color;
using engine::Color32;
using engine::RectInt;

Texture::Texture(int width, int height, TextureFormat format, bool mipmaps)
    : TextureBase(width, height), format_(format), mipmaps_(mipmaps), bpp_(PixelCodec::BytesPerPixel(format)) {
  // Must precede the allocation, which would turn a negative side into a huge unsigned size.
  CheckSize(width, height);
  bytes_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(bpp_), 0);
  // The whole texture starts dirty, so the first Upload sends all of it.
  dirty_ = Bounds();
}

Texture::Texture(const Texture& other)
    : TextureBase(other),
      format_(other.format_),
      mipmaps_(other.mipmaps_),
      bpp_(other.bpp_),
      bytes_(other.bytes_),
      dirty_(Bounds()) {}

void Texture::CheckSize(int width, int height) const {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    throw engine::Error("Texture size must be 1 to " + std::to_string(kMaxSize) + " on each side, not " +
                        std::to_string(width) + "x" + std::to_string(height));
  }
}

// At width 4, x = -1 reads column 3 when repeating and column 0 when clamping.
int Texture::WrapX(int x) const { return CpuSampler::WrapIndex(x, Width(), Wrap() == WrapMode::Clamp); }
int Texture::WrapY(int y) const { return CpuSampler::WrapIndex(y, Height(), Wrap() == WrapMode::Clamp); }

Color Texture::GetPixel(int x, int y) const { return PixelCodec::Decode(format_, At(WrapX(x), WrapY(y))); }

Color32 Texture::GetPixel32(int x, int y) const { return PixelCodec::Decode32(format_, At(WrapX(x), WrapY(y))); }

void Texture::SetPixel(int x, int y, Color color) {
  // Unlike GetPixel, writes do not wrap: a pixel outside the texture is silently dropped.
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  PixelCodec::Encode(format_, color, At(x, y));
  MarkDirty({x, y, 1, 1});
}

void Texture::SetPixel32(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  PixelCodec::Encode32(format_, color, At(x, y));
  MarkDirty({x, y, 1, 1});
}

Color Texture::SampleBilinear(float u, float v) const {
  return CpuSampler::Bilinear(Width(), Height(), Wrap() == WrapMode::Clamp, u, v,
                              [this](int x, int y) { return PixelCodec::Decode(format_, At(x, y)); });
}

Color Texture::SamplePoint(float u, float v) const {
  return CpuSampler::Point(Width(), Height(), Wrap() == WrapMode::Clamp, u, v,
                           [this](int x, int y) { return PixelCodec::Decode(format_, At(x, y)); });
}

Color Texture::Sample(float u, float v) const {
  return Filter() == FilterMode::Point ? SamplePoint(u, v) : SampleBilinear(u, v);
}

// Guards the region calls, whose loops index the bytes without wrapping. Touching the right or top
// edge is allowed, and so is an empty rectangle.
void Texture::CheckRect(RectInt rect, std::size_t count) const {
  if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 || rect.XMax() > Width() || rect.YMax() > Height()) {
    throw engine::Error("Texture region (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " +
                        std::to_string(rect.width) + ", " + std::to_string(rect.height) + ") is outside the " +
                        std::to_string(Width()) + "x" + std::to_string(Height()) + " texture");
  }
  const std::size_t expected = static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height);
  // The largest size_t means that the caller has no pixel count to compare, as when reading.
  if (count != expected && count != static_cast<std::size_t>(-1)) {
    throw engine::Error("Texture region needs " + std::to_string(expected) + " pixels, not " + std::to_string(count));
  }
}

std::vector<Color> Texture::GetRegion(RectInt rect) const {
  CheckRect(rect, static_cast<std::size_t>(-1));
  std::vector<Color> out;
  out.reserve(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
  for (int y = rect.y; y < rect.YMax(); ++y) {
    for (int x = rect.x; x < rect.XMax(); ++x) out.push_back(PixelCodec::Decode(format_, At(x, y)));
  }
  return out;
}

void Texture::SetRegion(RectInt rect, std::span<const Color> pixels) {
  // Checked before the first write, so a bad rectangle or count throws with the texture unchanged.
  CheckRect(rect, pixels.size());
  std::size_t i = 0;
  for (int y = rect.y; y < rect.YMax(); ++y) {
    // Pixels are taken in row order from the lowest y: in a region 3 wide, index 4 is the second
    // pixel of the second row.
    for (int x = rect.x; x < rect.XMax(); ++x) PixelCodec::Encode(format_, pixels[i++], At(x, y));
  }
  MarkDirty(rect);
}

std::vector<Color32> Texture::GetRegion32(RectInt rect) const {
  CheckRect(rect, static_cast<std::size_t>(-1));
  std::vector<Color32> out;
  out.reserve(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
  for (int y = rect.y; y < rect.YMax(); ++y) {
    for (int x = rect.x; x < rect.XMax(); ++x) out.push_back(PixelCodec::Decode32(format_, At(x, y)));
  }
  return out;
}

// Same checks and order as SetRegion, but byte-sized channels are stored without a trip through
// floats.
void Texture::SetRegion32(RectInt rect, std::span<const Color32> pixels) {
  CheckRect(rect, pixels.size());
  std::size_t i = 0;
  for (int y = rect.y; y < rect.YMax(); ++y) {
    for (int x = rect.x; x < rect.XMax(); ++x) PixelCodec::Encode32(format_, pixels[i++], At(x, y));
  }
  MarkDirty(rect);
}

void Texture::Fill(Color color) {
  std::vector<std::uint8_t> pixel(static_cast<std::size_t>(bpp_));
  PixelCodec::Encode(format_, color, pixel.data());
  // The colour is encoded once and its bytes repeated. The buffer is always a whole number of
  // pixels long, so the last copy ends exactly at its end.
  for (std::size_t i = 0; i < bytes_.size(); i += pixel.size()) std::copy(pixel.begin(), pixel.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(i));
  MarkDirty(Bounds());
}

void Texture::Resize(int width, int height) { Resize(width, height, format_, mipmaps_); }

void Texture::Resize(int width, int height, TextureFormat format, bool mipmaps) {
  // Comes first so that a refused size leaves the old pixels and settings in place.
  CheckSize(width, height);
  SetSize(width, height);
  format_ = format;
  mipmaps_ = mipmaps;
  bpp_ = PixelCodec::BytesPerPixel(format);
  // The old contents are not kept or scaled. What zero bytes read as depends on the format:
  // transparent black for Rgba8, opaque black for Rgb8, white with alpha 0 for R8.
  bytes_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(bpp_), 0);
  // Lets a changed storage be told apart from changed pixels, which leave this number alone.
  ++storageVersion_;
  dirty_ = Bounds();
}

void Texture::Upload(bool updateMipmaps) {
  const RectInt sent = dirty_;
  // Cleared before sending, so edits made after this call start a new rectangle.
  dirty_ = RectInt();
  lastUpload_ = sent;
  // With nothing dirty there is still work if mipmaps were asked for and the texture has them; the
  // device then gets an empty rectangle.
  if (sent.Empty() && !(updateMipmaps && mipmaps_)) return;
  if (RenderWorld* world = RenderWorld::CurrentOrNull()) world->Device().UploadTexture(*this, sent, updateMipmaps && mipmaps_);
}

void Texture::ReadBack(RectInt source, int destX, int destY) {
  if (source.width <= 0 || source.height <= 0) return;
  RenderWorld* world = RenderWorld::CurrentOrNull();
  // Holding a reference keeps the target alive through the read; null stands for the screen.
  std::shared_ptr<RenderTarget> target = world != nullptr ? world->currentTarget : nullptr;
  std::vector<Color32> pixels;
  if (world == nullptr) {
    // With no world to read from, the area becomes opaque black, as it does for a target that is
    // not created.
    pixels.assign(static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height), Color32(0, 0, 0, 255));
  } else if (target != nullptr && !target->IsCreated()) {
    engine::Log::Error("Texture.ReadBack: the current render target is not created");
    pixels.assign(static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height), Color32(0, 0, 0, 255));
  } else {
    pixels = world->Device().ReadPixels(target.get(), source);
  }
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      // SetPixel32 drops what falls outside, so the destination may overhang the texture: destX =
      // -1 loses the first source column and keeps the rest.
      SetPixel32(destX + x, destY + y, pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width) + static_cast<std::size_t>(x)]);
    }
  }
}

}  // namespace render
