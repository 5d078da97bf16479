#pragma once
// Pixel checks for render tests: colour distance in bytes, PNG decoding through libstb's stb_image, and
// where a test keeps its pictures for a person to look at.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"

namespace testsupport {

struct DecodedImage {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<std::uint8_t> pixels;  // rows top first, as in the file
  // (x, y) from the bottom left.
  engine::Color32 At(int x, int y) const;
};

// Empty (width 0) when the bytes are not an image.
DecodedImage DecodePng(const std::vector<std::uint8_t>& bytes);
DecodedImage DecodePngFile(const std::filesystem::path& path);

// Every channel within `tolerance` bytes (alpha ignored unless withAlpha).
::testing::AssertionResult ColorNear(engine::Color32 actual, engine::Color32 expected, int tolerance, bool withAlpha = false);
// The expected byte value of a colour on screen: round(255 c).
engine::Color32 Expected(engine::Color c);

// A folder for pictures under the test output ($TEST_OUTPUT_DIR, else the working folder's
// render-output/), made on first use.
std::filesystem::path RenderOutputFolder();

}  // namespace testsupport
