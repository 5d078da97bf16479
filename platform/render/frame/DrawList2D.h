#pragma once
// The UI toolkit's drawing for one frame: commands of triangles in screen pixels (origin bottom left),
// drawn over the screen in insertion order after every camera.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/RectInt.h"
#include "platform/engine/math/Vec2.h"
#include "platform/render/material/RenderQueue.h"

namespace render {

class Material;
class TextureBase;

struct Vertex2D {
  engine::Vec2 position;  // pixels from the bottom left
  engine::Vec2 uv;
  engine::Color32 color{255, 255, 255, 255};
};

struct Command2D {
  std::vector<Vertex2D> vertices;
  std::vector<std::uint32_t> indices;  // triangles into `vertices`
  std::shared_ptr<TextureBase> texture;      // null: white
  std::shared_ptr<const Material> material;  // null: the Ui shader; otherwise its values, with `texture` as _MainTex
  std::optional<engine::RectInt> scissor;    // pixels; nothing outside is drawn
  BlendMode blend = BlendMode::Alpha;
};

class DrawList2D {
 public:
  // A command whose indices point past its vertices, or whose count is not a multiple of 3, is dropped
  // with a logged error.
  void Add(Command2D command);
  // A textured, tinted rectangle (two triangles); uv is the texture's rectangle in 0–1.
  void AddQuad(engine::Rect pixels, engine::Rect uv, engine::Color32 color, std::shared_ptr<TextureBase> texture = nullptr,
               std::optional<engine::RectInt> scissor = std::nullopt);

  const std::vector<Command2D>& Commands() const { return commands_; }
  bool Empty() const { return commands_.empty(); }
  void Clear() { commands_.clear(); }

 private:
  std::vector<Command2D> commands_;
};

}  // namespace render
