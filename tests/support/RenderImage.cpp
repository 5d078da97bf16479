/*
 * Helpers for checking rendered pictures: PNG data is decoded to raw pixels, single pixels are
 * read and compared with a tolerance, and a folder is provided for output.
 */
#include "tests/support/RenderImage.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <stb_image.h>

namespace testsupport {

engine::Color32 DecodedImage::At(int x, int y) const {
  // Rows are stored top first while y counts from the bottom: with height 4, y 0 reads row 3.
  // Neither x nor y is range-checked.
  const int row = height - 1 - y;
  const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                                              static_cast<std::size_t>(channels);
  return {p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t{255}};
}

DecodedImage DecodePng(const std::vector<std::uint8_t>& bytes) {
  DecodedImage image;
  int w = 0, h = 0, n = 0;
  // The final 0 keeps the file's own channel count, which At needs for its stride.
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 0);
  // Undecodable data gives the default image, and so does an unreadable file, which arrives here
  // as zero bytes.
  if (data == nullptr) return image;
  image.width = w;
  image.height = h;
  image.channels = n;
  image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(n));
  stbi_image_free(data);
  return image;
}

DecodedImage DecodePngFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodePng(bytes);
}

::testing::AssertionResult ColorNear(engine::Color32 actual, engine::Color32 expected, int tolerance, bool withAlpha) {
  const int dr = std::abs(actual.r - expected.r), dg = std::abs(actual.g - expected.g), db = std::abs(actual.b - expected.b);
  const int da = withAlpha ? std::abs(actual.a - expected.a) : 0;
  if (dr <= tolerance && dg <= tolerance && db <= tolerance && da <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual.ToString() << " is not within " << tolerance << " of " << expected.ToString();
}

engine::Color32 Expected(engine::Color c) {
  // Clamps to 0..1 before scaling and rounds to nearest: 0.5 becomes 127.5 and then 128, and 1.2
  // becomes 255.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

std::filesystem::path RenderOutputFolder() {
  const char* env = std::getenv("TEST_OUTPUT_DIR");
  // An empty variable counts as unset.
  std::filesystem::path folder = env != nullptr && *env != '\0' ? std::filesystem::path(env) : std::filesystem::current_path() / "render-output";
  std::error_code ec;
  // The error code overload does not throw, so the path is returned even when the folder could not
  // be made.
  std::filesystem::create_directories(folder, ec);
  return folder;
}

}  // namespace testsupport
