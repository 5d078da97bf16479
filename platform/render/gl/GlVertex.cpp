/*
 * Tells GL how to read the interleaved vertices, with every offset and the stride taken from the
 * struct so they follow its layout.
 */
#include "platform/render/gl/GlVertex.h"

#include <cstddef>

#include "platform/render/gl/GlApi.h"

namespace render {

void GlVertex::DescribeAttributes() {
  const auto stride = static_cast<GLsizei>(sizeof(GlVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GlVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GlVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GlVertex, uv)));
  // Normalised, so a byte of 255 reaches the shader as 1.0.
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(GlVertex, color)));
}

}  // namespace render
