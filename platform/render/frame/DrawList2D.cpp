/*
 * Collects 2D triangle commands in the order they are added. Quads go through the same checks as
 * other commands, so each stored command has whole triangles and indices within its vertices.
 */
#include "platform/render/frame/DrawList2D.h"

#include "platform/engine/core/Log.h"

namespace render {

void DrawList2D::Add(Command2D command) {
  if (command.indices.size() % 3 != 0) {
    engine::Log::Error("DrawList2D: a command's index count is not a multiple of 3");
    return;
  }
  for (std::uint32_t i : command.indices) {
    // One bad index drops the whole command: with 4 vertices, 3 is the last index accepted.
    if (i >= command.vertices.size()) {
      engine::Log::Error("DrawList2D: a command's index points past its vertices");
      return;
    }
  }
  // Zero indices pass both checks above but draw nothing, so the command is dropped without an
  // error.
  if (command.indices.empty()) return;
  commands_.push_back(std::move(command));
}

void DrawList2D::AddQuad(engine::Rect pixels, engine::Rect uv, engine::Color32 color,
                         std::shared_ptr<TextureBase> texture, std::optional<engine::RectInt> scissor) {
  Command2D c;
  c.vertices = {
      {{pixels.XMin(), pixels.YMin()}, {uv.XMin(), uv.YMin()}, color},
      {{pixels.XMin(), pixels.YMax()}, {uv.XMin(), uv.YMax()}, color},
      {{pixels.XMax(), pixels.YMax()}, {uv.XMax(), uv.YMax()}, color},
      {{pixels.XMax(), pixels.YMin()}, {uv.XMax(), uv.YMin()}, color},
  };
  // Two triangles share the diagonal from the minimum corner (0) to the maximum corner (2) and
  // wind the same way.
  c.indices = {0, 1, 2, 0, 2, 3};
  c.texture = std::move(texture);
  c.scissor = scissor;
  Add(std::move(c));
}

}  // namespace render
