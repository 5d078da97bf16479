/*
 * Encodes a texture into PNG bytes in memory and writes bytes to disk by way of a temporary file.
 * WritePngFile joins the two steps and touches the disk only once encoding has succeeded. Failures
 * come back as false with a message in the error string.
 */
#include "platform/render/texture/Png.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <stb_image_write.h>
#include <unistd.h>

#include "platform/render/texture/PixelCodec.h"
#include "platform/render/texture/Texture.h"

namespace render {
namespace {

// The encoder's output callback: it appends, so the PNG may arrive in one or several pieces.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Texture& texture) {
  const int w = texture.Width(), h = texture.Height();
  const int channels = texture.Format() == TextureFormat::Rgb8 ? 3 : 4;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(channels));
  for (int y = 0; y < h; ++y) {
    // Flips the rows: with a height of 4, texture row 0 goes to output row 3.
    std::uint8_t* row = rows.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * static_cast<std::size_t>(channels);
    for (int x = 0; x < w; ++x) {
      // Decodes from any format, so R8 comes out as white with its value in alpha.
      const engine::Color32 c = texture.GetPixel32(x, y);
      std::uint8_t* p = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(channels);
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      if (channels == 4) p[3] = c.a;
    }
  }
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(&Append, &png, w, h, channels, rows.data(), w * channels);
  return png;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temporary = path;
  // The process id and the counter keep concurrent writers, in this process or another, off each
  // other's temporary file.
  temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The data is synced before the rename, so that the final name is not given to contents still
  // waiting in memory.
  const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
  // Closed whatever happened above, so a failed write does not leak the handle.
  const bool closed = std::fclose(file) == 0;
  std::error_code ec;
  if (!written || !flushed || !closed) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    std::filesystem::remove(temporary, ec);
    return false;
  }
  // Same folder means same file system, where a POSIX rename replaces the old file in one step;
  // readers see the old contents or the new.
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    error = "cannot write " + path.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

bool WritePngFile(const std::filesystem::path& path, const Texture& texture, std::string& error) {
  const std::vector<std::uint8_t> png = EncodePng(texture);
  // An empty result is how EncodePng reports failure, as a valid PNG is never empty.
  if (png.empty()) {
    error = "the PNG encoder failed";
    return false;
  }
  return WriteFileAtomically(path, png, error);
}

}  // namespace render
