/*
 * Keeps a material's own values on top of those of a shared, constant shader. Setters write only
 * to the material, so other users of the shader see no change. The getters look at the own values
 * and then the shader's defaults, while Resolve puts the globals between the two. A texture slot
 * may hold just a scale or offset, in which case its texture is looked up further down that chain.
 */
#include "platform/render/material/Material.h"

#include "platform/engine/core/Error.h"
#include "platform/render/core/ResourceId.h"
#include "platform/render/core/ShaderProperty.h"

namespace render {
namespace {

// Looked up once during static initialisation, so ShaderProperty::Id has to work that early.
const int kColor = ShaderProperty::Id("_Color");
const int kMainTex = ShaderProperty::Id("_MainTex");

std::shared_ptr<const Shader> Checked(std::shared_ptr<const Shader> shader) {
  if (shader == nullptr) throw engine::Error("A material needs a shader");
  return shader;
}

std::shared_ptr<const Shader> Named(std::string_view name) {
  auto shader = Shader::Find(name);
  if (shader == nullptr) throw engine::Error("Shader not found: " + std::string(name));
  return shader;
}

}  // namespace

// Checked throws on null before the queue and blend are read through shader_, which relies on
// shader_ being declared ahead of them in the class.
Material::Material(std::shared_ptr<const Shader> shader)
    : id_(ResourceId::Next()), shader_(Checked(std::move(shader))), queue_(shader_->Queue()), blend_(shader_->Blend()) {
  name_ = shader_->Name();
}

Material::Material(std::string_view shaderName) : Material(Named(shaderName)) {}

// The copy gets an id of its own but shares the shader. Queue and blend come from the other
// material, not from the shader, so they match it even where they differ from the shader's.
Material::Material(const Material& other)
    : id_(ResourceId::Next()),
      name_(other.name_),
      shader_(other.shader_),
      queue_(other.queue_),
      blend_(other.blend_),
      values_(other.values_) {}

// A null shader throws before anything is assigned, leaving the material as it was. Otherwise
// queue and blend are reset to the new shader's, while the name and the set values stay.
void Material::SetShader(std::shared_ptr<const Shader> shader) {
  shader_ = Checked(std::move(shader));
  queue_ = shader_->Queue();
  blend_ = shader_->Blend();
}

void Material::SetFloat(std::string_view name, float value) { SetFloat(ShaderProperty::Id(name), value); }
void Material::SetVector(std::string_view name, engine::Vec4 value) { SetVector(ShaderProperty::Id(name), value); }
void Material::SetColor(std::string_view name, engine::Color value) { SetColor(ShaderProperty::Id(name), value); }
void Material::SetTexture(std::string_view name, std::shared_ptr<TextureBase> texture) {
  SetTexture(ShaderProperty::Id(name), std::move(texture));
}

// Adds an empty slot when there is none, so texture, scale and offset can be set in any order
// without losing one another.
TextureSlot& Material::SlotFor(int id) {
  if (TextureSlot* slot = values_.FindTexture(id)) return *slot;
  values_.Set(id, TextureSlot{});
  return *values_.FindTexture(id);
}

void Material::SetTexture(int id, std::shared_ptr<TextureBase> texture) { SlotFor(id).texture = std::move(texture); }
void Material::SetTextureScale(int id, engine::Vec2 scale) { SlotFor(id).scale = scale; }
void Material::SetTextureOffset(int id, engine::Vec2 offset) { SlotFor(id).offset = offset; }

const ShaderValue* Material::OwnOrDefault(int id) const {
  if (const ShaderValue* own = values_.Find(id)) return own;
  return shader_->Defaults().Find(id);
}

// The value is picked before its type is checked: an own value that is not a float gives 0, even
// if the shader's default is one.
float Material::GetFloat(int id) const {
  const ShaderValue* v = OwnOrDefault(id);
  const float* f = v != nullptr ? std::get_if<float>(v) : nullptr;
  return f != nullptr ? *f : 0.0f;
}

engine::Vec4 Material::GetVector(int id) const {
  engine::Vec4 out;
  if (values_.FindVector(id, out)) return out;
  if (shader_->Defaults().FindVector(id, out)) return out;
  return engine::Vec4::Zero();
}

engine::Color Material::GetColor(int id) const { return engine::Color(GetVector(id)); }

// An own slot without a texture counts as unset here, so setting only a scale does not hide the
// shader's default texture. The result can still be null.
std::shared_ptr<TextureBase> Material::GetTexture(int id) const {
  const TextureSlot* own = values_.FindTexture(id);
  if (own != nullptr && own->texture != nullptr) return own->texture;
  const TextureSlot* fallback = shader_->Defaults().FindTexture(id);
  return fallback != nullptr ? fallback->texture : nullptr;
}

// Read from the own slot alone; the scale in the shader's default slot is not consulted.
engine::Vec2 Material::GetTextureScale(int id) const {
  const TextureSlot* own = values_.FindTexture(id);
  return own != nullptr ? own->scale : engine::Vec2::One();
}

engine::Vec2 Material::GetTextureOffset(int id) const {
  const TextureSlot* own = values_.FindTexture(id);
  return own != nullptr ? own->offset : engine::Vec2::Zero();
}

engine::Color Material::Color() const { return GetColor(kColor); }
void Material::SetColor(engine::Color color) { SetColor(kColor, color); }
std::shared_ptr<TextureBase> Material::MainTexture() const { return GetTexture(kMainTex); }
void Material::SetMainTexture(std::shared_ptr<TextureBase> texture) { SetTexture(kMainTex, std::move(texture)); }
void Material::SetMainTextureScale(engine::Vec2 scale) { SetTextureScale(kMainTex, scale); }
void Material::SetMainTextureOffset(engine::Vec2 offset) { SetTextureOffset(kMainTex, offset); }

// Finds the value to use for a draw. If the own slot has scale (2, 2) and no texture, and the
// globals hold a texture at scale (1, 1), the result is the global texture at scale (2, 2).
std::optional<ShaderValue> Material::Resolve(int id, const ShaderValues& globals) const {
  const ShaderValue* own = values_.Find(id);
  if (own != nullptr) {
    const auto* slot = std::get_if<TextureSlot>(own);
    if (slot == nullptr || slot->texture != nullptr) return *own;
    // Only the tile and offset are the material's: the texture comes from further down.
    TextureSlot merged = *slot;
    if (const TextureSlot* g = globals.FindTexture(id); g != nullptr && g->texture != nullptr) {
      merged.texture = g->texture;
    } else if (const TextureSlot* d = shader_->Defaults().FindTexture(id)) {
      // Reached also when the globals have a slot but no texture in it.
      merged.texture = d->texture;
    }
    // If no texture turned up, the slot is still returned with its scale and offset, not as
    // nullopt.
    return merged;
  }
  if (const ShaderValue* global = globals.Find(id)) return *global;
  if (const ShaderValue* fallback = shader_->Defaults().Find(id)) return *fallback;
  return std::nullopt;
}

}  // namespace render
