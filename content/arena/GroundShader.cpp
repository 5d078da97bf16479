#include "content/arena/GroundShader.h"

#include <string>

#include "platform/render/core/ShaderProperty.h"
#include "platform/render/material/Shader.h"

namespace content {
namespace {

// The cell of a world position: the grid is centred, cell (0, 0) starting at -floor(X / 2), -floor(Y / 2).
const char* const kCell = R"(
uniform sampler2D _GlobalGroundInfoTex;
uniform vec4 _GlobalGroundRange;
vec4 groundInfo(vec3 world) {
  vec2 range = max(_GlobalGroundRange.xy, vec2(1.0));
  ivec2 cell = ivec2(floor(world.xz + floor(range * 0.5)));
  cell = clamp(cell, ivec2(0), ivec2(range) - 1);
  return texelFetch(_GlobalGroundInfoTex, cell, 0);
}
)";

const char* const kVertex = R"(
uniform float _VertexLift;
out vec3 v_world;
out vec4 v_info;
void main() {
  // Tiles are a little smaller than their cells, so every vertex lies inside its own cell.
  vec4 world = murlo_ObjectToWorld * vec4(murlo_Position, 1.0);
  v_info = groundInfo(world.xyz);
  world.y += v_info.g * _VertexLift;
  v_world = world.xyz;
  gl_Position = murlo_ViewProjection * world;
}
)";

const char* const kFragment = R"(
uniform vec4 _GlobalWhiteBlockAmbientColor;
uniform float _GroundColorIntensityMuiltiplier;
in vec3 v_world;
in vec4 v_info;
out vec4 fragColor;
vec3 hueColor(float h) {
  return clamp(abs(fract(h + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
}
void main() {
  vec4 info = groundInfo(v_world);
  int code = int(floor(info.r * 10.0 + 0.5)) - 1;
  // The team colours at the sweep's hues: yellow, blue, green, pink, purple.
  float hues[5] = float[5](0.11388, 0.56666, 0.39722, 0.90833, 0.76388);
  vec3 base = _GlobalWhiteBlockAmbientColor.rgb;
  if (code >= 0 && code < 5) {
    base = hueColor(hues[code]) * (1.0 + info.b * _GroundColorIntensityMuiltiplier);
  }
  fragColor = vec4(base, 1.0);
}
)";

}  // namespace

void RegisterGroundShader() {
  render::ShaderDefinition d;
  d.name = "Ground";
  d.vertexSource = std::string(kCell) + kVertex;
  d.fragmentSource = std::string(kCell) + kFragment;
  d.defaults.Set(render::ShaderProperty::Id("_VertexLift"), 0.3f);
  render::Shader::Register(std::move(d));
}

}  // namespace content
