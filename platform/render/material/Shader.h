#pragma once
// A named GLSL 330 core shader: the vertex and fragment bodies (the layer prepends the version line and a
// header with object-to-world, view-projection, camera position, light and time), the default values of
// its properties, and the queue and blend its materials start with. Uniform names are the property
// names ("_Color", "_MainTex"); each sampler also gets a vec4 "<name>_ST" of tile (xy) and offset (zw).
//
// Shaders are registered by name for the process; the shipped ones (Unlit, Lit, Transparent, Sprite,
// Particle, Ui, Blit) are there from the start. Registering a name again replaces it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/material/RenderQueue.h"
#include "platform/render/material/ShaderValues.h"

namespace render {

struct ShaderDefinition {
  std::string name;
  std::string vertexSource;
  std::string fragmentSource;
  ShaderValues defaults;
  RenderQueue queue = RenderQueue::Opaque;
  BlendMode blend = BlendMode::Opaque;
};

class Shader {
 public:
  explicit Shader(ShaderDefinition definition);

  static std::shared_ptr<const Shader> Register(ShaderDefinition definition);
  // Null and a logged error when no shader has that name.
  static std::shared_ptr<const Shader> Find(std::string_view name);
  static std::vector<std::string> RegisteredNames();

  const std::string& Name() const { return definition_.name; }
  const std::string& VertexSource() const { return definition_.vertexSource; }
  const std::string& FragmentSource() const { return definition_.fragmentSource; }
  const ShaderValues& Defaults() const { return definition_.defaults; }
  RenderQueue Queue() const { return definition_.queue; }
  BlendMode Blend() const { return definition_.blend; }
  std::uint64_t Id() const { return id_; }

 private:
  ShaderDefinition definition_;
  std::uint64_t id_;
};

}  // namespace render
