#pragma once
// Shader values by property id, in id order (so iteration is deterministic).
#include <functional>
#include <map>

#include "platform/render/material/ShaderValue.h"

namespace render {

class ShaderValues {
 public:
  void Set(int id, ShaderValue value) { values_[id] = std::move(value); }
  const ShaderValue* Find(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? nullptr : &it->second;
  }
  bool Has(int id) const { return values_.count(id) != 0; }
  void Remove(int id) { values_.erase(id); }
  void Clear() { values_.clear(); }
  std::size_t Size() const { return values_.size(); }
  const std::map<int, ShaderValue>& All() const { return values_; }

  // Typed reads: a float from a float, a vector from a vector or colour (and back), a texture slot from
  // a texture slot. Null when absent or of another kind.
  const float* FindFloat(int id) const;
  const TextureSlot* FindTexture(int id) const;
  TextureSlot* FindTexture(int id) {
    auto it = values_.find(id);
    return it == values_.end() ? nullptr : std::get_if<TextureSlot>(&it->second);
  }
  bool FindVector(int id, engine::Vec4& out) const;

 private:
  std::map<int, ShaderValue> values_;
};

}  // namespace render
