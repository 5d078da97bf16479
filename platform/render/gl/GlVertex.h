#pragma once
// The vertex layout of every GL draw: position, normal, UV and RGBA8 colour at attribute locations 0–3.
#include <cstdint>

namespace render {

struct GlVertex {
  float position[3];
  float normal[3];
  float uv[2];
  std::uint8_t color[4];

  // Sets the attribute pointers of the bound vertex array for the bound array buffer.
  static void DescribeAttributes();
};
static_assert(sizeof(GlVertex) == 36);

}  // namespace render
