/*
 * Holds the GLSL of the built-in shaders and pairs it with a queue, a blend mode and default
 * values. Seven definitions share three vertex and fragment pairs, so several differ only in name,
 * queue or blending. The sources use murlo_ names without declaring them and give no version line,
 * so text supplying both has to go in front before they compile.
 */
#include "platform/render/material/BuiltinShaders.h"

#include "platform/render/core/ShaderProperty.h"
#include "platform/render/texture/BuiltinTextures.h"

namespace render {
namespace {

// Colour × vertex colour × main texture (tile and offset applied in the vertex stage).
const char* const kTexturedVertex = R"(
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
void main() {
  gl_Position = murlo_ViewProjection * murlo_ObjectToWorld * vec4(murlo_Position, 1.0);
  v_uv = murlo_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_color = murlo_VertexColor;
}
)";

// All three factors multiply, alpha included, so white in any of them leaves the others unchanged.
const char* const kTexturedFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
  fragColor = texture(_MainTex, v_uv) * _Color * v_color;
}
)";

// The inverse transpose keeps normals perpendicular to surfaces under uneven scale: scaling x by 2
// turns the normal (1, 1, 0) into (0.5, 1, 0). The length changes, so the fragment stage
// normalises it again.
const char* const kLitVertex = R"(
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_normal;
void main() {
  gl_Position = murlo_ViewProjection * murlo_ObjectToWorld * vec4(murlo_Position, 1.0);
  v_uv = murlo_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_color = murlo_VertexColor;
  v_normal = transpose(inverse(mat3(murlo_ObjectToWorld))) * murlo_Normal;
}
)";

// Ambient plus one directional light, no shadows.
const char* const kLitFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_normal;
out vec4 fragColor;
void main() {
  vec4 base = texture(_MainTex, v_uv) * _Color * v_color;
  float diffuse = max(dot(normalize(v_normal), murlo_LightDirection), 0.0);
  vec3 light = murlo_AmbientColor.rgb + murlo_LightColor.rgb * diffuse;
  fragColor = vec4(base.rgb * light, base.a);
}
)";

// The source over the unit square, no tint.
const char* const kBlitVertex = R"(
out vec2 v_uv;
void main() {
  gl_Position = murlo_ViewProjection * murlo_ObjectToWorld * vec4(murlo_Position, 1.0);
  v_uv = murlo_UV;
}
)";

const char* const kBlitFragment = R"(
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 fragColor;
void main() {
  fragColor = texture(_MainTex, v_uv);
}
)";

// White is neutral in the shaders' products, so a material that sets only a colour shows that
// colour, and one that sets only a texture shows it untinted.
ShaderValues TexturedDefaults() {
  ShaderValues values;
  values.Set(ShaderProperty::Id("_Color"), engine::Color::White());
  values.Set(ShaderProperty::Id("_MainTex"), TextureSlot{BuiltinTextures::White()});
  return values;
}

// Every definition gets the same defaults, Blit too, although its sources read neither _Color nor
// _MainTex_ST.
ShaderDefinition Make(const char* name, const char* vertex, const char* fragment, RenderQueue queue,
                      BlendMode blend) {
  ShaderDefinition d;
  d.name = name;
  d.vertexSource = vertex;
  d.fragmentSource = fragment;
  d.defaults = TexturedDefaults();
  d.queue = queue;
  d.blend = blend;
  return d;
}

}  // namespace

// Builds a fresh list on each call. Transparent and Sprite are equal but for the name; Particle
// differs from them in adding its colour, and Ui in its queue.
std::vector<ShaderDefinition> BuiltinShaders::Definitions() {
  std::vector<ShaderDefinition> list;
  list.push_back(Make("Unlit", kTexturedVertex, kTexturedFragment, RenderQueue::Opaque, BlendMode::Opaque));
  list.push_back(Make("Lit", kLitVertex, kLitFragment, RenderQueue::Opaque, BlendMode::Opaque));
  list.push_back(Make("Transparent", kTexturedVertex, kTexturedFragment, RenderQueue::Transparent, BlendMode::Alpha));
  list.push_back(Make("Sprite", kTexturedVertex, kTexturedFragment, RenderQueue::Transparent, BlendMode::Alpha));
  list.push_back(Make("Particle", kTexturedVertex, kTexturedFragment, RenderQueue::Transparent, BlendMode::Additive));
  list.push_back(Make("Ui", kTexturedVertex, kTexturedFragment, RenderQueue::Overlay, BlendMode::Alpha));
  list.push_back(Make("Blit", kBlitVertex, kBlitFragment, RenderQueue::Overlay, BlendMode::Opaque));
  return list;
}

}  // namespace render
