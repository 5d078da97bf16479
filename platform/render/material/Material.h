#pragma once
// A shader with values: a queue, a blend mode, and floats, vectors, colours and textures (with tile and
// offset) by property id. At draw, a shader property takes the material's value when set, else the
// global value of that name, else the shader's default.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/material/RenderQueue.h"
#include "platform/render/material/Shader.h"
#include "platform/render/material/ShaderValues.h"

namespace render {

class Material {
 public:
  // Throws engine::Error when the shader is null or not registered.
  explicit Material(std::shared_ptr<const Shader> shader);
  explicit Material(std::string_view shaderName);
  // Same shader, queue, blend and values; a new id.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  std::uint64_t Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<const Shader>& GetShader() const { return shader_; }
  // Keeps the values; the queue and blend become the new shader's.
  void SetShader(std::shared_ptr<const Shader> shader);
  RenderQueue Queue() const { return queue_; }
  void SetQueue(RenderQueue queue) { queue_ = queue; }
  BlendMode Blend() const { return blend_; }
  void SetBlend(BlendMode blend) { blend_ = blend; }

  void SetFloat(int id, float value) { values_.Set(id, value); }
  void SetFloat(std::string_view name, float value);
  void SetVector(int id, engine::Vec4 value) { values_.Set(id, value); }
  void SetVector(std::string_view name, engine::Vec4 value);
  void SetColor(int id, engine::Color value) { values_.Set(id, value); }
  void SetColor(std::string_view name, engine::Color value);
  // Keeps the tile and offset already set for the property.
  void SetTexture(int id, std::shared_ptr<TextureBase> texture);
  void SetTexture(std::string_view name, std::shared_ptr<TextureBase> texture);
  void SetTextureScale(int id, engine::Vec2 scale);
  void SetTextureOffset(int id, engine::Vec2 offset);

  // The material's own value, else the shader's default, else 0 / zero / null / (1, 1) and (0, 0).
  float GetFloat(int id) const;
  engine::Vec4 GetVector(int id) const;
  engine::Color GetColor(int id) const;
  std::shared_ptr<TextureBase> GetTexture(int id) const;
  engine::Vec2 GetTextureScale(int id) const;
  engine::Vec2 GetTextureOffset(int id) const;
  bool HasOwnValue(int id) const { return values_.Has(id); }
  void ClearValue(int id) { values_.Remove(id); }

  // "_Color" and "_MainTex".
  engine::Color Color() const;
  void SetColor(engine::Color color);
  std::shared_ptr<TextureBase> MainTexture() const;
  void SetMainTexture(std::shared_ptr<TextureBase> texture);
  void SetMainTextureScale(engine::Vec2 scale);
  void SetMainTextureOffset(engine::Vec2 offset);

  const ShaderValues& Values() const { return values_; }

  // What a shader property gets at draw: the material's value, else `globals`', else the shader default.
  // A texture's tile and offset come from the material when it sets them, even when the texture itself
  // comes from the globals.
  std::optional<ShaderValue> Resolve(int id, const ShaderValues& globals) const;

 private:
  const ShaderValue* OwnOrDefault(int id) const;
  TextureSlot& SlotFor(int id);

  std::uint64_t id_;
  std::string name_;
  std::shared_ptr<const Shader> shader_;
  RenderQueue queue_;
  BlendMode blend_;
  ShaderValues values_;
};

}  // namespace render
